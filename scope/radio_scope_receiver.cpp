/*
 * Connects a band-scope sweep to the radio's link and to Qt's event loop. Notifier signals become
 * two callbacks, which Attach points at the sweep: onReading for the answer matching asked_,
 * onLost for a vanished or restarted receiver. Until Attach runs both are empty and signals are
 * dropped.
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

RadioScopeReceiver::RadioScopeReceiver(Radio& radio) : radio_(radio) {
    answers_ = QObject::connect(&radio_.Notifier(), &RadioNotifier::readingAnswered,
                                [this](quint64 request, Asker, int reading, double) {
                                    if (request == 0 || request != asked_) return;
                                    // Cleared before the callback, because onReading can start the
                                    // next step, whose RequestReading stores a new id here;
                                    // clearing afterwards would lose it.
                                    asked_ = 0;
                                    if (onReading) onReading(reading);
                                });
    presence_ = QObject::connect(&radio_.Notifier(), &RadioNotifier::presenceChanged, [this](Presence p) {
        if (p != Presence::Answering && onLost) onLost(QStringLiteral("Stopped: ") + PresenceProblem(p).toLower());
    });
    // A restarted receiver is given the state the display shows: the restored one, not a step's.
    announced_ = QObject::connect(&radio_.Notifier(), &RadioNotifier::receiverAnnounced, [this] {
        if (onLost) onLost(QStringLiteral("Stopped: the receiver restarted"));
    });
}

void RadioScopeReceiver::Attach(ScopeSweep& sweep) {
    onReading = [&sweep](int32_t v) { sweep.OnReading(v); };
    onLost = [&sweep](const QString& why) { sweep.StopBecause(why); };
}

RadioScopeReceiver::~RadioScopeReceiver() {
    // These connections have no context object, so Qt would keep calling lambdas holding a dead
    // this.
    for (const auto& c : {answers_, presence_, announced_}) QObject::disconnect(c);
}

void RadioScopeReceiver::DiscardBuffers() {
    radio_.Link().DiscardOutput();
    DiscardInput();
}

void RadioScopeReceiver::DiscardInput() { radio_.Link().DiscardInput(); }
