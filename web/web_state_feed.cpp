/*
 * Turns bursts of change signals into at most one state text a frame. A signal or a direct call of
 * Changed starts the single-shot timer, its timeout runs Look, and Look emits the text only if it
 * differs from sent_. The control object is held by reference and must outlive the feed.
 */
#include "web/web_state_feed.h"

WebStateFeed::WebStateFeed(const WebControl& control, const RadioNotifier& notifier, QObject* parent)
    : QObject(parent), control_(control) {
    frame_.setSingleShot(true);
    frame_.setInterval(kFrameMs);
    connect(&frame_, &QTimer::timeout, this, &WebStateFeed::Look);
    auto changed = [this] { Changed(); };
    // Everything the state text is made of.
    connect(&notifier, &RadioNotifier::frequencyChanged, this, changed);
    connect(&notifier, &RadioNotifier::frequencyShown, this, changed);
    connect(&notifier, &RadioNotifier::modeChanged, this, changed);
    connect(&notifier, &RadioNotifier::filterChanged, this, changed);
    connect(&notifier, &RadioNotifier::agcChanged, this, changed);
    connect(&notifier, &RadioNotifier::stepChanged, this, changed);
    connect(&notifier, &RadioNotifier::levelsChanged, this, changed);
    connect(&notifier, &RadioNotifier::squelchChanged, this, changed);
    connect(&notifier, &RadioNotifier::squelchOpenChanged, this, changed);
    connect(&notifier, &RadioNotifier::readingArrived, this, changed);
    connect(&notifier, &RadioNotifier::bandChanged, this, changed);
    connect(&notifier, &RadioNotifier::linkChanged, this, changed);
    connect(&notifier, &RadioNotifier::presenceChanged, this, changed);
}

// A running timer is not restarted, since a steady stream of changes would then keep putting the
// look off.
void WebStateFeed::Changed() {
    // The first change of a frame starts it; those after it wait for the same look.
    if (!frame_.isActive()) frame_.start();
}

void WebStateFeed::Look() {
    QByteArray state = control_.StateJson();
    if (state == sent_) return;
    // Stored before the signal goes out, so State() already gives the new text to its handlers.
    sent_ = std::move(state);
    emit stateChanged(sent_);
}
