#pragma once

#include <QPixmap>
#include <QWidget>

#include "ui/widgets/wheel_notches.h"

// The slide-rule scale: one pixel per kHz around the tuned frequency, green ticks every 10 and
// 50 kHz, white labels every 100 kHz and a fixed red needle in the middle. It keeps the last
// drawing (a persistent picture); UpdateScale below the lowest frequency leaves it as it was.
//
// The widget is 6020 x 285 twips at the screen's twips per pixel; its coordinates are pixels.
// It reports presses with their x; what a press tunes to is the slide-rule handler's.
class SlideRule : public QWidget
{
    Q_OBJECT

public:
    explicit SlideRule(QWidget *parent = nullptr);

    void SetTwipsPerPixel(double x, double y);
    // SlideCenterX: the needle's x, the whole part of half the width.
    int CenterX() const;

    void UpdateScale(double curFreqMHz, double minFreqMHz, bool khz);

    const QPixmap &Picture() const { return picture_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static const QColor kTickColor;
    static const QColor kNeedleColor;

signals:
    void pressed(Qt::MouseButton button, double x);
    void mouseMoved(QPoint pos);
    void wheeled(int notches);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    WheelNotches wheel_;
    double twipsX_ = 15.0;
    double twipsY_ = 15.0;
    QPixmap picture_;
};
