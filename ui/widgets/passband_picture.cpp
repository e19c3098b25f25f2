#include "ui/widgets/passband_picture.h"

#include "core/passband.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// A point is 20 twips; fonts are sized in pixels from that so that the text keeps its place in
// the picture whatever the screen's resolution.
QFont PictureFont(const PassbandGeometry::Text &text, double twipsPerPixel)
{
    QFont font(text.font == PassbandGeometry::Text::Small ? QStringLiteral("Small Fonts")
                                                           : QStringLiteral("Courier New"));
    font.setStyleHint(text.font == PassbandGeometry::Text::Small ? QFont::SansSerif : QFont::TypeWriter);
    font.setPixelSize(std::max(1, int(std::lround(text.pointSize * 20 / twipsPerPixel))));
    // A few pixels high: crisp pixels read better than smoothed ones there.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace

PassbandPicture::PassbandPicture(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetTwipsPerPixel(15.0, 15.0);
}

void PassbandPicture::SetTwipsPerPixel(double x, double y)
{
    twipsX_ = x > 0 ? x : 15.0;
    twipsY_ = y > 0 ? y : 15.0;
    picture_ = QPixmap(sizeHint());
    Clear();
    setFixedSize(sizeHint());
    update();
}

QSize PassbandPicture::sizeHint() const
{
    return QSize(int(std::lround(PassbandGeometry::kWidthTwips / twipsX_)),
                 int(std::lround(PassbandGeometry::kHeightTwips / twipsY_)));
}

void PassbandPicture::SetColors(const QColor &fore, const QColor &bandwidth)
{
    fore_ = fore;
    bandwidth_ = bandwidth;
}

QPointF PassbandPicture::ToPixels(QPointF twips) const
{
    return QPointF(twips.x() / twipsX_, twips.y() / twipsY_);
}

void PassbandPicture::Clear()
{
    picture_.fill(Qt::black);
}

void PassbandPicture::DrawPBS(double xTwips, int shiftHz, int pbtSign, int filterWidthHz)
{
    lastShift_ = shiftHz;
    lastSign_ = pbtSign;
    const PassbandGeometry::Drawing drawing = PassbandGeometry::DrawPBS(xTwips, shiftHz, pbtSign, filterWidthHz);
    Clear();
    QPainter painter(&picture_);
    for (const PassbandGeometry::Line &line : drawing.lines) {
        QPen pen(line.colour == PassbandGeometry::Line::Fore ? fore_ : bandwidth_);
        pen.setWidth(line.penWidth);
        pen.setCosmetic(true);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(ToPixels(line.line.p1()), ToPixels(line.line.p2()));
    }
    painter.setPen(fore_);
    for (const PassbandGeometry::Text &text : drawing.texts) {
        painter.setFont(PictureFont(text, twipsY_));
        painter.drawText(QRectF(ToPixels(text.topLeft), QSizeF(width(), height())), Qt::AlignLeft | Qt::AlignTop,
                         text.text);
    }
    update();
}

void PassbandPicture::ReprintValue()
{
    const PassbandGeometry::Text text = PassbandGeometry::ValueReprint(lastShift_, lastSign_);
    QPainter painter(&picture_);
    painter.setPen(fore_);
    painter.setFont(PictureFont(text, twipsY_));
    painter.drawText(QRectF(ToPixels(text.topLeft), QSizeF(width(), height())), Qt::AlignLeft | Qt::AlignTop,
                     text.text);
    update();
}

void PassbandPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

void PassbandPicture::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit pressed(event->button(), ToTwips(event->position().x()));
}

void PassbandPicture::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    emit released(event->button(), ToTwips(event->position().x()));
}

void PassbandPicture::mouseMoveEvent(QMouseEvent *event)
{
    emit moved(ToTwips(event->position().x()));
}

void PassbandPicture::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    emit doubleClicked(ToTwips(event->position().x()));
}
