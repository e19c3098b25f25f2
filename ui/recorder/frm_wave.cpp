/*
 * Button clicks, slider movements and player status updates are passed to rules_, and Refresh then
 * copies the state the rules hold back into the widgets, while paintEvent draws the lamp and the
 * progress bar from that same state. The rules reach the window through three callbacks set in the
 * constructor: to ask for a file name, to show a cause and to close. Load places the window and
 * looks for an input problem before the rules are loaded; closeEvent unloads them and stores the
 * position.
 */
#include "ui/recorder/frm_wave.h"

#include "core/receiver_state.h"
#include "ui/aux_window_place.h"
#include "ui/widgets/bgr_color.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QSignalBlocker>

namespace {
constexpr int kWidth = 235, kHeight = 166;  // 3525 x 2490 twips at 15 twips a pixel
constexpr int kLevelPageStep = 5;
// The order is a contract with WaveWindowRules: the index of a caption is also the index into
// ButtonEnabled and must agree with RecordButton and StopButton.
const char* const kCaptions[4] = {"Play", "Pause", "Stop", "Record"};
const QColor kButtonColours[4] = {QColor(0x80, 0xFF, 0x80), QColor(0xC0, 0xE0, 0xFF), Qt::white,
                                  QColor(0xFF, 0xA0, 0xA0)};
}  // namespace

FrmWave::FrmWave(SettingsFields& cfg, const ReceiverState& rx, ScheduleArming& arming, const QString& folder,
                 WavePlayer& player, const Clock& clock, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      cfg_(cfg),
      player_(player),
      rules_(cfg, rx, arming, folder, player, clock) {
    setWindowTitle(QStringLiteral("Record/Play Wave Files"));
    setFixedSize(kWidth, kHeight);

    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(kCaptions[i]), this);
        b->setGeometry(8 + i * 52, 8, 48, 24);
        QPalette p = b->palette();
        p.setColor(QPalette::Button, kButtonColours[i]);
        b->setPalette(p);
        b->setAutoFillBackground(true);
        buttons_[i] = b;
    }
    connect(buttons_[0], &QPushButton::clicked, this, [this] {
        rules_.Play();
        Refresh();
    });
    connect(buttons_[1], &QPushButton::clicked, this, [this] {
        rules_.Pause();
        Refresh();
    });
    connect(buttons_[2], &QPushButton::clicked, this, [this] {
        rules_.Stop();
        Refresh();
    });
    connect(buttons_[3], &QPushButton::clicked, this, [this] {
        rules_.Record();
        Refresh();
    });

    for (int i = 0; i < 3; ++i) {
        times_[i] = new QLineEdit(QStringLiteral("00"), this);
        times_[i]->setReadOnly(true);
        const char* const units[] = {"Hours", "Minutes", "Seconds"};
        times_[i]->setAccessibleName(QString::fromLatin1(units[i]));
        times_[i]->setGeometry(40 + i * 30, 40, 26, 20);
    }
    lamp_ = QRect(12, 40, 20, 20);
    bar_ = QRect(8, 70, 137, 13);

    // sliderMoved comes only from dragging the handle, while valueChanged also reports keys, wheel
    // and page steps; the last argument tells the rules which of the two it was.
    for (int ch = 0; ch < 2; ++ch) {
        auto* s = new QSlider(Qt::Vertical, this);
        s->setRange(0, 100);
        s->setPageStep(kLevelPageStep);
        s->setGeometry(165 + ch * 30, 40, 20, 90);
        connect(s, &QSlider::sliderMoved, this, [this, ch](int v) {
            rules_.LevelChanged(ch, v, true);
            Refresh();
        });
        connect(s, &QSlider::valueChanged, this, [this, ch](int v) {
            rules_.LevelChanged(ch, v, false);
            Refresh();
        });
        levels_[ch] = s;
    }
    auto* levelLabel = new QLabel(QStringLiteral("Left    Right"), this);
    levelLabel->setGeometry(158, 132, 70, 14);
    track_ = new QCheckBox(QStringLiteral("Track"), this);
    track_->setGeometry(165, 146, 60, 18);
    // Connected to clicked, not toggled, so that the setChecked in Refresh does not call SetTrack
    // again.
    connect(track_, &QCheckBox::clicked, this, [this](bool on) { rules_.SetTrack(on); });
    cause_ = new QLabel(this);
    cause_->setGeometry(8, 104, 150, 60);
    cause_->setWordWrap(true);
    // Small enough that a recording's file name (a word the lines cannot break) fits a line.
    QFont causeFont = cause_->font();
    causeFont.setPointSize(7);
    cause_->setFont(causeFont);

    rules_.AskFile = [this](const FileRequest& r, std::function<void(const QString&)> next) {
        AskFile(r, std::move(next));
    };
    rules_.ShowCause = [this](const QString& cause) {
        cause_->setText(cause);
        Refresh();
    };
    // Going through close() makes closeEvent run, so the rules are unloaded and the position is
    // kept as when the operator closes the window.
    rules_.CloseWindow = [this] { close(); };
    // Every status update of the player is shown at once.
    player.StatusUpdate = [this] {
        rules_.StatusUpdate();
        Refresh();
    };
}

void FrmWave::Load(uint32_t outputVolume) {
    MoveToTwips(this, cfg_.FrmWaveLeft, cfg_.FrmWaveTop);
    cause_->clear();
    // Said before anything is asked: a file name for a recording that cannot be made helps no one.
    inputProblem_ = player_.InputProblem();
    if (!inputProblem_.isEmpty()) cause_->setText(inputProblem_);
    rules_.Load(outputVolume);
    Refresh();
}

void FrmWave::TimedRecordingDue() {
    // Cleared before the rules run, so that a cause they report during the call stays visible.
    cause_->clear();
    rules_.TimedRecordingDue();
    Refresh();
}

QColor FrmWave::LampColour() const { return FromBgr(rules_.Lamp); }

void FrmWave::Refresh() {
    for (int i = 0; i < 4; ++i) buttons_[i]->setEnabled(rules_.ButtonEnabled[i]);
    // Must follow the loop above, which may just have enabled Record from the rules' own state.
    if (!inputProblem_.isEmpty()) buttons_[WaveWindowRules::RecordButton]->setEnabled(false);
    for (int i = 0; i < 3; ++i) times_[i]->setText(rules_.TimeText[i]);
    for (int ch = 0; ch < 2; ++ch) {
        // Without the blocker setValue would emit valueChanged and feed the rules' own level back
        // to them as if the operator had changed it.
        const QSignalBlocker block(levels_[ch]);
        levels_[ch]->setValue(rules_.Slider[ch]);
    }
    track_->setChecked(rules_.TrackChecked);
    update();
}

// Returns before the operator has answered; the rest of the action runs in next. Cancelling calls
// next too, with the file name the request came with.
void FrmWave::AskFile(const FileRequest& request, std::function<void(const QString&)> next) {
    // Not modal inside the handler: the player and the timers run on while the dialog is up.
    auto* dialog = new QFileDialog(this, request.title, request.initDir, request.filter);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setDefaultSuffix(request.defaultExt);
    // A file name equal to the filter is a pattern and no file, so nothing is preselected then.
    if (request.fileName != request.filter) dialog->selectFile(request.fileName);
    // Copied because the request is only a reference and may be gone when the dialog is answered.
    const QString unchanged = request.fileName;
    connect(dialog, &QFileDialog::fileSelected, this, [this, next](const QString& f) {
        next(f);
        Refresh();
    });
    connect(dialog, &QFileDialog::rejected, this, [this, next, unchanged] {
        next(unchanged);
        Refresh();
    });
    dialog->open();
}

void FrmWave::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(LampColour());
    p.setPen(Qt::black);
    p.drawEllipse(lamp_);

    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(bar_, FromBgr(WaveColour::Grey));
    // Without a value the bar stays grey. The fraction is cut to whole pixels: 0.5 of the 137
    // pixels fills 68.
    if (rules_.Progress)
        p.fillRect(QRect(bar_.left(), bar_.top(), int(bar_.width() * *rules_.Progress), bar_.height()),
                   FromBgr(WaveColour::Yellow));
    const WaveScale scale = ProgressScale(bar_.left(), bar_.bottom(), bar_.width());
    p.setPen(QPen(FromBgr(WaveColour::Red), 1));
    QFont small = font();
    small.setPointSize(6);
    p.setFont(small);
    for (int i = 0; i < 5; ++i) {
        p.drawLine(scale.tickX[i], scale.tickTop, scale.tickX[i], scale.tickBottom);
        // drawText takes the baseline, so the ascent is added to make labelY the top of the label.
        p.drawText(QPoint(scale.labelX[i], scale.labelY + p.fontMetrics().ascent()), scale.labels[i]);
    }
}

void FrmWave::closeEvent(QCloseEvent* event) {
    rules_.Unload();
    const QPointF twips = AuxWindowTwips(this);
    cfg_.FrmWaveTop = twips.y();
    // Clamped because converting a double outside the int16_t range is undefined: 33000 twips is
    // stored as 32767.
    cfg_.FrmWaveLeft = static_cast<int16_t>(std::clamp(twips.x(), -32768.0, 32767.0));
    event->accept();
}
