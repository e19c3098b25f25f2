/*
 * Passes each command to write_ at once or keeps it in queue_ until the line has drained.
 * SendMergeable holds a tune or knob turn back while backlog_ reports bytes, whereas SendOther
 * waits only behind a queue that is not empty. Append starts the poll timer; Poll and Discard
 * empty the queue and stop it.
 */
#include "core/tune_slot.h"

#include "core/commands.h"

#include <utility>

TuneSlot::TuneSlot(std::function<void(const QByteArray&, quint64)> write, std::function<qint64()> backlog,
                   QObject* parent)
    : QObject(parent), write_(std::move(write)), backlog_(std::move(backlog)) {
    poll_.setInterval(kPollMs);
    poll_.setTimerType(Qt::PreciseTimer);
    connect(&poll_, &QTimer::timeout, this, &TuneSlot::Poll);
}

void TuneSlot::SendTune(const QByteArray& command) { SendMergeable(command, Kind::Tune); }

void TuneSlot::SendTurnedLevel(const QByteArray& command) {
    if (!Commands::IsLevel(command)) return;
    SendMergeable(command, command[0] == char(Commands::Output::Speaker) ? Kind::SpeakerTurn : Kind::LineTurn);
}

void TuneSlot::SendMergeable(const QByteArray& command, Kind kind) {
    if (queue_.isEmpty() && (LineFree() || !Merging())) {
        write_(command, 0);
        return;
    }
    if (!queue_.isEmpty() && Merging()) {
        Entry& last = queue_.last();
        if (last.mergeable && last.kind == kind) {
            last.command = command;
            return;
        }
    }
    // The flag is fixed on entry, so a tune queued while merging is held off stays irreplaceable
    // after the hold ends.
    Append({command, kind, Merging(), 0});
}

void TuneSlot::SendOther(const QByteArray& command, quint64 tag) {
    if (Commands::IsLevel(command)) {
        const Kind turn = command[0] == char(Commands::Output::Speaker) ? Kind::SpeakerTurn : Kind::LineTurn;
        // Searches the whole queue, not just its end. If this empties it, the command goes out
        // directly below and the next Poll stops the timer.
        queue_.removeIf([turn](const Entry& e) { return e.kind == turn && e.mergeable; });
    }
    if (queue_.isEmpty()) {
        write_(command, tag);
        return;
    }
    Append({command, Kind::Other, false, tag});
}

void TuneSlot::Append(Entry entry) {
    queue_.append(std::move(entry));
    if (!poll_.isActive()) poll_.start();
}

QList<quint64> TuneSlot::Discard() {
    QList<quint64> tags;
    for (const Entry& e : std::as_const(queue_))
        if (e.tag != 0) tags.append(e.tag);
    queue_.clear();
    poll_.stop();
    return tags;
}

bool TuneSlot::EndsInWaitingTune() const {
    return Merging() && !queue_.isEmpty() && queue_.last().kind == Kind::Tune && queue_.last().mergeable;
}

void TuneSlot::Poll() {
    if (queue_.isEmpty()) {
        poll_.stop();
        return;
    }
    if (!LineFree()) return;
    // Stopped before the writes, so that a command queued from write_ or onFlushed can start the
    // timer again.
    poll_.stop();
    // Everything that waited goes in one go, in its order: the port keeps it.
    const QList<Entry> due = std::exchange(queue_, {});
    for (const Entry& e : due) write_(e.command, e.tag);
    if (onFlushed) onFlushed();
}
