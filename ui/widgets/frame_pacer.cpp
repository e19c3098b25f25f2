/*
 * Gathers repaint requests behind one single-shot timer. A request is served at once if the last
 * frame is old enough; otherwise its widget joins waiting_ once, and Frame() updates the whole
 * list when the timer ends or FrameNow() cuts it short.
 */
#include "ui/widgets/frame_pacer.h"

#include <QCoreApplication>

#include <algorithm>

FramePacer::FramePacer(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &FramePacer::Frame);
}

FramePacer& FramePacer::Instance() {
    static QPointer<FramePacer> instance;
    if (!instance) instance = new FramePacer(QCoreApplication::instance());
    return *instance;
}

void FramePacer::Update(QWidget* widget) {
    if (QCoreApplication::instance() == nullptr) {
        widget->update();
        return;
    }
    Instance().Request(widget);
}

void FramePacer::Request(QWidget* widget) {
    if (timer_.isActive()) {
        if (std::none_of(waiting_.begin(), waiting_.end(),
                         [widget](const QPointer<QWidget>& w) { return w == widget; }))
            waiting_.emplace_back(widget);
        return;
    }
    // Before the first frame a full frame counts as passed. After that, 62 ms or more repaints
    // now, while 20 ms waits another 47.
    const qint64 since = lastFrame_.isValid() ? lastFrame_.elapsed() : kFrameMs;
    if (since >= kFrameMs - kEarlyMs) {
        lastFrame_.start();
        widget->update();
        return;
    }
    waiting_.emplace_back(widget);
    timer_.start(static_cast<int>(kFrameMs - since));
}

void FramePacer::FrameNow() {
    if (!timer_.isActive()) return;
    timer_.stop();
    Frame();
}

void FramePacer::Frame() {
    lastFrame_.start();
    // The update()s only mark the widgets: the window paints them all in one pass.
    std::vector<QPointer<QWidget>> due;
    // Swapping leaves waiting_ empty for the next frame's requests.
    due.swap(waiting_);
    for (const QPointer<QWidget>& w : due)
        if (w) w->update();
}
