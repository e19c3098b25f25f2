#include "scope/radio_scope_receiver.h"

namespace {
// Readings are never negative: the link leaves this in place when a chunk held no reply.
constexpr int32_t kNoReading = -1;
}  // namespace

QtScopeTimer::QtScopeTimer() {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (onTimeout) onTimeout();
    });
}

void QtScopeTimer::Start(int ms) { timer_.start(ms); }
void QtScopeTimer::Stop() { timer_.stop(); }

RadioScopeReceiver::RadioScopeReceiver(Radio& radio, SerialPort& port)
    : radio_(radio), port_(port), chained_(port.onReceived) {
    port_.onReceived = [this](const QByteArray& chunk) { Received(chunk); };
}

RadioScopeReceiver::~RadioScopeReceiver() { port_.onReceived = chained_; }

void RadioScopeReceiver::Received(const QByteArray& chunk) {
    auto& link = radio_.ctx().link;
    // The link says whether a chunk held a reply only by writing the reading; a 0 reading is
    // as much a reply as any other, so "no reply" is told by a value no reply can have.
    const int32_t before = link.ScopeReading;
    link.ScopeReading = kNoReading;
    if (chained_) chained_(chunk);
    const int32_t reading = link.ScopeReading;
    if (reading == kNoReading) {
        link.ScopeReading = before;
        return;
    }
    if (onReading) onReading(reading);
}

void RadioScopeReceiver::DiscardBuffers() {
    port_.DiscardOutput();
    DiscardInput();
}

void RadioScopeReceiver::DiscardInput() {
    auto& link = radio_.ctx().link;
    link.RxRemainder.clear();
    link.RxBuffer.clear();
}
