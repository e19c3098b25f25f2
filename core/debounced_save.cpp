#include "core/debounced_save.h"

#include <utility>

DebouncedSave::DebouncedSave(Writer write, QObject* parent) : QObject(parent), write_(std::move(write)) {
    for (QTimer* t : {&quiet_, &limit_}) {
        t->setSingleShot(true);
        connect(t, &QTimer::timeout, this, &DebouncedSave::Write);
    }
    quiet_.setInterval(kQuietMs);
    limit_.setInterval(kLimitMs);
}

void DebouncedSave::Changed() {
    // The limit runs from the first change since the last try, saved or not: after a failed
    // write a burst that never pauses is still tried again.
    if (!limit_.isActive()) limit_.start();
    pending_ = true;
    quiet_.start();
}

void DebouncedSave::Write() {
    quiet_.stop();
    limit_.stop();
    if (!pending_) return;
    QString error;
    if (write_(&error)) {
        pending_ = false;
        failing_ = false;
        return;
    }
    // pending_ stays true, so Flush() reports false; onFailed is called again only after a write
    // has succeeded in between.
    if (!failing_ && onFailed) onFailed(error);
    failing_ = true;
}
