/*
 * Ties the band scope to the Radio and to a Qt timer; answers are matched by request number before
 * they reach onReading.
 */
#include "scope/radio_scope_receiver.h"

QtScopeTimer::QtScopeTimer() {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (onTimeout) onTimeout();
    });
}

void QtScopeTimer::Start(int ms) { timer_.start(ms); }
void QtScopeTimer::Stop() { timer_.stop(); }

RadioScopeReceiver::RadioScopeReceiver(Radio& radio, SerialPort&) : radio_(radio) {
    answers_ = QObject::connect(&radio_.Notifier(), &RadioNotifier::readingAnswered,
                                [this](quint64 request, Asker, int reading, double) {
                                    if (request == 0 || request != asked_) return;
                                    // Cleared before the callback, which may send the next
                                    // request; clearing afterwards would wipe out that request's
                                    // number.
                                    asked_ = 0;
                                    if (onReading) onReading(reading);
                                });
}

// The connection has no context object to end it, and its lambda uses this object.
RadioScopeReceiver::~RadioScopeReceiver() { QObject::disconnect(answers_); }

void RadioScopeReceiver::DiscardBuffers() {
    radio_.Link().DiscardOutput();
    DiscardInput();
}

void RadioScopeReceiver::DiscardInput() { radio_.Link().DiscardInput(); }
