/*
 * Draws a bevelled button and turns mouse and keyboard input into one set of signals. Each mouse
 * handler first emits its own signal, then either handles the event here or passes it to
 * QPushButton. leftDown_, rightDown_ and keyDown_ record which input pushed the button in, so that
 * only the matching release lifts it. A slot may delete the button, so a QPointer is checked after
 * an emit wherever members are still needed.
 */
#include "ui/widgets/panel_button.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

PanelButton::PanelButton(QWidget* parent) : PanelButton(QString(), parent) {}

PanelButton::PanelButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setFocusPolicy(Qt::TabFocus);
    // Without tracking, Qt sends moves only while a button is held, and mouseMoved would stay
    // silent on a plain hover.
    setMouseTracking(true);
    // Qt then skips erasing the background, so paintEvent has to cover the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PanelButton::SetTextColor(const QColor& color) {
    if (color == textColor_) return;
    textColor_ = color;
    update();
}

void PanelButton::SetBackColor(const QColor& color) {
    if (color == backColor_) return;
    backColor_ = color;
    update();
}

void PanelButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = rect();
    // A checked button looks pushed in even when nothing holds it.
    const bool sunken = isDown() || isChecked();
    // A held button is shaded a little, so the push reads at a glance.
    painter.fillRect(area, sunken ? backColor_.darker(112) : backColor_);

    const QColor light = backColor_.lighter(160);
    const QColor shadow = backColor_.darker(170);
    const QColor dark = backColor_.darker(400);
    // Two-pixel bevel: light on the top and left, shadow on the bottom and
    // right; swapped while the button is held down.
    const QColor topLeftOuter = sunken ? dark : light;
    const QColor bottomRightOuter = sunken ? light : dark;
    const QColor topLeftInner = sunken ? shadow : backColor_.lighter(120);
    const QColor bottomRightInner = sunken ? backColor_ : shadow;
    // The bottom and right lines come second, so they own the two corners they share with the top
    // and left lines.
    auto bevel = [&](const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    };
    bevel(area, topLeftOuter, bottomRightOuter);
    bevel(area.adjusted(1, 1, -1, -1), topLeftInner, bottomRightInner);

    // Pushed-in contents move down and right, as on a real panel.
    const QRect inside = area.adjusted(3, 3, -3, -3).translated(sunken ? QPoint(1, 1) : QPoint());
    QRect textArea = inside;
    if (!icon().isNull()) {
        const QSize iconPx = iconSize().boundedTo(inside.size());
        const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        const QPixmap pixmap = icon().pixmap(iconPx, devicePixelRatioF(), mode);
        // The 4 is the gap between icon and text, counted here so that the pair is centred as one
        // block: 60 pixels inside, a 16-pixel icon and 20 of text leave 10 on either side.
        const int textWidth = text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text()) + 4;
        const int left = inside.left() + (inside.width() - iconPx.width() - textWidth) / 2;
        painter.drawPixmap(QPoint(left, inside.top() + (inside.height() - iconPx.height()) / 2), pixmap);
        textArea.setLeft(left + iconPx.width() + 4);
    }
    if (!text().isEmpty()) {
        const int flags = Qt::TextShowMnemonic |
                          (icon().isNull() ? Qt::AlignCenter | Qt::TextWordWrap : Qt::AlignLeft | Qt::AlignVCenter);
        if (isEnabled()) {
            painter.setPen(textColor_);
            painter.drawText(textArea, flags, text());
        } else {
            // Etched grey text, the usual look of a disabled panel button.
            painter.setPen(light);
            // The light copy goes first, one pixel down and right, so that the shadow text on top
            // leaves only its rim showing.
            painter.drawText(textArea.translated(1, 1), flags, text());
            painter.setPen(shadow);
            painter.drawText(textArea, flags, text());
        }
    }

    if (hasFocus()) {
        painter.setPen(QPen(textColor_, 1, Qt::DotLine));
        // drawRect with a one-pixel pen covers one pixel more than the width and height, so -5 on
        // the far sides matches 4 on the near ones.
        painter.drawRect(area.adjusted(4, 4, -5, -5));
    }
}

void PanelButton::mousePressEvent(QMouseEvent* event) {
    QPointer<PanelButton> alive(this);
    emit mousePressed(event->button(), event->position().toPoint());
    if (!alive) return;
    if (event->button() == Qt::RightButton) {
        // Leave a left-button press in charge of the down state.
        if (!isDown()) {
            // Set only when this press pushed the button in, so a right release cannot lift a left
            // press.
            rightDown_ = true;
            setDown(true);
        }
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton && PlainPush()) {
        if (!hitButton(event->position().toPoint())) {
            event->ignore();
            return;
        }
        leftDown_ = true;
        // The left press takes over the pushed look, and a right release after it must not end it.
        rightDown_ = false;
        setDown(true);
        // A slot may delete the button here; what follows touches only the event.
        emit pressed();
        event->accept();
        return;
    }
    QPushButton::mousePressEvent(event);
}

void PanelButton::mouseReleaseEvent(QMouseEvent* event) {
    QPointer<PanelButton> alive(this);
    emit mouseReleased(event->button(), event->position().toPoint());
    if (!alive) return;
    if (event->button() == Qt::RightButton) {
        if (rightDown_) {
            rightDown_ = false;
            setDown(false);
        }
        event->accept();
        return;
    }
    // The base class never saw a press taken here, so its release must not reach it either.
    if (event->button() == Qt::LeftButton && leftDown_) {
        leftDown_ = false;
        if (!isDown() || !hitButton(event->position().toPoint())) {
            // Let go off the button (or after something else took the push back): no click.
            setDown(false);
            event->ignore();
            return;
        }
        // Lifted before the signals, so that slots already find the button up.
        setDown(false);
        emit released();
        if (alive) emit clicked(isChecked());
        event->accept();
        return;
    }
    QPushButton::mouseReleaseEvent(event);
}

// Qt sends a double-click in place of the second press; handing it on as a press lets the release
// that follows make a second click.
void PanelButton::mouseDoubleClickEvent(QMouseEvent* event) {
    QPointer<PanelButton> alive(this);
    emit doubleClicked();
    if (alive) mousePressEvent(event);
}

void PanelButton::mouseMoveEvent(QMouseEvent* event) {
    QPointer<PanelButton> alive(this);
    emit mouseMoved(event->position().toPoint());
    if (!alive) return;
    if (leftDown_) {
        // Sliding off the held button lifts it, sliding back pushes it again, as in any button.
        if ((event->buttons() & Qt::LeftButton) && hitButton(event->position().toPoint()) != isDown()) {
            // Acts only when the pointer crosses the edge, so pressed() and released() come once
            // per crossing and not with every move.
            setDown(!isDown());
            if (isDown())
                emit pressed();
            else
                emit released();
        }
        event->accept();
        return;
    }
    QPushButton::mouseMoveEvent(event);
}

// Toggling, repeating and opening a menu are left to the base class.
bool PanelButton::PlainPush() const { return !isCheckable() && !autoRepeat() && !menu(); }

bool PanelButton::ActivationKey(int key) {
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select;
}

void PanelButton::keyPressEvent(QKeyEvent* event) {
    // Shift does not stop the key from working the button; Ctrl and Alt do.
    if (!ActivationKey(event->key()) || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QPushButton::keyPressEvent(event);
        return;
    }
    event->accept();
    // Repeats are accepted before they are dropped, so they do not travel on to the parent. A key
    // is also ignored while the left button holds the push.
    if (event->isAutoRepeat() || keyDown_ || leftDown_) return;
    QPointer<PanelButton> alive(this);
    keyDown_ = true;
    setDown(true);
    emit pressed();
    // A key has no position, so the middle of the button stands in for one.
    if (alive) emit mousePressed(Qt::LeftButton, rect().center());
}

void PanelButton::keyReleaseEvent(QKeyEvent* event) {
    // Modifiers are not looked at here: Ctrl pressed while the key is held must not keep the press
    // from ending.
    if (!ActivationKey(event->key())) {
        QPushButton::keyReleaseEvent(event);
        return;
    }
    event->accept();
    if (!event->isAutoRepeat()) EndKeyPress(true);
}

void PanelButton::focusOutEvent(QFocusEvent* event) {
    // The key's release will go to another widget, so the press ends now, without a click;
    // otherwise the button would stay down.
    EndKeyPress(false);
    QPushButton::focusOutEvent(event);
}

void PanelButton::EndKeyPress(bool click) {
    if (!keyDown_) return;
    // Cleared before any signal: a slot that moves the focus away comes back here through
    // focusOutEvent and must find nothing left to end.
    keyDown_ = false;
    QPointer<PanelButton> alive(this);
    setDown(false);
    emit mouseReleased(Qt::LeftButton, rect().center());
    if (!alive) return;
    emit released();
    if (alive && click) emit clicked(isChecked());
}
