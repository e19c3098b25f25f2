/*
 * Paints two level bars on black from stored levels clamped to 0..1, repainting only when a level
 * or colour is set. The static functions work out the rectangles from the size alone, so they need
 * no widget.
 */
#include "ui/widgets/level_bars.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

LevelBars::LevelBars(QWidget* parent) : QWidget(parent) {}

void LevelBars::SetLevels(double speaker, double line) {
    speaker = std::clamp(speaker, 0.0, 1.0);
    line = std::clamp(line, 0.0, 1.0);
    if (speaker == speaker_ && line == line_) return;
    speaker_ = speaker;
    line_ = line;
    update();
}

void LevelBars::SetColors(const QColor& speaker, const QColor& line) {
    speakerColor_ = speaker;
    lineColor_ = line;
    update();
}

QRectF LevelBars::SpeakerBar(QSizeF size, double part, double gapPx) {
    const double centre = size.width() / 2;
    const double top = size.height() - size.height() * part;
    // At 40 by 100 with part 0.25 and gap 1.3 the bar spans x 1 to 18.7 and y 75 to 100. The max()
    // keeps the width from going negative in a very narrow widget.
    return QRectF(QPointF(1, top), QPointF(std::max(1.0, centre - gapPx), size.height()));
}

QRectF LevelBars::LineBar(QSizeF size, double part, double gapPx) {
    const double centre = size.width() / 2;
    const double top = size.height() - size.height() * part;
    return QRectF(QPointF(std::min(size.width(), centre + gapPx), top), QPointF(size.width(), size.height()));
}

void LevelBars::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.fillRect(SpeakerBar(size(), speaker_, gap_), speakerColor_);
    p.fillRect(LineBar(size(), line_, gap_), lineColor_);
}

void LevelBars::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit doubleClicked();
}
