#pragma once
// The wave recorder's device, driven by command words and read back through its mode, so that
// the wave window's rules run the same against the sound card and against a scripted player.

#include <QString>
#include <cstdint>
#include <functional>

namespace WaveMode {
inline constexpr int NotOpen = 524;
inline constexpr int Stopped = 525;
inline constexpr int Playing = 526;
inline constexpr int Recording = 527;
inline constexpr int Paused = 529;
}  // namespace WaveMode

class WavePlayer {
public:
    virtual ~WavePlayer() = default;

    // The file that "Open" opens: a wave file to play, or the name a recording is written to.
    virtual void SetFileName(const QString& path) = 0;
    virtual QString FileName() const = 0;

    // One of "Open", "Close", "Play", "Pause", "Stop", "Record", "Save". False when the command
    // failed or is unknown; LastError() then says why in words the operator understands.
    virtual bool Command(const QString& word) = 0;
    virtual QString LastError() const = 0;

    virtual int Mode() const = 0;
    // Milliseconds of the open file, and how far play has come.
    virtual int64_t Length() const = 0;
    virtual int64_t Position() const = 0;

    // Why nothing could be recorded now (no input device, the chosen one gone), in words the
    // operator understands; empty when an input is there.
    virtual QString InputProblem() const { return {}; }

    // Output levels of the program's own playback, 0..65535 per channel.
    virtual void SetLevels(uint16_t left, uint16_t right) = 0;

    // The periodic status update (once a second while the device is open).
    std::function<void()> StatusUpdate;
    // A recording or playback that ended on its own through a fault (input gone, disk full).
    std::function<void(const QString& cause)> Failed;
};
