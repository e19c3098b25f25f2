#include "ui/widgets/slide_rule.h"

#include "core/slide_rule.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

const QColor SlideRule::kTickColor{0, 255, 0};
const QColor SlideRule::kNeedleColor{255, 0, 0};

SlideRule::SlideRule(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetTwipsPerPixel(15.0, 15.0);
}

void SlideRule::SetTwipsPerPixel(double x, double y)
{
    twipsX_ = x > 0 ? x : 15.0;
    twipsY_ = y > 0 ? y : 15.0;
    picture_ = QPixmap(sizeHint());
    picture_.fill(Qt::black);
    setFixedSize(sizeHint());
    update();
}

QSize SlideRule::sizeHint() const
{
    return QSize(int(std::lround(ScaleGeometry::kWidthTwips / twipsX_)),
                 int(std::lround(ScaleGeometry::kHeightTwips / twipsY_)));
}

int SlideRule::CenterX() const { return ScaleGeometry::CenterX(picture_.width()); }

void SlideRule::UpdateScale(double curFreqMHz, double minFreqMHz, bool khz)
{
    const auto drawing = ScaleGeometry::UpdateScale(curFreqMHz, minFreqMHz, khz, picture_.width(), picture_.height());
    if (!drawing)
        return;
    // Clearing the whole picture blanks the label row and the tick band alike; the needle is
    // drawn again below.
    picture_.fill(Qt::black);
    QPainter painter(&picture_);
    painter.setPen(kTickColor);
    for (int x : drawing->minorTicks)
        painter.drawLine(x, drawing->minorTop, x, drawing->minorBottom);
    for (int x : drawing->majorTicks)
        painter.drawLine(x, drawing->majorTop, x, drawing->majorBottom);
    painter.setPen(kNeedleColor);
    painter.drawLine(drawing->needleX, drawing->needleTop, drawing->needleX, drawing->needleBottom);

    QFont font(QStringLiteral("Small Fonts"));
    font.setStyleHint(QFont::SansSerif);
    // The labels are a few pixels high: crisp pixels read better than smoothed ones there.
    font.setStyleStrategy(QFont::NoAntialias);
    // 6 pt, a point being 20 twips.
    font.setPixelSize(std::max(1, int(std::lround(6 * 20 / twipsY_))));
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QFontMetricsF metrics(painter.font());
    std::array<double, 5> widths{};
    for (size_t i = 0; i < widths.size(); ++i)
        widths[i] = metrics.horizontalAdvance(drawing->labels[i].text);
    for (const ScaleGeometry::Label &label : ScaleGeometry::PlaceLabels(drawing->labels, widths, picture_.width()))
        painter.drawText(QRectF(label.x, 0, picture_.width(), picture_.height()), Qt::AlignLeft | Qt::AlignTop,
                         label.text);
    update();
}

void SlideRule::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

void SlideRule::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit pressed(event->button(), event->position().x());
}

void SlideRule::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double-click tunes nothing more: the first one has moved the
    // scale under the mouse already.
    event->accept();
}

void SlideRule::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved(event->position().toPoint());
}

void SlideRule::wheelEvent(QWheelEvent *event)
{
    event->accept();
    if (const int notches = wheel_.Take(event))
        emit wheeled(notches);
}
