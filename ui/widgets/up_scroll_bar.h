#pragma once
// A vertical scroll bar that counts upwards, as a spin box does: the highest value at the top,
// and the up arrow, a click above the handle, Up, PgUp and the wheel turned away all increase
// it. QScrollBar's inverted appearance moves only the handle; its arrows still subtract.

#include <QScrollBar>
#include <QWheelEvent>

class UpScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit UpScrollBar(QWidget* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* event) override;
};
