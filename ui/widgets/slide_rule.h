#pragma once

#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QWidget>

#include "ui/widgets/wheel_notches.h"

#include <array>
#include <cstdint>
#include <optional>

// The slide-rule scale: one pixel per kHz around the tuned frequency, green ticks every 10 and
// 50 kHz, white labels every 100 kHz and a fixed red needle in the middle. It keeps the last
// drawing (a persistent picture); UpdateScale below the lowest frequency leaves it as it was.
//
// The widget is 6020 x 285 twips at the screen's twips per pixel; its coordinates are pixels.
// It reports presses with their x; what a press tunes to is the slide-rule handler's.
class SlideRule : public QWidget {
    Q_OBJECT

public:
    explicit SlideRule(QWidget* parent = nullptr);

    void SetTwipsPerPixel(double x, double y);
    // SlideCenterX: the needle's x, the whole part of half the width.
    int CenterX() const;

    void UpdateScale(double curFreqMHz, double minFreqMHz, bool khz);

    const QPixmap& Picture() const { return picture_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static const QColor kTickColor;
    static const QColor kNeedleColor;

signals:
    void pressed(Qt::MouseButton button, double x);
    void mouseMoved(QPoint pos);
    void wheeled(int notches);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The label font at the present scale, and each label text drawn once in it with its width:
    // the labels change only every 100 kHz, the font with the screen's scale.
    struct LabelPicture {
        double width = 0;
        QPixmap picture;
    };
    void MakeLabelFont();
    const LabelPicture& LabelFor(const QString& text);

    void MakePictures();
    void MakeStrip();

    WheelNotches wheel_;
    double twipsX_ = 15.0;
    double twipsY_ = 15.0;
    QPixmap picture_;
    // The ticks on their black ground, a tick period wider than the picture and drawn at
    // kStripKHz: each new kHz copies a window of it instead of drawing some ninety lines.
    static constexpr int64_t kStripKHz = 1000;
    QPixmap strip_;
    int stripWidth_ = 0;  // in the widget's pixels
    // The screen pixels per pixel of the widget the pictures are drawn at.
    qreal ratio_ = 1;
    // The last scale asked for, to draw again at a new scale.
    struct Last {
        double curFreqMHz, minFreqMHz;
        bool khz;
    };
    std::optional<Last> last_;
    QRect needle_;
    // The label texts of the last 100 kHz drawn, with their unit.
    struct Texts {
        double scaleBase;
        bool khz;
        std::array<QString, 5> labels;
    };
    std::optional<Texts> texts_;
    QFont labelFont_;
    QHash<QString, LabelPicture> labels_;
    // What the picture shows now (whole kHz and unit): a step finer than a kHz draws the same
    // picture again, so it is not drawn at all.
    struct Shown {
        int64_t k;
        bool khz;
        bool operator==(const Shown&) const = default;
    };
    std::optional<Shown> shown_;
    int draws_ = 0;

public:
    // How often the picture has been drawn; lets tests see a repeat is skipped.
    int DrawCount() const { return draws_; }
};
