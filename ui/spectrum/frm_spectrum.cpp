/*
 * Sound from the capture goes through FeedPcm into the engine, and each frame the engine gives
 * back is drawn on the picture and kept as the newest. A click on the picture runs the other way:
 * its pitch is matched to a signal in that frame, turned into a receiver frequency and tuned.
 * Listening begins when the window is shown and ends when it is hidden, with a timer retrying
 * while no input can be opened. Changes of the receiver's frequency, mode, filter or shift redraw
 * the marks.
 */
#include "ui/spectrum/frm_spectrum.h"

#include "spectrum/audio_tuning.h"
#include "ui/widgets/audio_waterfall.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// How far from a click a signal is looked for: four columns of the picture.
constexpr double kSnapHz = 47;
}  // namespace

FrmSpectrum::FrmSpectrum(const Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window),
      services_(services),
      engine_(WebAudioCapture::kRate, services.Settings().SpectrumSpeed) {
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Audio Spectrum"));
    SettingsFields& cfg = services_.Settings();

    auto* top = new QVBoxLayout(this);
    picture_ = new AudioWaterfall(this);
    picture_->setObjectName(QStringLiteral("Waterfall"));
    picture_->SetTopHz(AudioSpectrum::kTopHz);
    picture_->SetContrast(cfg.SpectrumContrast);
    top->addWidget(picture_);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Contrast"), this));
    contrast_ = new QSlider(Qt::Horizontal, this);
    contrast_->setRange(1, 10);
    contrast_->setValue(std::clamp<int>(cfg.SpectrumContrast, 1, 10));
    row->addWidget(contrast_, 1);
    row->addWidget(new QLabel(QStringLiteral("Speed"), this));
    speed_ = new QComboBox(this);
    for (int rows : kSpeeds) speed_->addItem(QStringLiteral("%1 rows/s").arg(rows), rows);
    // findData gives -1 for a stored speed that is not in the list, and the first entry is then
    // chosen. The signal is connected further down, so this choice does not overwrite the stored
    // setting.
    speed_->setCurrentIndex(std::max(0, speed_->findData(static_cast<int>(cfg.SpectrumSpeed))));
    row->addWidget(speed_);
    pointer_ = new QLabel(this);
    pointer_->setMinimumWidth(120);
    row->addWidget(pointer_);
    top->addLayout(row);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(contrast_, &QSlider::valueChanged, this, [this](int value) {
        services_.Settings().SpectrumContrast = static_cast<int16_t>(value);
        picture_->SetContrast(value);
    });
    connect(speed_, &QComboBox::currentIndexChanged, this, [this](int index) {
        const int rows = speed_->itemData(index).toInt();
        services_.Settings().SpectrumSpeed = static_cast<int16_t>(rows);
        engine_.SetFramesPerSecond(rows);
    });

    // The engine was built with the stored speed, which the list may not offer; this brings it to
    // the speed the list shows.
    engine_.SetFramesPerSecond(speed_->currentData().toInt());
    engine_.onFrame = [this](const std::vector<float>& db) {
        // Kept for AudioClicked, which looks for a signal in it.
        lastFrame_ = db;
        picture_->AddFrame(db, engine_.BinHz());
    };
    capture_.onFrame = [this](const QByteArray& pcm) { FeedPcm(pcm); };
    picture_->onClicked = [this](double hz) { AudioClicked(hz); };
    // An input plugged in while the window shows is taken without reopening it.
    inputLook_.setInterval(kInputLookMs);
    connect(&inputLook_, &QTimer::timeout, this, [this] { StartListening(); });

    RadioNotifier& notifier = services_.Receiver().Notifier();
    // With this window as the context object, Qt drops the connections when the window is
    // destroyed, even if the notifier lives on.
    connect(&notifier, &RadioNotifier::frequencyChanged, this, [this] { UpdateMarks(); });
    connect(&notifier, &RadioNotifier::modeChanged, this, [this] { UpdateMarks(); });
    connect(&notifier, &RadioNotifier::filterChanged, this, [this] { UpdateMarks(); });
    connect(&notifier, &RadioNotifier::shiftChanged, this, [this] { UpdateMarks(); });
    UpdateMarks();
}

FrmSpectrum::~FrmSpectrum() = default;

void FrmSpectrum::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    UpdateMarks();
    StartListening();
}

void FrmSpectrum::hideEvent(QHideEvent* event) {
    // Nobody looks: the sound input is let go.
    inputLook_.stop();
    // The timer is stopped first: a later tick would call StartListening and open the input again
    // for a hidden window.
    capture_.Stop();
    QWidget::hideEvent(event);
}

void FrmSpectrum::StartListening() {
    // Both showEvent and the timer come here, so a capture already running is left alone. The
    // device setting is read at each attempt, which means a changed device is taken at the next
    // start, not during a running capture.
    if (capture_.Running()) return;
    engine_.Reset();
    capture_.SetDeviceId(services_.Settings().WaveInputDevice.toUtf8());
    const bool started = capture_.Start();
    picture_->SetNotice(started ? QString() : kNoInput);
    if (started)
        inputLook_.stop();
    else
        inputLook_.start();
}

void FrmSpectrum::FeedPcm(const QByteArray& pcm) {
    // The first sound to arrive clears a notice still standing; later blocks skip the call.
    if (!picture_->Notice().isEmpty()) picture_->SetNotice(QString());
    engine_.Feed(pcm);
}

void FrmSpectrum::UpdateMarks() {
    const AudioPassband band = PassbandInAudio(services_.Receiver().State());
    picture_->SetMarks({band.lowHz, band.highHz, band.centreHz, band.beatHz});
    const ReceiverState& rx = services_.Receiver().State();
    pointer_->setText(rx.CurModeName == u"CW" ? QStringLiteral("CW beat %1 Hz").arg(rx.ActiveBFO)
                                              : QStringLiteral("Shift %1 Hz").arg(rx.PBTValue));
}

void FrmSpectrum::AudioClicked(double audioHz) {
    // The scope and the scanner hold the receiver while they run.
    if (services_.Receiver().Link().ReadingsHeldBy() != ReadingsHolder::Nobody) return;
    // A click beside a signal means the signal: its pitch from the newest frame.
    const double hz = SignalNear(lastFrame_, engine_.BinHz(), audioHz, kSnapHz).value_or(audioHz);
    // With a signal found at 1030 Hz, a click at 1000 Hz tunes by 1030; with none found it tunes
    // by 1000 itself.
    const double f = RetuneForAudio(services_.Receiver().State(), hz);
    // Both limits are exclusive: a result equal to MinFreq or MaxFreq is dropped too, and the
    // receiver stays where it is.
    if (f <= services_.Settings().MinFreq || f >= services_.Settings().MaxFreq) return;
    services_.Receiver().TuneTo(f);
}
