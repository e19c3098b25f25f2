#pragma once
// A widget that reports what the mouse does on it, as the panel's frames and display do:
// every press and release with its button, a left click, a double-click and every move
// (the window sets tool tips on moves).

#include <QWidget>

class MouseArea : public QWidget {
    Q_OBJECT

public:
    explicit MouseArea(QWidget* parent = nullptr);

signals:
    void mousePressed(Qt::MouseButton button, QPoint pos);
    void mouseReleased(Qt::MouseButton button, QPoint pos);
    void clicked();
    void doubleClicked();
    void mouseMoved(QPoint pos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool leftPressed_ = false;
};
