/*
 * Lays out the squelch and level controls and ties them to the radio in both directions. Signals
 * of the knobs, frames and mute button each make a short-lived AudioControls on the radio and pass
 * the action to it. Changes come back through RadioNotifier, whose handlers call the Show methods
 * with values from the radio's AudioState. The lamp depends on two flags kept here, squelchOpen_
 * and receiverPresent_, and is painted in ShowSquelchOpen alone.
 */
#include "ui/main/audio_panel.h"

#include "controls/audio_controls.h"
#include "ui/main/panel_style.h"
#include "ui/main/tool_tips.h"
#include "ui/widgets/accessible_reading.h"
#include "ui/widgets/frame_group.h"
#include "ui/widgets/rotary_knob.h"

#include <QFrame>

namespace {
constexpr int kKnobDiameter = 50;

// Takes the centre instead of the left edge, so a knob can be put under a word: centre 40 gives a
// left edge of 40 - 25 = 15. The parent owns the knob.
RotaryKnob* MakeKnob(QWidget* parent, int centreX, int top) {
    auto* k = new RotaryKnob(parent);
    k->SetDiameter(kKnobDiameter);
    k->setGeometry(centreX - kKnobDiameter / 2, top, kKnobDiameter, kKnobDiameter);
    return k;
}
}  // namespace

// The handlers hold the radio by reference, so it must outlive the panel. The connections have the
// panel as their context and end with it.
AudioPanel::AudioPanel(Radio& radio, ToolTips& tips, QWidget* parent) : QWidget(parent) {
    setFixedSize(236, 126);
    squelchFrame_ = new FrameGroup(QStringLiteral("Squelch"), this);
    squelchFrame_->setGeometry(0, 0, 80, 126);
    tips.Bind(squelchFrame_, QStringLiteral(" DblClick to Set Squelch to 0 "));
    connect(squelchFrame_, &FrameGroup::doubleClicked, this,
            [&radio] { AudioControls(radio).SquelchFrameDoubleClicked(); });

    auto* squelch = MakeKnob(squelchFrame_, 40, 24);
    tips.Bind(squelch, QStringLiteral(" Squelch - DoubleClick to Turn OFF "));
    connect(squelch, &RotaryKnob::changed, this, [&radio](double p) { AudioControls(radio).SquelchKnobChanged(p); });
    connect(squelch, &RotaryKnob::clicked, this,
            [&radio, squelch] { AudioControls(radio).SquelchKnobClicked(squelch->Position()); });
    connect(squelch, &RotaryKnob::doubleClicked, this, [&radio] { AudioControls(radio).SquelchKnobDoubleClicked(); });
    squelch->setAccessibleName(QStringLiteral("Squelch"));
    knobs_[2] = squelch;

    squelchColor_ = new QFrame(squelchFrame_);
    squelchColor_->setGeometry(28, 88, 24, 14);
    squelchColor_->setFrameShape(QFrame::Panel);
    squelchColor_->setFrameShadow(QFrame::Sunken);
    // The value is worked out when it is asked for, from the same two flags and in the same order
    // as the colour in ShowSquelchOpen: a missing receiver comes before open or closed. Change
    // both together, or the spoken state and the lamp will differ.
    SetAccessibleReading(squelchColor_, {.role = QAccessible::Indicator,
                                         .name = [] { return QStringLiteral("Squelch lamp"); },
                                         .value =
                                             [this] {
                                                 return !receiverPresent_ ? QStringLiteral("unlit")
                                                        : squelchOpen_    ? QStringLiteral("open")
                                                                          : QStringLiteral("closed");
                                             }});
    // Gives the lamp its first colour, without waiting for a signal from the radio.
    ShowSquelchOpen(true);

    // The caption's blanks stand the words over the knobs; the knobs are put under the words.
    const QString caption = QStringLiteral("   Line                  Spkr");
    levelFrame_ = new FrameGroup(caption, this);
    levelFrame_->setGeometry(86, 0, 150, 126);
    tips.Bind(levelFrame_, QStringLiteral(" DblClick to Set to 0 "));
    connect(levelFrame_, &FrameGroup::doubleClicked, this,
            [&radio] { AudioControls(radio).LevelFrameDoubleClicked(); });
    const QFontMetrics fm = levelFrame_->fontMetrics();
    constexpr int kCaptionIndent = 8;
    // The width of the text before the word plus half the word's own width gives its centre. With
    // 9 pixels of blanks and a word 20 wide that is 8 + 9 + 10 = 27. The words are found by the
    // first "L" and the first "S", so no other such letter may come earlier in the caption. The
    // font is measured once, here, so it must be set before the panel is made, as
    // Corlan::BuildPanel does.
    const int lineCentre = kCaptionIndent + fm.horizontalAdvance(caption.left(caption.indexOf(u'L'))) +
                           fm.horizontalAdvance(QStringLiteral("Line")) / 2;
    const int spkrCentre = kCaptionIndent + fm.horizontalAdvance(caption.left(caption.indexOf(u'S'))) +
                           fm.horizontalAdvance(QStringLiteral("Spkr")) / 2;

    const char* const levelTips[] = {" Speaker Volume ", " Line Output Level "};
    for (int i : {0, 1}) {
        // Index 0 is the speaker although it stands on the right. The same index picks the tip,
        // the slot in knobs_ and the level told to AudioControls, so all of them must keep this
        // order.
        auto* k = MakeKnob(levelFrame_, i == 0 ? spkrCentre : lineCentre, 24);
        tips.Bind(k, QString::fromLatin1(levelTips[i]));
        k->setAccessibleName(QString::fromLatin1(levelTips[i]).trimmed());
        connect(k, &RotaryKnob::changed, this, [&radio, i](double p) { AudioControls(radio).LevelKnobChanged(i, p); });
        connect(k, &RotaryKnob::clicked, this,
                [&radio, i, k] { AudioControls(radio).LevelKnobClicked(i, k->Position()); });
        connect(k, &RotaryKnob::doubleClicked, this, [&radio, i] { AudioControls(radio).LevelKnobDoubleClicked(i); });
        knobs_[i] = k;
    }

    mute_ = new PanelButton(QStringLiteral("Mute"), levelFrame_);
    mute_->setGeometry(45, 84, 60, 28);
    PanelStyle::Selector(mute_);
    tips.Bind(mute_, QStringLiteral(" Click to Mute Receiver "));
    // The click does not mark the button itself; the mark follows from levelsChanged through
    // ShowMuted, so it shows the radio's state.
    connect(mute_, &PanelButton::clicked, this, [&radio] { AudioControls(radio).MutePressed(); });

    // A reference to the radio's own state, not a copy: the handlers below read the knob positions
    // as they are when the signal comes, and the signal's two numbers are not needed.
    const AudioState& audio = radio.Audio().State();
    const RadioNotifier& n = radio.Notifier();
    connect(&n, &RadioNotifier::levelsChanged, this, [this, &audio](int, int, bool muted) {
        ShowLevelKnobs(audio.SpeakerKnob, audio.LineKnob);
        ShowMuted(muted);
    });
    connect(&n, &RadioNotifier::squelchChanged, this, [this, &audio] { ShowSquelchKnob(audio.SquelchKnob); });
    connect(&n, &RadioNotifier::squelchOpenChanged, this, &AudioPanel::ShowSquelchOpen);
}

void AudioPanel::SetKnobRanges(double speakerMin, double lineMin, double squelchMax) {
    knobs_[0]->SetMinimum(speakerMin);
    knobs_[0]->SetMaximum(10);
    knobs_[1]->SetMinimum(lineMin);
    knobs_[1]->SetMaximum(10);
    knobs_[2]->SetMinimum(0);
    knobs_[2]->SetMaximum(squelchMax);
}

void AudioPanel::ShowLevelKnobs(double speaker, double line) {
    knobs_[0]->SetPosition(speaker);
    knobs_[1]->SetPosition(line);
}

void AudioPanel::ShowSquelchKnob(double position) { knobs_[2]->SetPosition(position); }

void AudioPanel::ShowMuted(bool muted) { PanelStyle::MarkSelected(mute_, muted); }

void AudioPanel::ShowSquelchOpen(bool open) {
    // Kept even while the receiver is absent and the lamp stays unlit, so that the last state can
    // be shown once it is back.
    squelchOpen_ = open;
    const quint32 colour = !receiverPresent_ ? kUnlitColour : open ? kOpenColour : kClosedColour;
    SetWidgetBackColor(squelchColor_, FromBgr(colour));
    // Comes after the flag and the colour are set, because a reader that asks now gets the value
    // from the flags.
    AnnounceReading(squelchColor_);
}

void AudioPanel::ShowReceiverPresent(bool present) {
    receiverPresent_ = present;
    // Repaints with the state already known: if the squelch closed while the lamp was unlit, it
    // turns to kClosedColour as soon as the receiver is present.
    ShowSquelchOpen(squelchOpen_);
}
