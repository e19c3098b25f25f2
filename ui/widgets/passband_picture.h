#pragma once

#include "controls/passband.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>

#include <optional>

class QPainter;

// The passband-shift picture: a grid with the receiver's passband drawn as a trapezoid and the
// shift printed in a corner. It keeps what was drawn last (a persistent picture) until the next
// DrawPBS, whatever repaints the widget meanwhile.
//
// Its coordinates are twips (1830 x 735 of them), as the geometry in controls/passband.h is; the
// widget is that size at the screen's twips per pixel, and the mouse signals give x in twips.
// It only draws and reports the mouse: what a drag or double-click does is the passband-shift
// handler's. The second press of a double-click is reported as doubleClicked() alone, not as a
// press.
class PassbandPicture : public QWidget {
    Q_OBJECT

public:
    explicit PassbandPicture(QWidget* parent = nullptr);

    void SetTwipsPerPixel(double x, double y);
    double TwipsPerPixelX() const { return twipsX_; }

    // The grid and text colour ("PBForecolor") and the passband's ("PBBWColor"). They apply
    // from the next DrawPBS on.
    void SetColors(const QColor& fore, const QColor& bandwidth);

    // Clears the picture and draws it with the passband centred at xTwips, for a filter
    // filterWidthHz wide, printing shiftHz x pbtSign.
    void DrawPBS(double xTwips, int shiftHz, int pbtSign, int filterWidthHz);
    // Prints the last value text once more, a little lower.
    void ReprintValue();

    const QPixmap& Picture() const { return picture_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void pressed(Qt::MouseButton button, double xTwips);
    void released(Qt::MouseButton button, double xTwips);
    void moved(double xTwips);
    void doubleClicked(double xTwips);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QPointF ToPixels(QPointF twips) const;
    double ToTwips(double xPixels) const { return xPixels * twipsX_; }
    void MakePicture();
    void Clear();
    void DrawText(QPainter& painter, const PassbandGeometry::Text& text);

    double twipsX_ = 15.0;
    double twipsY_ = 15.0;
    QColor fore_{0, 255, 0};
    QColor bandwidth_{255, 255, 0};
    QPixmap picture_;
    int lastShift_ = 0;
    int lastSign_ = 1;
    int lastWidth_ = 0;
    struct LastDrawing {
        double xTwips;
        int filterWidthHz;
    };
    std::optional<LastDrawing> lastDrawing_;
};
