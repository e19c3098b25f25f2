/*
 * Builds the scope picture step by step in image_, and each paint event only copies that image to
 * the screen. DrawScale wipes it and lays down grid and captions; trace columns then go on top. A
 * line trace is chained through previous_, so a new sweep needs ResetCursor first, which DrawScale
 * doesn't do.
 */
#include "ui/widgets/scope_plot.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {
constexpr int kCaptionPointSize = 8;
}  // namespace

// previous_ is computed from geometry_, which works because the header declares geometry_ first.
ScopePlot::ScopePlot(QWidget* parent)
    : QWidget(parent), image_(kPlotWidth, kPlotHeight, QImage::Format_RGB32), previous_(TraceOrigin(geometry_)) {
    setFixedSize(kPlotWidth, kPlotHeight);
    setMouseTracking(true);
    image_.fill(colors_.back);
}

void ScopePlot::DrawScale(const ScopeState& s, double curFreqMHz, bool khz) {
    image_.fill(colors_.back);
    {
        // This painter must end before DrawCaptions, as DrawText opens its own on the same image
        // and an image takes one painter at a time.
        QPainter p(&image_);
        for (const GridLine& line : GridLines(geometry_)) {
            QPen pen(line.kind == GridLine::Centre ? QColor(Qt::red) : colors_.grid);
            pen.setWidth(line.width);
            p.setPen(pen);
            p.drawLine(QPointF(line.x1, line.y1), QPointF(line.x2, line.y2));
        }
    }
    DrawCaptions(s, curFreqMHz, khz);
}

void ScopePlot::DrawCaptions(const ScopeState& s, double curFreqMHz, bool khz) {
    for (const PlotText& t : RangeCaptions(geometry_, s, curFreqMHz, khz)) DrawText(t);
}

void ScopePlot::DrawText(const PlotText& text) {
    QPainter p(&image_);
    QFont font = p.font();
    font.setPointSize(kCaptionPointSize);
    p.setFont(font);
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(text.text);
    // Clears room for clearDigits zeros, so a shorter text wipes a longer one. With zeros 6 wide,
    // 5 digits and an 18 wide text, 30 pixels are cleared.
    const int clearWidth = std::max(textWidth, text.clearDigits * metrics.horizontalAdvance(u'0'));
    // A caption placed near the right edge is pulled in to be read whole rather than cut.
    const double x = std::max(0.0, std::min(text.x, double(image_.width() - clearWidth)));
    p.fillRect(QRectF(x, text.y, clearWidth, metrics.height()), colors_.back);
    const QRectF box(x, text.y, textWidth, metrics.height());
    p.setPen(colors_.legend);
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop, text.text);
    update();
}

void ScopePlot::ResetCursor() { previous_ = TraceOrigin(geometry_); }

void ScopePlot::DrawPoint(int i, int16_t value, double smeterMax, bool solid) {
    const PlotPoint point{SampleX(geometry_, i), SampleY(geometry_, value, smeterMax)};
    QPainter p(&image_);
    p.setPen(QPen(colors_.trace, 1));
    // A solid column stands alone and leaves previous_ untouched.
    if (solid) {
        p.drawLine(QPointF(point.x, point.y), QPointF(point.x, geometry_.Baseline()));
    } else {
        p.drawLine(QPointF(point.x, point.y), QPointF(previous_.x, previous_.y));
        previous_ = point;
    }
    update();
}

void ScopePlot::FillGraph(const SampleArray& samples, double smeterMax, bool solid) {
    ResetCursor();
    // Samples count from 1, so the array must reach index kScopeSamples. Nothing is erased first:
    // an old trace stays wherever the new one doesn't cover it.
    for (int i = 1; i <= kScopeSamples; ++i) DrawPoint(i, samples[i].Display, smeterMax, solid);
}

void ScopePlot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(rect(), image_);
}

double ScopePlot::PlotX(const QPointF& pos) const { return pos.x() * image_.width() / std::max(1, width()); }

void ScopePlot::mouseMoveEvent(QMouseEvent* event) {
    if (onPointerMoved) onPointerMoved(PlotX(event->position()));
}

void ScopePlot::mousePressEvent(QMouseEvent* event) {
    if (onPressed) onPressed(PlotX(event->position()));
}
