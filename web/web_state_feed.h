#pragma once
// The page's state as it changes: the feed hears every change through the receiver's notifier,
// gathers what comes within a frame into one look, and hands on the state text only when it
// differs from the one handed on last. Nothing polls the state.

#include "core/radio_notifier.h"
#include "web/web_control.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

class WebStateFeed : public QObject {
    Q_OBJECT
public:
    // A held knob retunes fifteen times a second and a reading comes four times: one text a
    // frame at most is all a page can show.
    static constexpr int kFrameMs = 16;

    WebStateFeed(const WebControl& control, const RadioNotifier& notifier, QObject* parent = nullptr);

    // Something the page shows changed outside the receiver (the station line follows the
    // frequency list and the clock as well).
    void Changed();
    // The text handed on last.
    const QByteArray& State() const { return sent_; }
    QTimer& FrameTimer() { return frame_; }

signals:
    void stateChanged(const QByteArray& state);

private:
    void Look();

    const WebControl& control_;
    QTimer frame_;
    QByteArray sent_;
};
