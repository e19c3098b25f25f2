#include "platform/clipboard_exchange.h"

#include <QClipboard>
#include <QGuiApplication>

ClipboardExchange::ClipboardExchange(QClipboard* clipboard, QObject* parent)
    : QObject(parent), clipboard_(clipboard ? clipboard : QGuiApplication::clipboard()) {
    connect(clipboard_, &QClipboard::dataChanged, this, [this] { changed_ = true; });
}

ClipboardRequest ClipboardExchange::Poll(const ClipboardRules& rules) {
    if (!changed_) return {};
    changed_ = false;
    // What we put there ourselves is never addressed to us; reading it would be a wasted round.
    if (clipboard_->ownsClipboard()) return {};
    ++reads_;
    const ClipboardRequest request = ReadClipboardMessage(clipboard_->text(), rules);
    if (request.kind == ClipboardRequest::Kind::Refused) Clear();
    return request;
}

void ClipboardExchange::Answer(const QString& vfoString) { Send(StateAnswer(vfoString)); }

void ClipboardExchange::Send(const QString& message) { clipboard_->setText(message); }

void ClipboardExchange::Clear() { clipboard_->clear(); }
