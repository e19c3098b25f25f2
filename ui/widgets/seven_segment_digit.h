#pragma once

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QPolygonF>
#include <QRectF>
#include <QWidget>

#include "ui/widgets/wheel_notches.h"

#include <array>

// Segment geometry and encoding, kept apart from the widget so it can be checked
// without painting. Bit 0 is segment a (top), then b (upper right), c (lower
// right), d (bottom), e (lower left), f (upper left), g (middle); bit 7 is the
// decimal point when a raw mask is shown.
namespace SevenSegment {

constexpr int kSegmentCount = 7;
constexpr quint8 kDecimalPointBit = 0x80;

// Standard encoding of 0 to 9; anything else lights nothing.
quint8 MaskForDigit(int digit);

// What a digit shows: its value as a digit, or the low seven bits of a raw
// mask.
quint8 SegmentsShown(int value, bool valueIsMask);

// The seven segment outlines (index 0 = a ... 6 = g) of a slanted digit fitted
// into rect, leaving room on the right for the decimal point. Empty polygons
// for a rect too small to draw in.
std::array<QPolygonF, kSegmentCount> SegmentPolygons(const QRectF& rect);

// The decimal point's square, right of the digit's foot; empty when rect is
// too small.
QRectF DecimalPointRect(const QRectF& rect);

}  // namespace SevenSegment

// One digit of the frequency display. It paints itself entirely (back colour,
// unlit segments in the unlit colour, lit segments in the lit colour), scales
// to whatever size it is given, and only asks for a repaint when what it shows
// changes. Hiding it is plain QWidget::setVisible.
class SevenSegmentDigit : public QWidget {
    Q_OBJECT

public:
    explicit SevenSegmentDigit(QWidget* parent = nullptr);

    // A digit 0 to 9 (other values show all segments unlit), or, after
    // SetValueIsMask(true), a segment mask (bits as in SevenSegment; bit 7 lights
    // the decimal point as well).
    void SetValue(int value);
    int Value() const { return value_; }
    void SetValueIsMask(bool isMask);
    void SetShowDecimal(bool show);
    bool ShowDecimal() const { return showDecimal_; }

    void SetLEDColorOn(const QColor& color);
    QColor LEDColorOn() const { return colorOn_; }
    void SetLEDColorOff(const QColor& color);
    QColor LEDColorOff() const { return colorOff_; }
    void SetBackColor(const QColor& color);
    QColor BackColor() const { return backColor_; }

    // The segments lit right now (bits 0..6) and whether the point is lit;
    // lets a window's tests read the display without grabbing pixels.
    quint8 LitSegments() const;
    bool DecimalLit() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void mousePressed(Qt::MouseButton button, QPoint pos);
    void mouseReleased(Qt::MouseButton button, QPoint pos);
    void mouseMoved(QPoint pos);
    void wheeled(int notches);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    WheelNotches wheel_;
    // Applies a change and repaints only if the lit pattern differs afterwards.
    template <typename Change>
    void ChangeShown(Change change);

    // The face for what is lit now, drawn once for each pattern shown at this size and in these
    // colours: a held knob changes a digit many times a second among a few patterns.
    const QPixmap& Face();

    int value_ = 0;
    bool valueIsMask_ = false;
    bool showDecimal_ = false;
    QColor colorOn_{255, 48, 24};
    QColor colorOff_{52, 12, 8};
    QColor backColor_{Qt::black};
    struct FaceKey {
        QSize size;
        qreal pixelRatio = 0;
        bool operator==(const FaceKey&) const = default;
    };
    FaceKey faceKey_;
    // Lit segments in the low bits, the decimal point in bit 7.
    QHash<quint8, QPixmap> faces_;
};
