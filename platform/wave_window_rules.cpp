/*
 * Turns the wave window's buttons, sliders and timed recordings into player commands, and the
 * player's state back into the fields the window shows. Starting to play or record closes the
 * player, gets a file name from a dialog or builds one, then opens the file and runs it. The
 * player's status updates drive the lamp, the bar, the elapsed time and the automatic stop of a
 * timed recording. Recording tells whether a stop must be followed by a save, and the shared
 * arming fields hold the timed request. Load comes before use, and Unload detaches the player's
 * callbacks at the end.
 */
#include "platform/wave_window_rules.h"

#include "core/clock.h"
#include "core/receiver_state.h"
#include "core/text_format.h"

#include <QDir>
#include <QFile>
#include <cmath>

namespace {
constexpr int kMaxLevel = 65535;
constexpr int kSliderMax = 100;
// Also the file name an open request starts with, so Play takes getting it back as a cancel.
const QString kWavePattern = QStringLiteral("*.wav");

FileRequest OpenRequest(const QString& folder) {
    return {false, QStringLiteral("Open WAVE File"), QStringLiteral("wav"), kWavePattern, kWavePattern, folder};
}
FileRequest SaveRequest(const QString& folder, const QString& name) {
    return {true, QStringLiteral("Save Audio to A Wave File!"), QStringLiteral("wav"), kWavePattern, name, folder};
}
}  // namespace

// The name has no extension: Record's dialog request carries "wav" as its default, while
// AutoRecord appends ".wav" itself. Rounding removes the floating-point remainder of the kHz
// value.
QString DefaultWaveName(double freqMHz, const QDateTime& now) {
    return QString::number(RoundHalfEven(1000 * freqMHz)) + u'_' + now.date().toString(QStringLiteral("MMddyy")) +
           u'_' + now.time().toString(QStringLiteral("HHmmss"));
}

uint16_t SliderToLevel(int value) {
    // Without the clamp an outside position would not fit the 16-bit level. Position 50 gives
    // 32767.5, rounded to the even 32768, which LevelToSlider turns back into 50.
    return static_cast<uint16_t>(RoundHalfEven(std::clamp(value, 0, kSliderMax) * double(kMaxLevel) / kSliderMax));
}

int LevelToSlider(uint16_t level) { return static_cast<int>(RoundHalfEven(double(kSliderMax) * level / kMaxLevel)); }

WaveScale ProgressScale(int barLeft, int barBottom, int barWidth) {
    WaveScale s;
    const int y0 = barBottom + 2;
    // The quarter is rounded, so four of them can miss the end of the bar: a width of 202 gives
    // 50, and 4 * 50 is 200. The last tick therefore uses barWidth itself.
    const int q = static_cast<int>(RoundHalfEven(barWidth / 4.0));
    s.tickX = {barLeft, barLeft + q, barLeft + 2 * q, barLeft + 3 * q, barLeft + barWidth};
    s.tickTop = y0;
    s.tickBottom = y0 + 7;
    s.labelX = {barLeft, barLeft + q - 5, barLeft + 2 * q - 5, barLeft + 3 * q - 5, barWidth - 7};
    s.labelY = y0 + 8;
    s.labels = {QStringLiteral("0"), QStringLiteral("25"), QStringLiteral("50"), QStringLiteral("75"),
                QStringLiteral("100%")};
    return s;
}

// The folder, like the other collaborators, is held by reference: it must outlive this object, and
// a changed folder applies from the next request on.
WaveWindowRules::WaveWindowRules(SettingsFields& cfg, const ReceiverState& rx, ScheduleArming& arming,
                                 const QString& folder, WavePlayer& player, const Clock& clock, QObject* parent)
    : QObject(parent), cfg_(cfg), rx_(rx), arming_(arming), folder_(folder), player_(player), clock_(clock) {
    closeTimer_.setSingleShot(true);
    closeTimer_.setInterval(kAutoStopWaitMs);
    connect(&closeTimer_, &QTimer::timeout, this, [this] {
        if (CloseWindow) CloseWindow();
    });
    // Both callbacks hold a bare this, so Unload has to clear them before this object goes if the
    // player lives on.
    player_.StatusUpdate = [this] { StatusUpdate(); };
    player_.Failed = [this](const QString& cause) { Failed(cause); };
}

void WaveWindowRules::Load(uint32_t outputVolume) {
    // 0x8000FFFF gives left 65535 and right 32768, with the sliders at 100 and 50.
    LeftLevel = static_cast<uint16_t>(outputVolume & 0xFFFF);
    RightLevel = static_cast<uint16_t>(outputVolume >> 16);
    Slider = {LevelToSlider(LeftLevel), LevelToSlider(RightLevel)};
    ApplyLevels();
    player_.Command(QStringLiteral("Open"));
    TrackChecked = cfg_.OkToTrack;
    TimeText = {QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("00")};
    if (arming_.AutoRecordPending) AutoRecord();
}

void WaveWindowRules::Play() {
    EndTimedRequest();
    closeTimer_.stop();  // the operator is here: the window stays
    ButtonEnabled[PlayButton] = ButtonEnabled[RecordButton] = false;
    WaveSeconds = 0;
    Recording = false;
    player_.Command(QStringLiteral("Close"));
    if (!AskFile) return;
    // The answer counts only while this number is still the latest. A newer dialog, a timed
    // recording or Unload raises it: asked under 1, answered when it is 2, the name is dropped.
    const int generation = ++dialogGeneration_;
    AskFile(OpenRequest(folder_), [this, generation](const QString& name) {
        if (generation != dialogGeneration_) return;
        WaveFile = name;
        if (name == kWavePattern) return;  // cancelled: the buttons wait for Stop
        player_.SetFileName(name);
        player_.Command(QStringLiteral("Open"));
        if (!player_.Command(QStringLiteral("Play"))) Failed(player_.LastError());
    });
}

// The lamp follows with the next status update, and the elapsed time stands still because
// StatusUpdate counts only while playing or recording.
void WaveWindowRules::Pause() { player_.Command(QStringLiteral("Pause")); }

void WaveWindowRules::Stop() {
    // A timed recording stopped by hand is over: its length must not cut the next one short.
    EndTimedRequest();
    player_.Command(QStringLiteral("Stop"));
    ButtonEnabled = {true, true, true, true};
    // Read after the Stop command: if the player reports a failure during it, Failed has already
    // cleared the flag and nothing is saved.
    if (Recording) {
        Recording = false;
        Save();
    }
}

void WaveWindowRules::Record() {
    EndTimedRequest();
    closeTimer_.stop();
    ButtonEnabled[RecordButton] = ButtonEnabled[PlayButton] = false;
    WaveSeconds = 0;
    Recording = true;
    Progress.reset();
    // Built before the dialog opens, so the offered name carries the time of the button press, not
    // of the answer.
    const QString name = DefaultWaveName(rx_.CurFreqMHz, clock_.Now());
    player_.Command(QStringLiteral("Close"));
    if (!AskFile) return;
    const int generation = ++dialogGeneration_;
    AskFile(SaveRequest(folder_, name), [this, generation](const QString& chosen) {
        if (generation != dialogGeneration_) return;
        WaveFile = chosen;
        if (chosen == kWavePattern || chosen.isEmpty()) {
            // Nothing records after a cancel.
            Recording = false;
            return;
        }
        StartRecording(chosen);
    });
}

// Unlike Record, this keeps the timed request, since StatusUpdate needs its length to stop the
// recording. Raising the generation voids an open dialog, and stopping the timer keeps the wait of
// an earlier timed recording from closing the window during this one.
void WaveWindowRules::AutoRecord() {
    ++dialogGeneration_;
    closeTimer_.stop();
    ButtonEnabled[RecordButton] = ButtonEnabled[PlayButton] = false;
    WaveSeconds = 0;
    Recording = true;
    Progress.reset();
    const QString path = QDir(folder_).filePath(DefaultWaveName(rx_.CurFreqMHz, clock_.Now()) + QStringLiteral(".wav"));
    player_.Command(QStringLiteral("Close"));
    StartRecording(path);
}

void WaveWindowRules::TimedRecordingDue() {
    const int mode = player_.Mode();
    // A paused recording still has sound to save, so Paused counts as running. Playback is stopped
    // as well but not saved.
    if (mode == WaveMode::Playing || mode == WaveMode::Recording || mode == WaveMode::Paused) {
        player_.Command(QStringLiteral("Stop"));
        if (Recording) Save();
        Recording = false;
    }
    AutoRecord();
}

void WaveWindowRules::StartRecording(const QString& path) {
    RecordFile = path;
    // The order matters: the player lets go of its file, an old file of the same name is deleted,
    // and the name is set before Open, which uses it.
    player_.Command(QStringLiteral("Close"));
    if (QFile::exists(path)) QFile::remove(path);
    player_.SetFileName(path);
    player_.Command(QStringLiteral("Open"));
    if (!player_.Command(QStringLiteral("Record"))) Failed(player_.LastError());
}

void WaveWindowRules::Failed(const QString& cause) {
    // Never shown as recording: the lamp goes grey and the operator is told why.
    const bool wasRecording = Recording;
    Recording = false;
    // Left pending, the request could still set off the automatic stop in StatusUpdate, with its
    // save and closing wait.
    if (wasRecording) EndTimedRequest();
    Lamp = WaveColour::Grey;
    ButtonEnabled = {true, true, true, true};
    if (ShowCause) ShowCause(cause);
}

void WaveWindowRules::EndTimedRequest() {
    arming_.AutoRecordPending = false;
    arming_.AutoRecordSeconds = 0;
}

void WaveWindowRules::StatusUpdate() {
    const int mode = player_.Mode();
    switch (mode) {
    case WaveMode::Stopped:
        Lamp = WaveColour::Grey;
        ButtonEnabled = {true, true, true, true};
        Progress.reset();
        break;
    case WaveMode::Playing: Lamp = WaveColour::Green; break;
    case WaveMode::Recording: Lamp = WaveColour::Red; break;
    case WaveMode::Paused: Lamp = WaveColour::Blue; break;
    default: Lamp = WaveColour::Grey; break;
    }

    if (Recording) {
        Progress.reset();
    } else if (mode != WaveMode::Stopped) {
        const int64_t length = player_.Length();
        // The length is checked first to avoid dividing by zero, and the clamp holds a position
        // past the end at a full bar. 1500 of 6000 ms gives 0.25.
        if (length > 0) Progress = std::clamp(double(player_.Position()) / double(length), 0.0, 1.0);
    }

    if (mode == WaveMode::Playing || mode == WaveMode::Recording) {
        // Counts updates, not clock time, so it is right only while the player sends one a second.
        ++WaveSeconds;
        // Whole-number arithmetic: 60 seconds is 00 01 00, never 00 00 59.
        const int h = WaveSeconds / 3600, m = (WaveSeconds % 3600) / 60, s = WaveSeconds % 60;
        TimeText = {ZeroPad(QString::number(h), 2), ZeroPad(QString::number(m), 2), ZeroPad(QString::number(s), 2)};
    }

    // The comparison is strict: a request for 60 seconds runs on at count 60 and stops at 61.
    if (arming_.AutoRecordPending && WaveSeconds > arming_.AutoRecordSeconds) {
        // Ending the request first makes this block run once; later updates during the wait would
        // otherwise save again and restart the timer.
        EndTimedRequest();
        Recording = false;
        player_.Command(QStringLiteral("Stop"));
        Save();
        // The operator can use the window during the wait, and pressing either button cancels the
        // closing.
        ButtonEnabled[RecordButton] = ButtonEnabled[PlayButton] = true;
        // The window stays alive during the wait: a timer, not a frozen loop.
        closeTimer_.start();
    }
}

void WaveWindowRules::LevelChanged(int channel, int value, bool dragging) {
    const uint16_t level = SliderToLevel(value);
    (channel == 0 ? LeftLevel : RightLevel) = level;
    Slider[channel == 0 ? 0 : 1] = value;
    // With tracking on, the other channel takes the same level at once, but its slider position
    // moves only during a drag.
    if (cfg_.OkToTrack) {
        (channel == 0 ? RightLevel : LeftLevel) = level;
        if (dragging) Slider[channel == 0 ? 1 : 0] = value;
    }
    ApplyLevels();
}

// LevelChanged reads the setting, not TrackChecked. Turning tracking on leaves unequal levels as
// they are until a slider next moves.
void WaveWindowRules::SetTrack(bool checked) {
    TrackChecked = checked;
    cfg_.OkToTrack = checked;
}

void WaveWindowRules::Unload() {
    ++dialogGeneration_;
    closeTimer_.stop();
    if (Recording) {
        Recording = false;
        player_.Command(QStringLiteral("Stop"));
        Save();
    }
    player_.Command(QStringLiteral("Close"));
    // Cleared after the last command, so a failure reported while stopping, saving or closing
    // still reaches the operator.
    player_.StatusUpdate = nullptr;
    player_.Failed = nullptr;
}

void WaveWindowRules::Save() {
    // A recording whose end could not be written is not reported as saved.
    if (!player_.Command(QStringLiteral("Save")) && ShowCause) ShowCause(player_.LastError());
}

void WaveWindowRules::ApplyLevels() { player_.SetLevels(LeftLevel, RightLevel); }
