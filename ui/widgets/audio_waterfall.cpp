/*
 * Turns frames of audio levels into a trace with a scrolling waterfall under it, and a click into
 * an audio frequency. AddFrame reduces a frame to one level per column and uses it twice: coloured
 * at once into one row of a ring image, and kept in columns_ for paintEvent to draw as the trace.
 * Trace, marks, scale and clicks share topHz_ and one pair of conversions, so they agree on where
 * a frequency lies. A notice hides the trace and blocks clicks, while frames still enter the
 * waterfall.
 */
#include "ui/widgets/audio_waterfall.h"

#include "spectrum/audio_spectrum.h"
#include "ui/widgets/colour_ramp.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {
const QColor kBack(0, 0, 0);
const QColor kGrid(60, 80, 60);
const QColor kTrace(0xC0, 0xFF, 0xC0);
const QColor kEdge(255, 255, 0);
const QColor kCentre(0, 200, 255);
const QColor kBeat(255, 60, 60);
constexpr int kKHzTicks = 6;

}  // namespace

// The position is held inside the picture, so a pointer past an edge gives 0 or topHz; x = 256 of
// 512 at 6000 Hz gives 3000.
double AudioHzAtX(double x, int width, double topHz) { return width > 0 ? std::clamp(x / width, 0.0, 1.0) * topHz : 0; }

// Not clamped, unlike the way back: a frequency above topHz lands right of the picture, where the
// painter clips it.
double XOfAudioHz(double hz, int width, double topHz) { return topHz > 0 ? hz / topHz * width : 0; }

double FloorDbFor(int contrast) { return -130.0 + 10.0 * std::clamp(contrast, 1, 10); }

QRgb WaterfallColour(float db, int contrast) {
    // At contrast 5 the floor is -80 dB, so -40 dB gives (-40 + 80) / 80 = 0.5, the middle of the
    // ramp. The floor never rises above -30, so the divisor is never zero.
    const double floor = FloorDbFor(contrast);
    return RampColour((db - floor) / -floor);
}

AudioWaterfall::AudioWaterfall(QWidget* parent)
    : QWidget(parent), rows_(kWidth, kWaterfallRows, QImage::Format_RGB32), columns_(kWidth, -200) {
    // A new QImage has undefined pixels, and rows that no frame has reached yet are painted too.
    rows_.fill(kBack);
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
}

QSize AudioWaterfall::sizeHint() const { return {kWidth, kSpectrumHeight + kScaleHeight + kWaterfallRows}; }

// Rows already in the waterfall keep the colours they were given; the new contrast shows in the
// trace and in later rows.
void AudioWaterfall::SetContrast(int contrast) {
    contrast_ = std::clamp(contrast, 1, 10);
    update();
}

void AudioWaterfall::SetMarks(const Marks& marks) {
    marks_ = marks;
    update();
}

void AudioWaterfall::SetNotice(const QString& text) {
    notice_ = text;
    update();
}

void AudioWaterfall::AddFrame(const std::vector<float>& db, double binHz) {
    if (db.empty() || binHz <= 0) return;
    columns_ = ColumnsOf(db, binHz, topHz_, kWidth);
    // The ring fills backwards, so that reading on from newest_ goes from new to old: the first
    // frame lands in row 159, the next in 158. Adding kWaterfallRows keeps the remainder from
    // going negative.
    newest_ = (newest_ + kWaterfallRows - 1) % kWaterfallRows;
    auto* line = reinterpret_cast<QRgb*>(rows_.scanLine(newest_));
    for (int x = 0; x < kWidth; ++x) line[x] = WaterfallColour(columns_[x], contrast_);
    ++frames_;
    update();
}

QImage AudioWaterfall::WaterfallImage() const {
    QImage out(kWidth, kWaterfallRows, QImage::Format_RGB32);
    // Unrolls the ring. Format_RGB32 takes four bytes a pixel, hence kWidth * 4 bytes a row.
    for (int y = 0; y < kWaterfallRows; ++y)
        std::copy_n(rows_.constScanLine((newest_ + y) % kWaterfallRows), kWidth * 4, out.scanLine(y));
    return out;
}

void AudioWaterfall::DrawMarks(QPainter& p, int top, int height) const {
    // Equal edges, the default, draw no filter marks; the beat mark does not depend on them.
    if (marks_.highHz > marks_.lowHz) {
        const double x0 = XOfAudioHz(marks_.lowHz, kWidth, topHz_), x1 = XOfAudioHz(marks_.highHz, kWidth, topHz_);
        p.setPen(QPen(kEdge, 1));
        p.drawLine(QPointF(x0, top), QPointF(x0, top + height));
        p.drawLine(QPointF(x1, top), QPointF(x1, top + height));
        p.setPen(QPen(kCentre, 1, Qt::DashLine));
        const double xc = XOfAudioHz(marks_.centreHz, kWidth, topHz_);
        p.drawLine(QPointF(xc, top), QPointF(xc, top + height));
    }
    if (marks_.beatHz) {
        p.setPen(QPen(kBeat, 2));
        const double xb = XOfAudioHz(*marks_.beatHz, kWidth, topHz_);
        p.drawLine(QPointF(xb, top), QPointF(xb, top + height));
    }
}

void AudioWaterfall::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kBack);
    // The spectrum, the floor of the contrast at the bottom and full scale at the top.
    p.setPen(kGrid);
    // Stops before 6 kHz, which at the default topHz_ falls on x = 512, one past the last column.
    for (int k = 1; k < kKHzTicks; ++k) {
        const int x = static_cast<int>(XOfAudioHz(k * 1000.0, kWidth, topHz_));
        p.drawLine(x, 0, x, kSpectrumHeight);
    }
    // The fill is opaque, so it has to come before the trace.
    if (marks_.highHz > marks_.lowHz) {
        const double x0 = XOfAudioHz(marks_.lowHz, kWidth, topHz_), x1 = XOfAudioHz(marks_.highHz, kWidth, topHz_);
        p.fillRect(QRectF(x0, 0, x1 - x0, kSpectrumHeight), QColor(40, 40, 0));
    }
    if (notice_.isEmpty() && frames_ > 0) {
        const double floor = FloorDbFor(contrast_);
        QPainterPath trace;
        for (int x = 0; x < kWidth; ++x) {
            const double t = std::clamp((columns_[x] - floor) / -floor, 0.0, 1.0);
            // Full scale stays two pixels below the top edge: t = 0.5 gives y = 90 - 44 = 46.
            const QPointF point(x + 0.5, kSpectrumHeight - t * (kSpectrumHeight - 2));
            if (x == 0)
                trace.moveTo(point);
            else
                trace.lineTo(point);
        }
        p.setPen(kTrace);
        p.drawPath(trace);
    }
    DrawMarks(p, 0, kSpectrumHeight);

    // The kHz scale between the two.
    const int scaleTop = kSpectrumHeight;
    p.fillRect(0, scaleTop, kWidth, kScaleHeight, QColor(0x30, 0x30, 0x30));
    QFont font = p.font();
    font.setPixelSize(kScaleHeight - 3);
    p.setFont(font);
    p.setPen(Qt::white);
    for (int k = 0; k <= kKHzTicks; ++k) {
        const int x = static_cast<int>(XOfAudioHz(k * 1000.0, kWidth, topHz_));
        const QString label = QString::number(k) + (k == 0 ? QStringLiteral(" kHz") : QString());
        const int w = p.fontMetrics().horizontalAdvance(label);
        // Centred on its tick, but the first and last labels are pushed inwards to stay whole.
        p.drawText(std::clamp(x - w / 2, 1, kWidth - w - 1), scaleTop + kScaleHeight - 3, label);
    }

    // The waterfall, newest row on top.
    const int top = scaleTop + kScaleHeight;
    // With newest_ = 159, upper is 1: row 159 goes on top and rows 0 to 158 follow below it.
    const int upper = kWaterfallRows - newest_;
    p.drawImage(QRect(0, top, kWidth, upper), rows_, QRect(0, newest_, kWidth, upper));
    if (newest_ > 0) p.drawImage(QRect(0, top + upper, kWidth, newest_), rows_, QRect(0, 0, kWidth, newest_));
    DrawMarks(p, top, kWaterfallRows);

    if (!notice_.isEmpty()) {
        p.setPen(Qt::white);
        QFont big = font;
        big.setPixelSize(14);
        p.setFont(big);
        p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, notice_);
    }
}

void AudioWaterfall::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !notice_.isEmpty()) return;
    // Calling an empty std::function throws, so a widget without a handler has to skip it.
    if (onClicked) onClicked(AudioHzAtX(event->position().x(), kWidth, topHz_));
}
