/*
 * Turns presses on the strip into calls on the radio. The positions in the mode, step and filter
 * rows are kept here: Load takes them from the state, a press moves on from them, and the
 * notifier's signals set them again when the receiver changes. A hold runs from UpDownPressed,
 * which steps at once and starts delay_, through DelayElapsed, which starts repeat_, to
 * RepeatTick, until UpDownReleased ends it.
 */
#include "controls/mini_controls.h"

#include "core/main_timer.h"
#include "core/mini_rules.h"
#include "core/tables.h"
#include "core/text_format.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace MiniRules;

MiniControls::MiniControls(Radio& radio, QObject* parent) : QObject(parent), radio_(radio) {
    // One timeout for each press; the steps after it come from repeat_.
    delay_.setSingleShot(true);
    repeat_.setInterval(kRepeatMs);
    connect(&delay_, &QTimer::timeout, this, &MiniControls::DelayElapsed);
    connect(&repeat_, &QTimer::timeout, this, &MiniControls::RepeatTick);
    signalPoll_.setInterval(kSignalPollMs);
    connect(&signalPoll_, &QTimer::timeout, this, [this] { PollSignal(radio_); });
    const RadioNotifier& n = radio.Notifier();
    connect(&n, &RadioNotifier::modeChanged, this, [this](const QString& name) { modeIndex_ = ModeIndexFor(name); });
    connect(&n, &RadioNotifier::stepChanged, this,
            [this](int stepHz) { stepIndex_ = std::min<int>(StepIndexFor(stepHz), kLastStepIndex); });
    connect(&n, &RadioNotifier::filterChanged, this, [this](int filter) { filterPos_ = FilterPosFor(filter); });
}

void MiniControls::Load() {
    const auto& rx = radio_.State();
    // The cap keeps the position from passing kLastStepIndex, here as in the stepChanged handler,
    // because StepPressed moves on from it.
    stepIndex_ = std::min<int>(StepIndexFor(rx.CurStepHz), kLastStepIndex);
    radio_.SwitchAgc(rx.CurAGC);
    modeIndex_ = ModeIndexFor(rx.CurModeName);
    filterPos_ = FilterPosFor(rx.CurFilterNumber);
    signalPoll_.start();
}

// The audio is released only if the strip's own mute was on. The exchange clears muted_ in the
// same step, so a second call leaves the audio alone; muteChanged is not emitted here.
void MiniControls::Stop() {
    UpDownReleased();
    signalPoll_.stop();
    // The main window comes back with its own mute off; the outputs stay as the strip left them.
    if (std::exchange(muted_, false)) radio_.Audio().ReleaseMute(false);
}

void MiniControls::ModePressed(double xTwips) {
    // The press is dropped only when the position does not move and the receiver already has that
    // mode; if the state names another mode, the mode is sent even at an end of the row.
    const int next = NextModeIndex(modeIndex_, StepDirection(xTwips));
    // At either end the mode stays: a change sent again would only blip the audio off.
    if (next == modeIndex_ && radio_.State().CurModeName == QLatin1String(Tables::ModeNames[next])) return;
    modeIndex_ = next;
    radio_.SwitchMode(QString::fromLatin1(Tables::ModeNames[modeIndex_]));
    // Read back from the state after the switch, so that the next FilterPressed starts from the
    // filter in force with the new mode.
    filterPos_ = FilterPosFor(radio_.State().CurFilterNumber);
}

void MiniControls::AgcPressed(double xTwips) {
    radio_.SwitchAgc(NextAgc(radio_.State().CurAGC, StepDirection(xTwips)));
}

void MiniControls::StepPressed(double xTwips) {
    stepIndex_ = NextStepIndex(stepIndex_, StepDirection(xTwips));
    radio_.SwitchStep(Tables::StepValues[stepIndex_]);
}

void MiniControls::FilterPressed(double xTwips) {
    const int next = NextFilterPos(filterPos_, StepDirection(xTwips));
    // At either end the filter stays, and so does the receiver: nothing to send.
    if (next == filterPos_ && radio_.State().CurFilterNumber == FilterNumberAtPos(next)) return;
    filterPos_ = next;
    radio_.SwitchFilter(FilterNumberAtPos(filterPos_));
}

void MiniControls::LevelPressed(int which, double yTwips) {
    const auto& cfg = radio_.Settings();
    const double level = which == 0 ? cfg.SpeakerVolume : cfg.LineVolume;
    const double minLevel = which == 0 ? cfg.MinSpeakerVolume : cfg.MinLineVolume;
    radio_.Audio().SetLevel(which == 0 ? 0 : 1, NextLevel(level, LevelDirection(yTwips), minLevel));
}

void MiniControls::LevelsReset() {
    const auto& cfg = radio_.Settings();
    radio_.Audio().SetLevel(0, cfg.MinSpeakerVolume);
    radio_.Audio().SetLevel(1, cfg.MinLineVolume);
}

void MiniControls::MuteClicked() {
    muted_ = !muted_;
    // While it is on, the outputs are held silent as by the main window's mute: the squelch
    // opening on a reading must not put them back on.
    if (muted_)
        radio_.Audio().SetMuted(true);
    else
        radio_.Audio().ReleaseMute(true);
    emit muteChanged(muted_);
}

void MiniControls::RestoreAudio() { radio_.Audio().RestoreUnlessSquelched(); }

QString MiniControls::DatabaseText() const {
    // The fraction of a kHz is cut off, not rounded: 7.2055 MHz gives 7205, so the text reads
    // 7205.0 before it is padded to seven characters.
    const double kHz = std::floor(1000 * radio_.State().CurFreqMHz);
    return QStringLiteral("010101") + PadLeft(PlainNumber(kHz) + QStringLiteral(".0"), 7);
}

void MiniControls::UpDownPressed(int index, int button) {
    const auto& rx = radio_.State();
    held_ = true;
    // A repeat still running from an earlier press would otherwise go on with the new step before
    // the delay is over.
    repeat_.stop();
    delayPending_ = true;
    // A negative setting counts as no wait.
    delay_.setInterval(std::max<int>(radio_.Settings().MiniTimerValue, 0));
    delay_.start();
    // With a 1000 Hz step, the right button on down gives an amount of 5000 and a repeatStep_ of
    // -5000. RepeatTick uses this stored value, so a step size changed during the hold does not
    // alter the repeats.
    const int32_t amount = (button == 2 ? 5 : 1) * rx.CurStepHz;
    repeatStep_ = index == 0 ? amount : -amount;
    radio_.StepBy(repeatStep_, {.history = true});
}

void MiniControls::DelayElapsed() {
    if (!delayPending_) return;
    delayPending_ = false;
    if (!held_) return;
    repeat_.setInterval(kRepeatMs);
    repeat_.start();
}

void MiniControls::RepeatTick() {
    if (!held_) return;
    radio_.StepBy(repeatStep_, {.store = false});
}

// The flags are cleared along with the timers because DelayElapsed and RepeatTick test them and do
// nothing once the button is up.
void MiniControls::UpDownReleased() {
    held_ = false;
    delayPending_ = false;
    repeat_.stop();
    delay_.stop();
}
