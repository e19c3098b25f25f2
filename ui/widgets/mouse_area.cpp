/*
 * Turns mouse events into signals, with tracking on so that moves arrive with no button held. A
 * click is a left press followed by a left release inside the widget.
 */
#include "ui/widgets/mouse_area.h"

#include <QMouseEvent>

MouseArea::MouseArea(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

void MouseArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) leftPressed_ = true;
    emit mousePressed(event->button(), event->position().toPoint());
}

void MouseArea::mouseReleaseEvent(QMouseEvent* event) {
    // Worked out before leftPressed_ is cleared below, and emitted after mouseReleased(), so
    // listeners see the release first.
    const bool click =
        event->button() == Qt::LeftButton && leftPressed_ && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) leftPressed_ = false;
    emit mouseReleased(event->button(), event->position().toPoint());
    if (click) emit clicked();
}

void MouseArea::mouseDoubleClickEvent(QMouseEvent* event) {
    // As with a button, the second press of a double-click is a press too.
    emit doubleClicked();
    mousePressEvent(event);
}

void MouseArea::mouseMoveEvent(QMouseEvent* event) { emit mouseMoved(event->position().toPoint()); }
