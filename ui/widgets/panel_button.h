#pragma once

#include <QColor>
#include <QPushButton>

// A raised 3-D push button with its own text and back colour, painted the same
// under every style (the selected mode, AGC and filter buttons are told apart
// only by their red text, so the colour must show whatever the style).
//
// It reports presses and releases of any mouse button with the position (the
// tuning buttons act on the right button too, and some buttons act on where
// they were pressed); a right press shows the button pushed in but never emits
// clicked(). The left button behaves exactly as in QPushButton, so clicked()
// follows mouseReleased(). A double-click emits doubleClicked() and still counts
// as a second press, so two quick clicks remain two clicks.
//
// Tab reaches every button (Qt::TabFocus), but a mouse click does not move the
// focus onto it, so keys typed after a click still go to the window. A focused
// button pressed with Space, Enter or Return acts as a left click in full: the
// press, the release and clicked(), so the buttons that act on the press (the
// tuning buttons repeat while held) work from the keyboard too. A held key is
// one press: its auto-repeats are ignored.
class PanelButton : public QPushButton {
    Q_OBJECT

public:
    explicit PanelButton(QWidget* parent = nullptr);
    explicit PanelButton(const QString& text, QWidget* parent = nullptr);

    void SetTextColor(const QColor& color);
    QColor TextColor() const { return textColor_; }
    void SetBackColor(const QColor& color);
    QColor BackColor() const { return backColor_; }

signals:
    void mousePressed(Qt::MouseButton button, QPoint pos);
    void mouseReleased(Qt::MouseButton button, QPoint pos);
    void doubleClicked();
    void mouseMoved(QPoint pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    static bool ActivationKey(int key);
    // The release of a keyboard press (also when the focus leaves while the key is down).
    void EndKeyPress(bool click);
    // A plain push button (not checkable, no auto-repeat, no menu) takes the left button
    // itself: the base class repaints the button at once, flushing it to the screen, at the
    // press and again before clicked(), two trips to the display before the operator's action
    // runs. Here clicked() comes first and the pushed look follows on the next paint.
    bool PlainPush() const;

    QColor textColor_{Qt::black};
    QColor backColor_{0xC0, 0xC0, 0xC0};
    bool rightDown_ = false;
    bool leftDown_ = false;
    bool keyDown_ = false;
};
