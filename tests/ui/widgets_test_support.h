#pragma once

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QWidget>
#include <QtTest/QTest>

#include "ui/widgets/frame_pacer.h"

// Mouse events built by hand: QTest cannot send a move with no button held
// (it moves the real cursor instead) and folds a double-click into one event.
inline void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint pos,
                      Qt::MouseButtons held = Qt::NoButton) {
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Counts the paint events a widget receives, to check that it repaints only
// when what it shows changed.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) : widget_(widget) {
        widget->show();
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(widget);
        WaitForFrame();
        QCoreApplication::processEvents();
        widget->installEventFilter(this);
    }

    // Paints caused by whatever was done since the last call, those held for the next frame
    // included.
    int Flush() {
        WaitForFrame();
        QCoreApplication::processEvents();
        const int paints = count_;
        count_ = 0;
        return paints;
    }
    // Paints so far, without running the event loop.
    int Count() const { return count_; }

    // Repaints held for the next frame (of this widget or any other) are made.
    static void WaitForFrame() {
        [[maybe_unused]] const bool framed = QTest::qWaitFor([] { return !FramePacer::Instance().Waiting(); }, 5000);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::Paint) ++count_;
        return false;
    }

private:
    QWidget* widget_;
    int count_ = 0;
};
