#pragma once
// The one ordered queue for everything sent to the receiver. A command goes on the line at once
// when nothing waits before it; otherwise it waits its turn, and nothing ever overtakes what was
// sent before it. While the line still carries earlier bytes a tuning command waits, and a newer
// tuning command takes its place only when nothing was queued after it: the newest of a run of
// tunes (knob, sweeps, held buttons, scope, scanner, network bursts) wins, and a tune never jumps
// over a mute, a mode or a reading request. A level turned on a knob is held the same way, the
// newest of each output under the same condition, so a drag (a turn a pixel) never queues more
// than the line carries; any other command for that output (a mute, the squelch, a retune's
// levels) makes a waiting turn pointless, and it is dropped. While merging is held off (the
// start-up and the power-up setup) every command waits in order and none replaces another.

#include "core/serial_port.h"

#include <QList>
#include <QObject>
#include <QTimer>
#include <functional>

class TuneSlot : public QObject {
    Q_OBJECT
public:
    // How often a waiting command looks at the line: well under one byte's time at 1200 baud.
    static constexpr int kPollMs = 2;

    // `write` puts a command on the port (with the terminator), with the tag it was queued with
    // (0 for a command that expects no reply); `backlog` tells what the line still holds (the
    // port's and the kernel's queues).
    TuneSlot(std::function<void(const QByteArray&, quint64)> write, std::function<qint64()> backlog,
             QObject* parent = nullptr);

    void SendTune(const QByteArray& command);
    void SendOther(const QByteArray& command, quint64 tag = 0);
    void SendTurnedLevel(const QByteArray& command);
    // Forgets what waits (the port closed, the output was discarded): the tags of the dropped
    // commands, which will never be answered.
    QList<quint64> Discard();
    // Sends what waits once the line is free; the poll timer and the port's written event call it.
    void Poll();

    // While held off (nested), nothing queued is ever replaced or merged into.
    void HoldMerging(bool hold) { holds_ += hold ? 1 : -1; }
    bool Merging() const { return holds_ <= 0; }

    // The newest waiting command is a tune that a newer one may still replace.
    bool EndsInWaitingTune() const;
    // Called once what waited has gone on the line.
    std::function<void()> onFlushed;
    // Anything waits for the line.
    bool Holding() const { return !queue_.isEmpty(); }
    QTimer& PollTimer() { return poll_; }

private:
    enum class Kind { Other, Tune, SpeakerTurn, LineTurn };
    struct Entry {
        QByteArray command;
        Kind kind = Kind::Other;
        bool mergeable = false;
        quint64 tag = 0;
    };
    bool LineFree() const { return !backlog_ || backlog_() <= 0; }
    // Puts a tune or a turn on the line, into the newest waiting one of its kind, or at the end.
    void SendMergeable(const QByteArray& command, Kind kind);
    void Append(Entry entry);

    std::function<void(const QByteArray&, quint64)> write_;
    std::function<qint64()> backlog_;
    QList<Entry> queue_;
    int holds_ = 0;
    QTimer poll_;
};
