#include "core/tune_slot.h"

#include "core/commands.h"

namespace {
int OutputIndex(const QByteArray& level) { return level[0] == char(Commands::Output::Speaker) ? 0 : 1; }
}  // namespace

TuneSlot::TuneSlot(std::function<void(const QByteArray&)> write, std::function<qint64()> backlog, QObject* parent)
    : QObject(parent), write_(std::move(write)), backlog_(std::move(backlog)) {
    poll_.setInterval(kPollMs);
    poll_.setTimerType(Qt::PreciseTimer);
    connect(&poll_, &QTimer::timeout, this, &TuneSlot::Poll);
}

void TuneSlot::SendTune(const QByteArray& command) {
    if (tune_.isEmpty() && LineFree()) {
        write_(command);
        return;
    }
    tune_ = command;
    if (!poll_.isActive()) poll_.start();
}

void TuneSlot::SendOther(const QByteArray& command) {
    if (Commands::IsLevel(command)) levels_[OutputIndex(command)].clear();
    if (tune_.isEmpty()) {
        write_(command);
        return;
    }
    behind_.append(command);
}

void TuneSlot::SendTurnedLevel(const QByteArray& command) {
    if (!Commands::IsLevel(command)) return;
    QByteArray& waiting = levels_[OutputIndex(command)];
    if (tune_.isEmpty() && waiting.isEmpty() && LineFree()) {
        write_(command);
        return;
    }
    waiting = command;
    if (!poll_.isActive()) poll_.start();
}

void TuneSlot::Discard() {
    tune_.clear();
    behind_.clear();
    levels_ = {};
    poll_.stop();
}

void TuneSlot::Poll() {
    if (!Holding()) {
        poll_.stop();
        return;
    }
    if (!LineFree()) return;
    const QByteArray tune = std::exchange(tune_, {});
    const QByteArrayList behind = std::exchange(behind_, {});
    const std::array<QByteArray, 2> levels = std::exchange(levels_, {});
    poll_.stop();
    if (!tune.isEmpty()) write_(tune);
    for (const QByteArray& c : behind) write_(c);
    for (const QByteArray& c : levels)
        if (!c.isEmpty()) write_(c);
}
