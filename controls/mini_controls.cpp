#include "controls/mini_controls.h"

#include "core/commands.h"
#include "core/main_timer.h"
#include "core/mini_rules.h"
#include "core/tables.h"
#include "core/text_format.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace MiniRules;

MiniControls::MiniControls(Radio& radio, QObject* parent) : QObject(parent), radio_(radio) {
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
    stepIndex_ = std::min<int>(StepIndexFor(rx.CurStepHz), kLastStepIndex);
    radio_.SetAGC(rx.CurAGC);
    modeIndex_ = ModeIndexFor(rx.CurModeName);
    filterPos_ = FilterPosFor(rx.CurFilterNumber);
    signalPoll_.start();
}

void MiniControls::Stop() {
    UpDownReleased();
    signalPoll_.stop();
    // The main window comes back with its own mute off; the outputs stay as the strip left them.
    if (std::exchange(muted_, false)) radio_.Audio().TakeMuted(false);
}

void MiniControls::ModePressed(double xTwips) {
    const auto& rx = radio_.State();
    const int next = NextModeIndex(modeIndex_, StepDirection(xTwips));
    // At either end the mode stays: a change sent again would only blip the audio off.
    if (next == modeIndex_ && rx.CurModeName == QLatin1String(Tables::ModeNames[next])) return;
    modeIndex_ = next;
    radio_.TakeMode(QString::fromLatin1(Tables::ModeNames[modeIndex_]));
    radio_.Audio().SendAudioLevels(0);
    radio_.SendMode(rx.CurModeName);
    // The automatic filter is sent as it is chosen; the tail then sends it only when it was not.
    bool filterSent = false;
    if (radio_.Settings().AutoModeBW) {
        const bool fromWideOrCw = rx.PrevModeName == u"CW" || rx.PrevModeName == u"AM";
        if (rx.CurModeName == u"AM" || rx.CurModeName == u"CW" || fromWideOrCw) {
            radio_.TakeFilter(radio_.SetAutoFilter(rx.CurModeName));
            filterSent = true;
        }
    }
    radio_.MarkModeSettled();
    filterPos_ = FilterPosFor(rx.CurFilterNumber);
    FilterTail(!filterSent);
}

void MiniControls::AgcPressed(double xTwips) {
    const auto& rx = radio_.State();
    radio_.TakeAgc(NextAgc(rx.CurAGC, StepDirection(xTwips)));
    radio_.SetAGC(rx.CurAGC);
    radio_.Notify();
}

void MiniControls::StepPressed(double xTwips) {
    const auto& rx = radio_.State();
    const auto& cfg = radio_.Settings();
    stepIndex_ = NextStepIndex(stepIndex_, StepDirection(xTwips));
    radio_.TakeStep(Tables::StepValues[stepIndex_]);
    const double snapped = SnapToStepWithin(rx.CurFreqMHz, rx.CurStepHz, cfg.MinFreq, cfg.MaxFreq);
    if (snapped != rx.CurFreqMHz) radio_.TuneTo(snapped);
    radio_.Notify();
}

void MiniControls::FilterPressed(double xTwips) {
    const int next = NextFilterPos(filterPos_, StepDirection(xTwips));
    // At either end the filter stays, and so does the receiver: nothing to send.
    if (next == filterPos_ && radio_.State().CurFilterNumber == FilterNumberAtPos(next)) return;
    filterPos_ = next;
    radio_.TakeFilter(FilterNumberAtPos(filterPos_));
    radio_.Audio().SendAudioLevels(0);
    FilterTail();
}

void MiniControls::FilterTail(bool sendFilter) {
    const auto& rx = radio_.State();
    if (sendFilter) radio_.Link().SendCommand(Commands::Filter(rx.CurFilterNumber));
    radio_.TuneReceiver(rx.CurFilterNumber, rx.ActiveBFO, rx.CurFreqMHz);
    RestoreAudio();
    radio_.Notify();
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
    if (muted_) {
        radio_.Audio().SendAudioLevels(0);
        radio_.Audio().TakeMuted(true);
    } else {
        radio_.Audio().TakeMuted(false);
        RestoreAudio();
    }
    emit muteChanged(muted_);
}

void MiniControls::RestoreAudio() {
    if (radio_.Audio().State().SquelchOpen) radio_.Audio().SendAudioLevels(1);
}

QString MiniControls::DatabaseText() const {
    const double kHz = std::floor(1000 * radio_.State().CurFreqMHz);
    return QStringLiteral("010101") + PadLeft(PlainNumber(kHz) + QStringLiteral(".0"), 7);
}

void MiniControls::UpDownPressed(int index, int button) {
    const auto& rx = radio_.State();
    held_ = true;
    repeat_.stop();
    delayPending_ = true;
    delay_.setInterval(std::max<int>(radio_.Settings().MiniTimerValue, 0));
    delay_.start();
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

void MiniControls::UpDownReleased() {
    held_ = false;
    delayPending_ = false;
    repeat_.stop();
    delay_.stop();
}
