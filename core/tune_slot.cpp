#include "core/tune_slot.h"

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
    if (tune_.isEmpty()) {
        write_(command);
        return;
    }
    behind_.append(command);
}

void TuneSlot::Discard() {
    tune_.clear();
    behind_.clear();
    poll_.stop();
}

void TuneSlot::Poll() {
    if (tune_.isEmpty()) {
        poll_.stop();
        return;
    }
    if (!LineFree()) return;
    const QByteArray tune = std::exchange(tune_, {});
    const QByteArrayList behind = std::exchange(behind_, {});
    poll_.stop();
    write_(tune);
    for (const QByteArray& c : behind) write_(c);
}
