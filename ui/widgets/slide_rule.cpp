#include "ui/widgets/slide_rule.h"

#include "controls/slide_rule.h"
#include "ui/widgets/accessible_reading.h"
#include "core/units.h"
#include "ui/widgets/frame_pacer.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

const QColor SlideRule::kTickColor{0, 255, 0};
const QColor SlideRule::kNeedleColor{255, 0, 0};

SlideRule::SlideRule(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetTwipsPerPixel(15.0, 15.0);
    // The scale reads as the frequency under its needle, in the display's unit.
    SetAccessibleReading(this, {.role = QAccessible::Slider, .value = [this] {
                                    if (!shown_) return QString();
                                    return shown_->khz ? QStringLiteral("%1 kHz").arg(shown_->k)
                                                       : QStringLiteral("%1 MHz").arg(shown_->k / 1000.0, 0, 'f', 3);
                                }});
}

void SlideRule::SetTwipsPerPixel(double x, double y) {
    twipsX_ = x > 0 ? x : 15.0;
    twipsY_ = y > 0 ? y : 15.0;
    MakePictures();
    MakeLabelFont();
    setFixedSize(sizeHint());
    update();
}

void SlideRule::MakePictures() {
    // At the screen's pixels, not the layout's: a picture drawn at one pixel per pixel and
    // enlarged on a scaled screen turns its labels into blurred blocks.
    ratio_ = devicePixelRatioF();
    picture_ = QPixmap(sizeHint() * ratio_);
    picture_.setDevicePixelRatio(ratio_);
    picture_.fill(Qt::black);
    shown_.reset();
    labels_.clear();
    MakeStrip();
}

void SlideRule::MakeLabelFont() {
    labelFont_ = QFont(QStringLiteral("Small Fonts"));
    labelFont_.setStyleHint(QFont::SansSerif);
    // The labels are a few pixels high: crisp pixels read better than smoothed ones there.
    labelFont_.setStyleStrategy(QFont::NoAntialias);
    // 6 pt, a point being 20 twips.
    labelFont_.setPixelSize(std::max(1, int(std::lround(6 * 20 / twipsY_))));
    labels_.clear();
}

const SlideRule::LabelPicture& SlideRule::LabelFor(const QString& text) {
    // A handful of texts at a time (five labels, each move of 100 kHz brings one new): the
    // cache is emptied before it could grow far.
    constexpr qsizetype kKeptLabels = 64;
    if (const auto it = labels_.constFind(text); it != labels_.cend()) return *it;
    if (labels_.size() >= kKeptLabels) labels_.clear();
    const QFontMetricsF metrics(labelFont_);
    LabelPicture label;
    label.width = metrics.horizontalAdvance(text);
    // Unsmoothed glyphs on a clear ground: each pixel is white or untouched, as if drawn in place.
    const QSize size(int(std::ceil(label.width)) + 1, sizeHint().height());
    label.picture = QPixmap(size * ratio_);
    label.picture.setDevicePixelRatio(ratio_);
    label.picture.fill(Qt::transparent);
    QPainter painter(&label.picture);
    painter.setFont(labelFont_);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(QPointF(), size), Qt::AlignLeft | Qt::AlignTop, text);
    return *labels_.insert(text, label);
}

QSize SlideRule::sizeHint() const {
    return QSize(int(std::lround(ScaleGeometry::kWidthTwips / twipsX_)),
                 int(std::lround(ScaleGeometry::kHeightTwips / twipsY_)));
}

int SlideRule::CenterX() const { return ScaleGeometry::CenterX(sizeHint().width()); }

void SlideRule::MakeStrip() {
    const int width = sizeHint().width(), height = sizeHint().height();
    // The rows of the ticks and the needle are the scale's own, read off its drawing.
    const auto rows = ScaleGeometry::UpdateScale(kStripKHz / kKHzPerMHz, 0, true, width, height);
    stripWidth_ = width + ScaleGeometry::kTickPeriodKHz;
    strip_ = QPixmap(QSize(stripWidth_, height) * ratio_);
    strip_.setDevicePixelRatio(ratio_);
    strip_.fill(Qt::black);
    QPainter painter(&strip_);
    painter.setPen(kTickColor);
    // All ticks in one call: the painter's cost is mostly per call, not per line.
    QVarLengthArray<QLine, 128> ticks;
    const int center = ScaleGeometry::CenterX(stripWidth_);
    for (int x = 0; x < stripWidth_; ++x) {
        const int64_t khz = kStripKHz + x - center;
        if (khz % ScaleGeometry::kMinorTickKHz == 0) ticks.append(QLine(x, rows->minorTop, x, rows->minorBottom));
        if (khz % ScaleGeometry::kMajorTickKHz == 0) ticks.append(QLine(x, rows->majorTop, x, rows->majorBottom));
    }
    painter.drawLines(ticks.constData(), int(ticks.size()));
    needle_ = QRect(QPoint(rows->needleX, rows->needleTop), QPoint(rows->needleX, rows->needleBottom));
}

void SlideRule::UpdateScale(double curFreqMHz, double minFreqMHz, bool khz) {
    // Most commands keep the whole kHz: the picture stays.
    const std::optional<int64_t> k = ScaleGeometry::WholeKHz(curFreqMHz, minFreqMHz);
    if (!k) return;
    const Shown shown{*k, khz};
    last_ = Last{curFreqMHz, minFreqMHz, khz};
    if (shown_ == shown) return;
    shown_ = shown;
    AnnounceReading(this);
    ++draws_;
    const int width = sizeHint().width(), height = sizeHint().height();
    const double base = ScaleGeometry::ScaleBase(*k);
    if (!texts_ || texts_->scaleBase != base || texts_->khz != khz)
        texts_ = Texts{base, khz, ScaleGeometry::ScaleLabels(base, khz)};

    QPainter painter(&picture_);
    // The strip's window covers the whole picture, the label row included: nothing of the last
    // picture is left to clear.
    const int shift = ScaleGeometry::StripShift(*k, width, kStripKHz, stripWidth_);
    painter.drawPixmap(QRectF(0, 0, width, height), strip_, QRectF(shift * ratio_, 0, width * ratio_, height * ratio_));
    // A one-pixel column: a fill is far cheaper than a line through the painter's stroker.
    painter.fillRect(needle_, kNeedleColor);

    const std::array<double, 5> lefts = ScaleGeometry::LabelLefts(*k, width);
    std::array<ScaleGeometry::Label, 5> labels;
    std::array<double, 5> widths{};
    for (size_t i = 0; i < labels.size(); ++i) {
        labels[i] = {lefts[i], texts_->labels[ScaleGeometry::kLabelOrder[i] + 2]};
        widths[i] = LabelFor(labels[i].text).width;
    }
    for (const ScaleGeometry::Label& label : ScaleGeometry::PlaceLabels(labels, widths, width))
        painter.drawPixmap(QPointF(std::round(label.x), 0), LabelFor(label.text).picture);
    FramePacer::Update(this);
}

void SlideRule::paintEvent(QPaintEvent*) {
    // Moved to a screen of another scale: drawn again at its pixels.
    if (devicePixelRatioF() != ratio_) {
        MakePictures();
        if (last_) UpdateScale(last_->curFreqMHz, last_->minFreqMHz, last_->khz);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

void SlideRule::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit pressed(event->button(), event->position().x());
}

void SlideRule::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double-click tunes nothing more: the first one has moved the
    // scale under the mouse already.
    event->accept();
}

void SlideRule::mouseMoveEvent(QMouseEvent* event) { emit mouseMoved(event->position().toPoint()); }

void SlideRule::wheelEvent(QWheelEvent* event) {
    event->accept();
    if (const int notches = wheel_.Take(event)) emit wheeled(notches);
}
