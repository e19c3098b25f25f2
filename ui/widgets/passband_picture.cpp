#include "ui/widgets/passband_picture.h"

#include "controls/passband.h"
#include "ui/widgets/accessible_reading.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// A point is 20 twips; fonts are sized in pixels from that so that the text keeps its place in
// the picture whatever the screen's resolution.
QFont PictureFont(const PassbandGeometry::Text& text, double twipsPerPixel) {
    QFont font(text.font == PassbandGeometry::Text::Small ? QStringLiteral("Small Fonts")
                                                          : QStringLiteral("Courier New"));
    font.setStyleHint(text.font == PassbandGeometry::Text::Small ? QFont::SansSerif : QFont::TypeWriter);
    font.setPixelSize(std::max(1, int(std::lround(text.pointSize * 20 / twipsPerPixel))));
    // A few pixels high: crisp pixels read better than smoothed ones there.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

}  // namespace

PassbandPicture::PassbandPicture(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetTwipsPerPixel(15.0, 15.0);
    // The picture reads as what it prints and draws: the shift and the passband's width.
    SetAccessibleReading(
        this, {.role = QAccessible::Graphic, .value = [this] {
                   return QStringLiteral("Shift %1 Hz, width %2 Hz").arg(lastShift_ * lastSign_).arg(lastWidth_);
               }});
}

void PassbandPicture::SetTwipsPerPixel(double x, double y) {
    twipsX_ = x > 0 ? x : 15.0;
    twipsY_ = y > 0 ? y : 15.0;
    MakePicture();
    setFixedSize(sizeHint());
    update();
}

void PassbandPicture::MakePicture() {
    // At the screen's pixels: a picture drawn at one pixel per pixel and enlarged on a scaled
    // screen turns its texts into blurred blocks.
    const qreal ratio = devicePixelRatioF();
    picture_ = QPixmap(sizeHint() * ratio);
    picture_.setDevicePixelRatio(ratio);
    Clear();
}

QSize PassbandPicture::sizeHint() const {
    return QSize(int(std::lround(PassbandGeometry::kWidthTwips / twipsX_)),
                 int(std::lround(PassbandGeometry::kHeightTwips / twipsY_)));
}

void PassbandPicture::SetColors(const QColor& fore, const QColor& bandwidth) {
    fore_ = fore;
    bandwidth_ = bandwidth;
}

QPointF PassbandPicture::ToPixels(QPointF twips) const { return QPointF(twips.x() / twipsX_, twips.y() / twipsY_); }

void PassbandPicture::Clear() { picture_.fill(Qt::black); }

void PassbandPicture::DrawPBS(double xTwips, int shiftHz, int pbtSign, int filterWidthHz) {
    lastShift_ = shiftHz;
    lastSign_ = pbtSign;
    lastWidth_ = filterWidthHz;
    lastDrawing_ = LastDrawing{xTwips, filterWidthHz};
    AnnounceReading(this);
    const PassbandGeometry::Drawing drawing = PassbandGeometry::DrawPBS(xTwips, shiftHz, pbtSign, filterWidthHz);
    Clear();
    QPainter painter(&picture_);
    for (const PassbandGeometry::Line& line : drawing.lines) {
        QPen pen(line.colour == PassbandGeometry::Line::Fore ? fore_ : bandwidth_);
        // A line as many of the widget's pixels wide at every scale.
        pen.setWidthF(line.penWidth * picture_.devicePixelRatio());
        pen.setCosmetic(true);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(ToPixels(line.line.p1()), ToPixels(line.line.p2()));
    }
    for (const PassbandGeometry::Text& text : drawing.texts) DrawText(painter, text);
    update();
}

void PassbandPicture::DrawText(QPainter& painter, const PassbandGeometry::Text& text) {
    // On its own patch of background, so that the grid and the slopes never cross a text, and
    // moved in as far as needed to stand whole inside the picture.
    painter.setFont(PictureFont(text, twipsY_));
    const QRectF bounds = QFontMetricsF(painter.font()).boundingRect(text.text);
    QPointF at = ToPixels(text.topLeft);
    // A glyph's first column on the picture's edge reads as cut: a text keeps a margin inside.
    constexpr double kInset = 3;
    at.setX(std::clamp<double>(at.x(), kInset, std::max(kInset, width() - bounds.width() - 1 - kInset)));
    at.setY(std::clamp<double>(at.y(), 0.0, std::max(0.0, height() - bounds.height())));
    const QRectF box(at, QSizeF(bounds.width() + 1, bounds.height()));
    painter.fillRect(box, Qt::black);
    painter.setPen(fore_);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, text.text);
}

void PassbandPicture::ReprintValue() {
    const PassbandGeometry::Text text = PassbandGeometry::ValueReprint(lastShift_, lastSign_);
    QPainter painter(&picture_);
    DrawText(painter, text);
    update();
}

void PassbandPicture::paintEvent(QPaintEvent*) {
    // Moved to a screen of another scale: drawn again at its pixels.
    if (devicePixelRatioF() != picture_.devicePixelRatio()) {
        MakePicture();
        if (lastDrawing_) DrawPBS(lastDrawing_->xTwips, lastShift_, lastSign_, lastDrawing_->filterWidthHz);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

void PassbandPicture::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit pressed(event->button(), ToTwips(event->position().x()));
}

void PassbandPicture::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    emit released(event->button(), ToTwips(event->position().x()));
}

void PassbandPicture::mouseMoveEvent(QMouseEvent* event) { emit moved(ToTwips(event->position().x())); }

void PassbandPicture::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    emit doubleClicked(ToTwips(event->position().x()));
}
