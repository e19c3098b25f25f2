/*
 * Turns a value into a pattern of lit segments and shows it as a slanted digit. The free functions
 * handle encoding and outlines; the widget holds value, mode and colours, and its setters ask for
 * a repaint only when the result would look different. Painting fetches a ready pixmap from Face,
 * which draws each pattern once and keeps it until size, pixel ratio or a colour changes.
 */
#include "ui/widgets/seven_segment_digit.h"

#include "ui/widgets/frame_pacer.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace SevenSegment {

namespace {

// Forward lean of the digit, as x shift per unit of height.
constexpr double kSlant = 0.09;
constexpr std::array<quint8, 10> kDigitMasks = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// Everything the segment and point outlines are derived from, so both come out
// of one calculation and always agree.
struct Layout {
    // Stays false for a box too small to draw in; callers must test it before using the other
    // fields.
    bool valid = false;
    double originX = 0;  // body's bottom-left corner before slanting, in widget coordinates
    double originY = 0;  // body's top edge
    double bodyWidth = 0;
    double bodyHeight = 0;
    double thickness = 0;
};

// Fits the body into rect, leaving margin, lean and point room. A 33 x 40 box gives margin 1.98,
// body height 36.04, lean 3.24 and thickness 4.30; after 1.5 thicknesses for the point, the body
// is 19.35 wide.
Layout MakeLayout(const QRectF& rect) {
    Layout layout;
    const double width = rect.width();
    const double height = rect.height();
    // Written as a negation so that a NaN size is rejected too.
    if (!(width >= 4.0 && height >= 6.0)) return layout;
    const double margin = std::max(0.5, std::min(width, height) * 0.06);
    // Narrowest the digit may get is 0.45 of its height, plus its lean and
    // the decimal point; a box narrower than that makes the digit shorter
    // (centred in height) rather than thinner.
    const double bodyHeight = std::min(height - 2 * margin, (width - 2 * margin) / (0.45 + kSlant + 0.1875));
    const double shift = kSlant * bodyHeight;
    // The lean and the point share the width with the body. The 0.1875 above is the point's 1.5
    // thicknesses at the full thickness of 0.125 of the height.
    const double usable = width - 2 * margin - shift;
    const double thickness = std::min(bodyHeight * 0.125, usable / 6.0);
    if (thickness <= 0.0) return layout;
    // Keep the classic tall proportion in a wide box and centre the digit.
    const double freeWidth = usable - 1.5 * thickness;
    const double bodyWidth = std::min(freeWidth, bodyHeight * 0.6);
    layout.valid = true;
    layout.originX = rect.left() + margin + (freeWidth - bodyWidth) / 2;
    layout.originY = rect.top() + (height - bodyHeight) / 2;
    layout.bodyWidth = bodyWidth;
    layout.bodyHeight = bodyHeight;
    layout.thickness = thickness;
    return layout;
}

// Maps upright body coordinates, y counted down from the top, to the slanted place in the widget.
// The foot stays put and the top moves most: with a body 100 high, y = 0 shifts right by 9, y = 50
// by 4.5.
QPointF Place(const Layout& layout, double x, double y) {
    return {layout.originX + x + kSlant * (layout.bodyHeight - y), layout.originY + y};
}

}  // namespace

quint8 MaskForDigit(int digit) {
    if (digit < 0 || digit > 9) return 0;
    return kDigitMasks[std::size_t(digit)];
}

// The mask drops bit 7, so 0x86 yields 0x06; the point is left to DecimalLit.
quint8 SegmentsShown(int value, bool valueIsMask) { return valueIsMask ? quint8(value & 0x7F) : MaskForDigit(value); }

std::array<QPolygonF, kSegmentCount> SegmentPolygons(const QRectF& rect) {
    std::array<QPolygonF, kSegmentCount> polygons;
    const Layout layout = MakeLayout(rect);
    if (!layout.valid) return polygons;

    const double t = layout.thickness;
    const double h = t / 2;
    const double gap = t * 0.12;
    // These are the segments' centre lines, set in by half a thickness so that the outer edges end
    // on the body's border.
    const double left = h;
    const double right = layout.bodyWidth - h;
    const double top = h;
    const double middle = layout.bodyHeight / 2;
    const double bottom = layout.bodyHeight - h;

    // Pointed ends with a small gap, so neighbouring segments never touch.
    auto horizontal = [&](double y) {
        // With thickness 4, the tip lies 0.48 in from the centre line's end and full thickness is
        // reached 2 further on.
        return QPolygonF({Place(layout, left + gap, y), Place(layout, left + gap + h, y - h),
                          Place(layout, right - gap - h, y - h), Place(layout, right - gap, y),
                          Place(layout, right - gap - h, y + h), Place(layout, left + gap + h, y + h)});
    };
    auto vertical = [&](double x, double from, double to) {
        return QPolygonF({Place(layout, x, from + gap), Place(layout, x + h, from + gap + h),
                          Place(layout, x + h, to - gap - h), Place(layout, x, to - gap),
                          Place(layout, x - h, to - gap - h), Place(layout, x - h, from + gap + h)});
    };

    // The index must equal the segment's bit number, because Face tests bit i for polygon i.
    polygons[0] = horizontal(top);
    polygons[1] = vertical(right, top, middle);
    polygons[2] = vertical(right, middle, bottom);
    polygons[3] = horizontal(bottom);
    polygons[4] = vertical(left, middle, bottom);
    polygons[5] = vertical(left, top, middle);
    polygons[6] = horizontal(middle);
    return polygons;
}

QRectF DecimalPointRect(const QRectF& rect) {
    const Layout layout = MakeLayout(rect);
    if (!layout.valid) return {};
    const double t = layout.thickness;
    // The point spans 0.4 to 1.4 thicknesses past the body, within the 1.5 that MakeLayout keeps
    // free.
    return {layout.originX + layout.bodyWidth + 0.4 * t, layout.originY + layout.bodyHeight - t, t, t};
}

}  // namespace SevenSegment

SevenSegmentDigit::SevenSegmentDigit(QWidget* parent) : QWidget(parent) {
    // The display is repainted whole on every change; nothing behind it shows.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

// Compares what is lit before and after the change, not the raw fields. Going from 12 to 15 as
// digits lights nothing either way, so no repaint is asked for.
template <typename Change>
void SevenSegmentDigit::ChangeShown(Change change) {
    const quint8 segmentsBefore = LitSegments();
    const bool decimalBefore = DecimalLit();
    change();
    if (LitSegments() != segmentsBefore || DecimalLit() != decimalBefore) FramePacer::Update(this);
}

void SevenSegmentDigit::SetValue(int value) {
    ChangeShown([&] { value_ = value; });
}

void SevenSegmentDigit::SetValueIsMask(bool isMask) {
    ChangeShown([&] { valueIsMask_ = isMask; });
}

void SevenSegmentDigit::SetShowDecimal(bool show) {
    ChangeShown([&] { showDecimal_ = show; });
}

void SevenSegmentDigit::SetLEDColorOn(const QColor& color) {
    if (color == colorOn_) return;
    colorOn_ = color;
    // Kept faces are keyed by pattern alone, so those in the old colour must go.
    faces_.clear();
    update();
}

void SevenSegmentDigit::SetLEDColorOff(const QColor& color) {
    if (color == colorOff_) return;
    colorOff_ = color;
    faces_.clear();
    update();
}

void SevenSegmentDigit::SetBackColor(const QColor& color) {
    if (color == backColor_) return;
    backColor_ = color;
    faces_.clear();
    update();
}

quint8 SevenSegmentDigit::LitSegments() const { return SevenSegment::SegmentsShown(value_, valueIsMask_); }

bool SevenSegmentDigit::DecimalLit() const {
    // Bit 7 counts only in mask mode; a plain value of 128 doesn't light the point.
    return showDecimal_ || (valueIsMask_ && (value_ & SevenSegment::kDecimalPointBit) != 0);
}

QSize SevenSegmentDigit::sizeHint() const { return {33, 40}; }

QSize SevenSegmentDigit::minimumSizeHint() const { return {8, 10}; }

void SevenSegmentDigit::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, Face());
}

// The reference points into faces_ and holds only until that hash next changes, so use it at once,
// as paintEvent does.
const QPixmap& SevenSegmentDigit::Face() {
    const FaceKey key{size(), devicePixelRatioF()};
    if (!(key == faceKey_)) {
        faces_.clear();
        faceKey_ = key;
    }
    const quint8 lit = LitSegments();
    const quint8 pattern = lit | (DecimalLit() ? SevenSegment::kDecimalPointBit : 0);
    // Indexing inserts a null pixmap for a pattern not seen yet, which is the sign that it still
    // has to be drawn.
    QPixmap& face = faces_[pattern];
    if (!face.isNull()) return face;
    // The pixmap is sized in device pixels, 66 x 80 for a 33 x 40 widget at ratio 2. Setting the
    // ratio before the painter opens lets the drawing below use widget units.
    face = QPixmap(key.size * key.pixelRatio);
    face.setDevicePixelRatio(key.pixelRatio);
    QPainter painter(&face);
    const QRectF area(QPointF(0, 0), key.size);
    painter.fillRect(area, backColor_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // In a box too small for a digit the outlines are empty, and only the back colour shows.
    const auto polygons = SevenSegment::SegmentPolygons(area);
    for (int i = 0; i < SevenSegment::kSegmentCount; ++i) {
        painter.setBrush((lit & (1u << i)) != 0 ? colorOn_ : colorOff_);
        painter.drawPolygon(polygons[std::size_t(i)]);
    }
    painter.setBrush(DecimalLit() ? colorOn_ : colorOff_);
    painter.drawEllipse(SevenSegment::DecimalPointRect(area));
    return face;
}

void SevenSegmentDigit::mousePressEvent(QMouseEvent* event) {
    emit mousePressed(event->button(), event->position().toPoint());
}

void SevenSegmentDigit::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseReleased(event->button(), event->position().toPoint());
}

void SevenSegmentDigit::mouseMoveEvent(QMouseEvent* event) { emit mouseMoved(event->position().toPoint()); }

void SevenSegmentDigit::wheelEvent(QWheelEvent* event) {
    // Accepted even when no notch results, so the wheel event doesn't pass on to the parent.
    event->accept();
    if (const int notches = wheel_.Take(event)) emit wheeled(notches);
}
