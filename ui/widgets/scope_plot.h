#pragma once
// The band scope's plot: everything is drawn into an image the widget keeps, so that it stays
// until cleared or painted over, and painting shows that image. One image pixel per plot pixel
// (501 x 129), so sample i is on column i whatever the screen's scale.

#include "scope/scope_geometry.h"

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>

class ScopePlot : public QWidget {
    Q_OBJECT
public:
    struct Colors {
        QColor back = Qt::black;
        QColor grid = QColor(0xC0, 0xFF, 0xC0);
        QColor trace = Qt::white;
        QColor legend = Qt::white;
    };

    explicit ScopePlot(QWidget* parent = nullptr);

    void SetColors(const Colors& colors) { colors_ = colors; }
    const Colors& colors() const { return colors_; }
    const PlotGeometry& geometry() const { return geometry_; }
    const QImage& Image() const { return image_; }

    // The background repainted (all drawing gone), the grid and the range captions drawn.
    void DrawScale(const ScopeState& s, double curFreqMHz, bool khz);
    void DrawCaptions(const ScopeState& s, double curFreqMHz, bool khz);
    void ResetCursor();
    // One sample of the trace, as a line from the previous point or, solid, down to the baseline.
    void DrawPoint(int i, int16_t value, double smeterMax, bool solid);
    // The whole trace again from the samples' display values (after a gain change).
    void FillGraph(const SampleArray& samples, double smeterMax, bool solid);
    // Text on the plot's background, so that a text printed at the same place replaces it.
    void DrawText(const PlotText& text);

    // The pointer over the plot (its frequency tip) and a press on it, in plot pixels.
    std::function<void(double x)> onPointerMoved;
    std::function<void(double x)> onPressed;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    double PlotX(const QPointF& pos) const;

    PlotGeometry geometry_;
    Colors colors_;
    QImage image_;
    PlotPoint previous_;
};
