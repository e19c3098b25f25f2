/*
 * Runs a strip window of hand-placed digits, labels and buttons, passing presses to mini_ and
 * digits_ and repainting from the receiver's notifications. The constructor has a fixed order:
 * BuildControls creates the widgets, then the keyboard and the notifier are pointed at them, and
 * Load fills them from the settings and starts the housekeeping timer. What the digits and labels
 * show is read from the shared receiver state in the Show methods, not set by the button handlers.
 * ReturnToMain and closeEvent lead into each other, and returning_ keeps the hand-back to the main
 * window from running twice.
 */
#include "ui/mini/mini.h"

#include "core/main_timer.h"
#include "core/mini_rules.h"
#include "core/tables.h"
#include "core/text_format.h"
#include "platform/screen_metrics.h"
#include "ui/aux_window_place.h"
#include "ui/main/display_panel.h"
#include "ui/main/link_status.h"
#include "ui/widgets/bgr_color.h"
#include "ui/widgets/level_bars.h"
#include "ui/widgets/panel_button.h"
#include "ui/widgets/seven_segment_digit.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace {
// Layout is in twips and scaled to the screen by TwipsToPixels. At 15 twips per pixel the strip is
// 579 by 48 pixels; the rightmost button ends at 8400 + 250 = 8650, just inside the width.
constexpr double kWidthTwips = 8685;
constexpr double kHeightTwips = 720;
// The gap either side of the level picture's middle.
constexpr double kLevelGapTwips = 20;
// Read as segment bits, not as the numeral 2, because ShowLedPlaceholder puts the digit into mask
// mode first.
constexpr int kPlaceholderMask = 2;

QRect Twips(double x, double y, double w, double h) {
    const QPoint topLeft = TwipsToPixels(x, y);
    const QPoint size = TwipsToPixels(w, h);
    return {topLeft, QSize(size.x(), size.y())};
}

// Indexed like cmd_ from 1 to 4, so entry 0 is a filler. These words go into the tips; the
// captions are in stepCaptions.
const char* const kStepWhat[] = {"", "Mode", "AGC", "Step", "Filter"};
}  // namespace

// The strip keeps references to radio, cfg and clock, so all three must outlive it. digits_ is
// given digitRepeat_ and is declared after it in the class, so it is destroyed first.
Mini::Mini(Radio& radio, SettingsFields& cfg, const ButtonMemories& buttons, TuningControls& controls,
           const KeyboardClaims& typing, const Clock& clock, std::function<void()> returnToMain, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      radio_(radio),
      cfg_(cfg),
      rx_(radio.State()),
      audio_(radio.Audio().State()),
      clock_(clock),
      returnToMain_(std::move(returnToMain)),
      mini_(radio),
      digitRepeat_(radio),
      digits_(radio, digitRepeat_),
      keys_(radio, cfg, buttons, controls, typing, true) {
    setWindowTitle(QStringLiteral(" "));
    setFocusPolicy(Qt::StrongFocus);
    BuildControls();
    // The keyboard starts on the strip itself, whose keys tune; Tab goes on to its buttons.
    setFocus(Qt::OtherFocusReason);
    // Has to follow BuildControls: the keyboard writes to the digits through this view, and the
    // ShowLed methods use the leds_ pointers unchecked.
    keys_.SetView(this);
    FollowRadio();
    connect(&housekeeping_, &QTimer::timeout, this, &Mini::HousekeepingTick);
    Load();
}

Mini::~Mini() = default;

void Mini::FollowRadio() {
    const RadioNotifier& n = radio_.Notifier();
    connect(&n, &RadioNotifier::frequencyShown, this, &Mini::ShowDigits);
    // The braced list compiles only while the three signals share one signature; a signal with
    // other parameters needs its own connect.
    for (auto changed : {&RadioNotifier::filterChanged, &RadioNotifier::agcChanged, &RadioNotifier::stepChanged})
        connect(&n, changed, this, &Mini::ShowLabels);
    connect(&n, &RadioNotifier::modeChanged, this, &Mini::ShowLabels);
    connect(&n, &RadioNotifier::levelsChanged, this, &Mini::RedrawLevels);
    connect(&mini_, &MiniControls::muteChanged, this,
            [this](bool muted) { mute_->SetTextColor(muted ? Qt::red : Qt::black); });
}

// Thresholds inside a button are in twips, so mouse positions are converted back first; at 15
// twips per pixel a press at pixel 10 counts as 150.
double Mini::TwipsX(int px) const { return px * TwipsPerPixelX(); }
double Mini::TwipsY(int px) const { return px * TwipsPerPixelY(); }

void Mini::BuildControls() {
    setFixedSize(Twips(0, 0, kWidthTwips, kHeightTwips).size());
    QFont small = font();
    small.setPointSize(7);
    auto button = [&](const QString& caption, QRect where) {
        auto* b = new PanelButton(caption, this);
        b->setFont(small);
        b->setGeometry(where);
        // Without tracking, Qt reports moves only while a mouse button is down, and the tips,
        // which are set on each move, would not come up on hovering.
        b->setMouseTracking(true);
        return b;
    };
    // The text is worked out at each move because one button can mean different things by
    // position. An empty string switches the tip off, so a change of the ToolTips setting takes
    // effect at the next move.
    auto tip = [this](QWidget* w, std::function<QString(QPoint)> text) {
        auto* b = static_cast<PanelButton*>(w);
        connect(b, &PanelButton::mouseMoved, this,
                [this, b, text](QPoint pos) { b->setToolTip(cfg_.ToolTips ? text(pos) : QString()); });
    };

    cmd_[0] = button(QStringLiteral("Main"), Twips(30, 40, 575, 255));
    tip(cmd_[0], [](QPoint) { return QStringLiteral(" Return to Main Screen "); });
    connect(cmd_[0], &PanelButton::mousePressed, this, [this](Qt::MouseButton) { ReturnToMain(); });
    mute_ = button(QStringLiteral("Mute"), Twips(10, 330, 615, 285));
    connect(mute_, &PanelButton::clicked, this, [this] { mini_.MuteClicked(); });

    const std::array<QString, 5> stepCaptions = {"", "Mode", "AGC", "Step", "BW"};
    for (int i = 1; i <= 4; ++i) {
        // Fills two columns downwards: 1 and 2 stand at x 660, 3 and 4 at x 1330, with the odd one
        // of each pair on top.
        const double x = i <= 2 ? 660 : 1330;
        const double y = i % 2 == 1 ? 40 : 330;
        cmd_[i] = button(stepCaptions[i], Twips(x, y, 650, 255));
        const QString what = QString::fromLatin1(kStepWhat[i]);
        tip(cmd_[i], [this, what](QPoint pos) { return MiniRules::StepTip(what, TwipsX(pos.x())); });
        connect(cmd_[i], &PanelButton::mousePressed, this, [this, i](Qt::MouseButton, QPoint pos) {
            const double x = TwipsX(pos.x());
            if (i == 1) mini_.ModePressed(x);
            if (i == 2) mini_.AgcPressed(x);
            if (i == 3) mini_.StepPressed(x);
            if (i == 4) mini_.FilterPressed(x);
        });
    }

    cmd_[5] = button(QStringLiteral("SV"), Twips(2000, 40, 250, 525));
    picVol_ = new LevelBars(this);
    picVol_->setGeometry(Twips(2260, 40, 320, 525));
    picVol_->SetGap(kLevelGapTwips / TwipsPerPixelX());
    picVol_->setMouseTracking(true);
    picVol_->setToolTip(QStringLiteral(" Double Click to Reset Speaker/Line Volume "));
    connect(picVol_, &LevelBars::doubleClicked, this, [this] { mini_.LevelsReset(); });
    cmd_[6] = button(QStringLiteral("LV"), Twips(2590, 40, 250, 525));
    for (int which : {0, 1}) {
        PanelButton* b = cmd_[5 + which];
        const QString name = which == 0 ? QStringLiteral("Speaker") : QStringLiteral("Line");
        tip(b, [this, name](QPoint pos) {
            // A press exactly on kDownClickY still reads as up; the tip turns to down only below
            // it.
            return TwipsY(pos.y()) > MiniRules::kDownClickY ? u' ' + name + QStringLiteral(" Volume Down ")
                                                            : u' ' + name + QStringLiteral(" Volume Up ");
        });
        connect(b, &PanelButton::mousePressed, this,
                [this, which](Qt::MouseButton, QPoint pos) { mini_.LevelPressed(which, TwipsY(pos.y())); });
    }

    for (int i = 0; i < 8; ++i) {
        auto* d = new SevenSegmentDigit(this);
        // Five large digits start at 2870 and end at 4910, three small ones follow from 4920. Both
        // sizes end at y 500, so they share a bottom line.
        d->setGeometry(i < 5 ? Twips(2870 + i * 410, 100, 400, 400) : Twips(4920 + (i - 5) * 310, 200, 300, 300));
        // The press only picks the direction from the mouse button; the step itself is made on
        // release, so both connections are needed.
        connect(d, &SevenSegmentDigit::mousePressed, this, [this](Qt::MouseButton b) { digits_.ChooseDirection(b); });
        connect(d, &SevenSegmentDigit::mouseReleased, this, [this, i](Qt::MouseButton) {
            // The strip has no repeat on its digits, whatever LEDAutoTune says.
            digits_.ClickStep(i, {.history = true});
        });
        leds_[i] = d;
    }

    QFont bold = font();
    bold.setPointSize(8);
    bold.setBold(true);
    auto label = [&](int n, QRect where) {
        auto* l = new QLabel(this);
        l->setFont(bold);
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(where);
        labels_[n] = l;
    };
    // Mode stands over AGC and step over filter, which is why the numbers are not in order here.
    // labels_[0] stays null.
    label(1, Twips(5880, 40, 700, 255));
    label(3, Twips(5880, 330, 700, 255));
    label(4, Twips(6600, 40, 700, 255));
    label(2, Twips(6600, 330, 700, 255));
    linkLabel_ = new QLabel(this);
    linkLabel_->setObjectName(QStringLiteral("MiniLinkLabel"));
    linkLabel_->setFont(bold);
    linkLabel_->setAlignment(Qt::AlignCenter);
    linkLabel_->setWordWrap(true);
    linkLabel_->setAutoFillBackground(true);
    linkLabel_->setGeometry(Twips(5880, 40, 1420, 545));
    linkLabel_->hide();
    connect(&radio_.Notifier(), &RadioNotifier::presenceChanged, this, [this](Presence) { ShowLinkStatus(); });

    cmd_[7] = button(QStringLiteral("DB"), Twips(7320, 40, 250, 525));
    connect(cmd_[7], &PanelButton::mousePressed, this, [this](Qt::MouseButton) {
        const QString text = mini_.DatabaseText();
        // A host that sets SetClipboardText receives the text in place of the system clipboard,
        // which is written directly only when no such function is set.
        if (SetClipboardText) {
            SetClipboardText(text);
        } else if (QClipboard* clipboard = QGuiApplication::clipboard()) {
            clipboard->clear();
            clipboard->setText(text);
        }
    });
    for (int i : {0, 1}) {
        upDn_[i] = button(i == 0 ? QStringLiteral("Up") : QStringLiteral("Dn"), Twips(7580 + i * 410, 40, 400, 525));
        tip(upDn_[i], [i](QPoint) { return i == 0 ? QStringLiteral(" Tune Up ") : QStringLiteral(" Tune Down "); });
        connect(upDn_[i], &PanelButton::mousePressed, this, [this, i](Qt::MouseButton b) {
            // The right button passes 2 instead of 1 and other buttons do nothing. The release is
            // passed on for every button, so UpDownReleased can come without a matching press.
            if (b == Qt::LeftButton || b == Qt::RightButton) mini_.UpDownPressed(i, b == Qt::RightButton ? 2 : 1);
        });
        connect(upDn_[i], &PanelButton::mouseReleased, this, [this](Qt::MouseButton) { mini_.UpDownReleased(); });
    }
    showBS_ = button(QStringLiteral("BS"), Twips(8400, 40, 250, 525));
    showBS_->hide();
    connect(showBS_, &PanelButton::clicked, this, [this] {
        if (showBandScope_) showBandScope_();
    });
}

void Mini::SetBandScope(std::function<void()> showBandScope) {
    showBandScope_ = std::move(showBandScope);
    showBS_->setVisible(static_cast<bool>(showBandScope_));
}

void Mini::Load() {
    auto& cfg = cfg_;
    PlaceAuxWindow(this, cfg.MiniFormLeft, cfg.MiniFormTop, kWidthTwips, kHeightTwips, cfg.MiniOnTop);
    // Set before RestoreAudio, so that a mute reported during the restore can still turn the
    // caption red.
    mute_->SetTextColor(Qt::black);
    mini_.RestoreAudio();

    const QColor back = FromBgr(cfg.DigitBackColor);
    const QColor lit = FromBgr(cfg.DigitColor);
    for (SevenSegmentDigit* d : leds_) {
        d->SetBackColor(back);
        // Unlit segments take the background colour and so vanish into it.
        d->SetLEDColorOff(back);
        d->SetLEDColorOn(lit);
    }
    // Listed one by one because labels_[0] is null and a loop over the whole array would pass it
    // on.
    for (QLabel* l : {labels_[1], labels_[2], labels_[3], labels_[4], linkLabel_}) {
        SetWidgetBackColor(l, back);
        SetWidgetTextColor(l, lit);
    }
    ShowLinkStatus();
    SetWidgetBackColor(this, back);
    cmd_[5]->SetBackColor(FromBgr(cfg.SpkColor));
    cmd_[6]->SetBackColor(FromBgr(static_cast<quint32>(cfg.LineColor)));
    picVol_->SetColors(FromBgr(cfg.SpkColor), FromBgr(static_cast<quint32>(cfg.LineColor)));

    mini_.Load();
    ShowLabels();
    ShowFormatPoint();
    housekeeping_.setInterval(kHousekeepingMs);
    housekeeping_.start();
}

// Load fills the labels but not the digits, so the host calls this once the strip is up; it tunes
// to the frequency already current, without storing it.
void Mini::Activate() {
    historyTicks_ = 0;
    if (audio_.Muted) radio_.Audio().ReleaseMute(true);
    radio_.TuneTo(rx_.CurFreqMHz, {.store = false});
    RedrawLevels();
}

void Mini::ReturnToMain() {
    if (returning_) return;
    // Set before close(), because closeEvent calls this method when the flag is down. It is never
    // cleared, so one strip makes one return.
    returning_ = true;
    housekeeping_.stop();
    mini_.Stop();
    radio_.StringToVFO(radio_.BuildVfoString());
    // Levels run from 0 to 63 and knobs from 0 to 10, hence the 6.3: a stored volume of 31.5 puts
    // the knob at 5.
    radio_.Audio().SetLevelKnobs(audio_.SpeakerKnobMin, cfg_.SpeakerVolume / 6.3, audio_.LineKnobMin,
                                 cfg_.LineVolume / 6.3);
    close();
    if (returnToMain_) returnToMain_();
}

void Mini::HousekeepingTick() {
    const auto& cfg = cfg_;
    if (cfg.DoAutoHistory) {
        ++historyTicks_;
        // AutoHistoryTrip counts fifths of a second, so a value of 50 gives 10; the eleventh tick
        // is the first above it, about 9.9 seconds at 900 ms a tick.
        if (historyTicks_ > cfg.AutoHistoryTrip / 5.0) {
            if (radio_.StorToFifo) radio_.StorToFifo(radio_.BuildVfoString());
            historyTicks_ = 0;
        }
    }
    if (ClipboardHandOff) ClipboardHandOff();
    if (cfg.ZuluTime) {
        // TimeZone is the local offset in hours and is subtracted to reach UTC: at -5, local 12:00
        // becomes 17:00.
        const QDateTime utc = clock_.Now().addSecs(-3600LL * cfg.TimeZone);
        setWindowTitle(kProgramName + QStringLiteral("  ") + utc.toString(QStringLiteral("MM/dd/yyyy")) +
                       QStringLiteral("  ") + utc.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" Z"));
    }
}

void Mini::ShowFormatPoint() {
    for (int i = 0; i < 8; ++i) leds_[i]->SetShowDecimal(false);
    // With eight digits, 14250000 Hz reads 14250.000 with the point on digit 4 and 14.250000 with
    // it on digit 1.
    leds_[cfg_.KHZ ? 4 : 1]->SetShowDecimal(true);
}

void Mini::ShowDigits() {
    const DigitRow own = ComputeDigitRow(rx_.FreqDigits, cfg_.Suppress0);
    for (int i = 0; i < 8; ++i) ApplyDigitRow(leds_[i], own, i);
}

void Mini::ShowLinkStatus() {
    const QString text = LinkStatus::Text(LinkStatus::Shown(radio_.Link(), radio_.Link().ClosingDown()));
    linkLabel_->setText(text);
    linkLabel_->setVisible(!text.isEmpty());
    if (!text.isEmpty()) linkLabel_->raise();
}

void Mini::ShowLabels() {
    const auto& rx = rx_;
    labels_[1]->setText(rx.CurModeName);
    labels_[2]->setText(QString::number(FilterWidthOf(rx.CurFilterNumber)));
    // Only 1 to 3 index the name table; other values leave the label empty instead of reading
    // outside it.
    labels_[3]->setText(rx.CurAGC >= 1 && rx.CurAGC <= 3 ? QString::fromLatin1(Tables::AGCNames[rx.CurAGC])
                                                         : QString());
    labels_[4]->setText(StepLabelFor(rx.CurStepHz));
}

void Mini::RedrawLevels() {
    const auto& cfg = cfg_;
    picVol_->SetLevels(MiniRules::LevelFraction(cfg.SpeakerVolume, cfg.MinSpeakerVolume),
                       MiniRules::LevelFraction(cfg.LineVolume, cfg.MinLineVolume));
}

void Mini::ShowLedPlaceholder(int index) {
    SevenSegmentDigit* d = leds_.at(index);
    d->setVisible(true);
    d->SetValueIsMask(true);
    d->SetValue(kPlaceholderMask);
}

void Mini::ShowLedDigit(int index, int digit) {
    SevenSegmentDigit* d = leds_.at(index);
    d->setVisible(true);
    // After a placeholder the digit is still in mask mode and would take the numeral for segment
    // bits.
    d->SetValueIsMask(false);
    d->SetValue(digit);
}

void Mini::ShowLedDecimal(int index, bool on) { leds_.at(index)->SetShowDecimal(on); }

void Mini::keyPressEvent(QKeyEvent* event) {
    const int code = TuningKeyboard::CharacterCodeFor(event->key(), event->text());
    if (code != 0) keys_.CharacterKey(code);
    event->accept();
}

void Mini::closeEvent(QCloseEvent* event) {
    // Closed from the window manager (its close button, Alt+F4): the strip stands for the main
    // window, so that is a return to it, as "Main" does; the program never runs on windowless.
    if (!returning_ && !radio_.Link().ClosingDown()) ReturnToMain();
    // Repeated here for a close during shutdown, which does not pass through ReturnToMain.
    housekeeping_.stop();
    mini_.Stop();
    const QPointF twips = AuxWindowTwips(this);
    cfg_.MiniFormTop = std::round(twips.y());
    // Clamped before the cast, since converting a double outside the int16_t range is undefined;
    // -40000 is stored as -32768.
    cfg_.MiniFormLeft = static_cast<int16_t>(std::clamp(std::round(twips.x()), -32768.0, 32767.0));
    // Closed by the shutdown, the strip must not start the polling the shutdown has stopped.
    if (radio_.EnableMainTimer && !radio_.Link().ClosingDown()) radio_.EnableMainTimer();
    QWidget::closeEvent(event);
}
