/*
 * Draws two views of a band sweep: a see-through layer of station marks over the plot, and a
 * waterfall of past passes. Show stores the stations with their range, and both painting and hit
 * testing go through ColumnOf, so a press is matched against the same columns the marks are drawn
 * at. The waterfall works the other way round: Draw renders the history into a kept image, and its
 * paint event only copies that image to the screen.
 */
#include "ui/widgets/scope_names.h"

#include "ui/widgets/colour_ramp.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
const QColor kMark(255, 160, 0);
const QColor kStamp(255, 255, 255);
constexpr int kTick = 6;
constexpr int kLabelPixels = 9;
}  // namespace

// ---- Station marks ----

ScopeStationMarks::ScopeStationMarks(QWidget* plot) : QWidget(plot) {
    setGeometry(plot->rect());
    setAttribute(Qt::WA_NoSystemBackground);
    // Without tracking, moves would arrive only while a button is held; with it, mouseMoveEvent
    // can pass every move on to the plot beneath.
    setMouseTracking(true);
}

void ScopeStationMarks::Show(std::vector<ScopeStation> stations, double startMHz, double stepMHz) {
    stations_ = std::move(stations);
    startMHz_ = startMHz;
    stepMHz_ = stepMHz;
    update();
}

std::optional<double> ScopeStationMarks::ColumnOf(double freqMHz) const {
    if (stepMHz_ <= 0) return std::nullopt;
    // At a width of kPlotWidth one step is one column: start 100, step 0.01 and 100.25 MHz give x
    // = 25. Other widths scale in proportion.
    const double x = (freqMHz - startMHz_) / stepMHz_ * width() / static_cast<double>(kPlotWidth);
    if (x < -0.5 || x > width() - 0.5) return std::nullopt;
    return x;
}

void ScopeStationMarks::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QFont font = p.font();
    font.setPixelSize(kLabelPixels);
    p.setFont(font);
    const QFontMetrics metrics(font);
    // Each name on the first row where it clears the names already there.
    std::array<int, kLabelRows> rowEnd;
    // Lefts are clamped to 0 or more, so -1000 leaves every row free at first.
    rowEnd.fill(-1000);
    for (const ScopeStation& st : stations_) {
        const std::optional<double> x = ColumnOf(st.freqMHz);
        if (!x) continue;
        p.setPen(QPen(kMark, 1, Qt::DotLine));
        p.drawLine(QPointF(*x, kTick), QPointF(*x, height()));
        p.setPen(Qt::NoPen);
        p.setBrush(kMark);
        p.drawPolygon(QPolygonF{{*x - 3, 0}, {*x + 3, 0}, {*x, static_cast<double>(kTick)}});
        const int w = metrics.horizontalAdvance(st.name);
        // The inner max keeps the upper bound from falling below 0, which std::clamp requires; a
        // name wider than the widget starts at 0.
        const int left = std::clamp(static_cast<int>(*x) + 3, 0, std::max(0, width() - w));
        for (int row = 0; row < kLabelRows; ++row) {
            if (left <= rowEnd[row]) continue;
            p.setPen(kMark);
            p.drawText(left, kTick + (row + 1) * (kLabelPixels + 1), st.name);
            // A name at 40, 30 wide, ends its row at 72: the next needs a left of 73 or goes down
            // a row. When no row is free, the mark stays unnamed.
            rowEnd[row] = left + w + 2;
            break;
        }
    }
}

void ScopeStationMarks::mousePressEvent(QMouseEvent* event) {
    const double x = event->position().x();
    const ScopeStation* hit = nullptr;
    double best = kHitPixels + 0.5;
    for (const ScopeStation& st : stations_) {
        const std::optional<double> at = ColumnOf(st.freqMHz);
        // The strict comparison lets the nearest mark win, and the earlier station on a tie.
        if (at && std::fabs(*at - x) < best) {
            best = std::fabs(*at - x);
            hit = &st;
        }
    }
    if (!hit || !onPressed) {
        event->ignore();  // the plot's own press
        return;
    }
    onPressed(*hit);
}

void ScopeStationMarks::mouseMoveEvent(QMouseEvent* event) { event->ignore(); }

// ---- Waterfall of passes ----

ScopeWaterfall::ScopeWaterfall(QWidget* parent) : QWidget(parent), image_(kPlotWidth, kHeight, QImage::Format_RGB32) {
    image_.fill(Qt::black);
    setFixedSize(image_.size());
}

void ScopeWaterfall::Draw(const SweepHistory& history, double smeterMax) {
    image_.fill(Qt::black);
    const auto& passes = history.Passes();
    // Only the passes over the newest one's range: rows of another width or centre would put
    // other frequencies under the same columns.
    int shown = 0;
    // At most 96 / 3 = 32 passes fit. An empty history never enters the loop, so back() is not
    // reached and the image stays black.
    while (shown < std::min<int>(static_cast<int>(passes.size()), kHeight / kRowHeight)) {
        const SweepPass& pass = passes[passes.size() - 1 - shown];
        if (pass.startMHz != passes.back().startMHz || pass.stepMHz != passes.back().stepMHz) break;
        ++shown;
    }
    QPainter p(&image_);
    QFont font = p.font();
    font.setPixelSize(kLabelPixels);
    p.setFont(font);
    for (int k = 0; k < shown; ++k) {
        const SweepPass& pass = passes[passes.size() - 1 - k];
        const int y = k * kRowHeight;
        for (int row = 0; row < kRowHeight; ++row) {
            // The cast relies on Format_RGB32 holding one 32-bit QRgb per pixel.
            auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y + row));
            line[0] = RampColour(0);
            for (int i = 1; i <= kScopeSamples; ++i)
                line[i] = RampColour(smeterMax > 0 ? pass.readings[i] / smeterMax : 0);
        }
    }
    // The start of every few passes, counted from the first so that a stamp stays with its pass.
    p.setPen(kStamp);
    // Stamps come after all rows because their text is taller than one pass's band and later rows
    // would cover it.
    for (int k = 0; k < shown; ++k) {
        const size_t index = passes.size() - 1 - k;
        if (index % kStampEvery != 0) continue;
        p.drawText(2, k * kRowHeight + kLabelPixels, passes[index].startUtc.toString(QStringLiteral("HH:mm:ss")));
    }
    update();
}

void ScopeWaterfall::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(rect(), image_);
}
