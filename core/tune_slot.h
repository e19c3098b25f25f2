#pragma once
// The latest-wins slot for tuning. A tuning command goes on the line at once when the line is
// free; while the line still carries earlier bytes it waits here, and a newer tuning command
// replaces it, whatever its source (knob, sweeps, held buttons, scope, scanner, network). So
// the 1200-baud line never carries a stale frequency and a burst leaves one command waiting.
// Commands sent while a tuning command waits queue behind it, keeping their order after it.
// A level turned on a knob is held the same way, the newest of each output, so a drag (a turn a
// pixel) never queues more than the line carries; any other command for that output (a mute,
// the squelch, a retune's levels) supersedes the turn that waits.

#include "core/serial_port.h"

#include <QByteArrayList>
#include <QObject>
#include <QTimer>
#include <array>
#include <functional>

class TuneSlot : public QObject {
    Q_OBJECT
public:
    // How often a waiting command looks at the line: well under one byte's time at 1200 baud.
    static constexpr int kPollMs = 2;

    // `write` puts bytes on the port (with the terminator); `backlog` tells what the line still
    // holds (the port's and the kernel's queues).
    TuneSlot(std::function<void(const QByteArray&)> write, std::function<qint64()> backlog,
             QObject* parent = nullptr);

    void SendTune(const QByteArray& command);
    void SendOther(const QByteArray& command);
    void SendTurnedLevel(const QByteArray& command);
    // Forgets what waits (the port closed, the output was discarded).
    void Discard();
    // Sends what waits once the line is free; the poll timer and the port's written event call it.
    void Poll();

    bool Waiting() const { return !tune_.isEmpty(); }
    // A tuning command or a turned level waits for the line.
    bool Holding() const { return Waiting() || !levels_[0].isEmpty() || !levels_[1].isEmpty(); }
    const QByteArray& WaitingTune() const { return tune_; }
    QTimer& PollTimer() { return poll_; }

private:
    bool LineFree() const { return !backlog_ || backlog_() <= 0; }
    std::function<void(const QByteArray&)> write_;
    std::function<qint64()> backlog_;
    QByteArray tune_;
    QByteArrayList behind_;
    std::array<QByteArray, 2> levels_;  // speaker, line
    QTimer poll_;
};
