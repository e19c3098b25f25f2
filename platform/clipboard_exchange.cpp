/*
 * Turns clipboard changes into requests and puts replies back. A change signal only marks the
 * content as new and restarts a clock; the caller's repeated Poll() does the reading once that
 * clock has run long enough, and Clear() and its timer then work on the text Poll() remembered.
 */
#include "platform/clipboard_exchange.h"

#include <QClipboard>
#include <QGuiApplication>

ClipboardExchange::ClipboardExchange(QClipboard* clipboard, QObject* parent)
    : QObject(parent), clipboard_(clipboard ? clipboard : QGuiApplication::clipboard()) {
    connect(clipboard_, &QClipboard::dataChanged, this, [this] {
        changed_ = true;
        sinceChange_.start();
    });
    clearCheck_.setSingleShot(true);
    clearCheck_.setInterval(kClearCheckMs);
    connect(&clearCheck_, &QTimer::timeout, this, [this] {
        // Our own content (an answer since) or another text: the request is gone.
        if (clipboard_->ownsClipboard() || clearTriesLeft_ <= 0) return;
        if (clipboard_->text() != lastRead_ || lastRead_.isEmpty()) return;
        --clearTriesLeft_;
        clipboard_->clear();
        clearCheck_.start();
    });
}

ClipboardRequest ClipboardExchange::Poll(const ClipboardRules& rules) {
    // The clock is not valid before the first change signal, so the content found at start-up is
    // read without waiting.
    if (!changed_ || (sinceChange_.isValid() && !sinceChange_.hasExpired(settleMs_))) return {};
    changed_ = false;
    // What we put there ourselves is never addressed to us; reading it would be a wasted round.
    if (clipboard_->ownsClipboard()) return {};
    lastRead_ = clipboard_->text();
    const ClipboardRequest request = ReadClipboardMessage(lastRead_, rules);
    if (request.kind == ClipboardRequest::Kind::Refused) Clear();
    return request;
}

void ClipboardExchange::Answer(const QString& vfoString) { Send(StateAnswer(vfoString)); }

void ClipboardExchange::Send(const QString& message) {
    clearCheck_.stop();
    clipboard_->setText(message);
}

void ClipboardExchange::Clear() {
    if (changed_) return;
    clipboard_->clear();
    // The clear just done is not counted: the timer may add five more.
    clearTriesLeft_ = kClearTries;
    clearCheck_.start();
}
