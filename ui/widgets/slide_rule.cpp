#include "ui/widgets/slide_rule.h"

#include "core/slide_rule.h"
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
}

void SlideRule::SetTwipsPerPixel(double x, double y) {
    twipsX_ = x > 0 ? x : 15.0;
    twipsY_ = y > 0 ? y : 15.0;
    picture_ = QPixmap(sizeHint());
    picture_.fill(Qt::black);
    shown_.reset();
    MakeLabelFont();
    setFixedSize(sizeHint());
    update();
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
    label.picture = QPixmap(QSize(int(std::ceil(label.width)) + 1, picture_.height()));
    label.picture.fill(Qt::transparent);
    QPainter painter(&label.picture);
    painter.setFont(labelFont_);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 0, label.picture.width(), label.picture.height()), Qt::AlignLeft | Qt::AlignTop, text);
    return *labels_.insert(text, label);
}

QSize SlideRule::sizeHint() const {
    return QSize(int(std::lround(ScaleGeometry::kWidthTwips / twipsX_)),
                 int(std::lround(ScaleGeometry::kHeightTwips / twipsY_)));
}

int SlideRule::CenterX() const { return ScaleGeometry::CenterX(picture_.width()); }

void SlideRule::UpdateScale(double curFreqMHz, double minFreqMHz, bool khz) {
    // Most commands keep the whole kHz: the picture stays, and so does its geometry.
    const std::optional<int64_t> k = ScaleGeometry::WholeKHz(curFreqMHz, minFreqMHz);
    if (!k) return;
    const Shown shown{*k, khz};
    if (shown_ == shown) return;
    const auto drawing = ScaleGeometry::UpdateScale(curFreqMHz, minFreqMHz, khz, picture_.width(), picture_.height());
    if (!drawing) return;
    shown_ = shown;
    ++draws_;
    // Clearing the whole picture blanks the label row and the tick band alike; the needle is
    // drawn again below.
    picture_.fill(Qt::black);
    QPainter painter(&picture_);
    painter.setPen(kTickColor);
    // All ticks in one call: the painter's cost is mostly per call, not per line.
    QVarLengthArray<QLine, 128> ticks;
    for (int x : drawing->minorTicks) ticks.append(QLine(x, drawing->minorTop, x, drawing->minorBottom));
    for (int x : drawing->majorTicks) ticks.append(QLine(x, drawing->majorTop, x, drawing->majorBottom));
    painter.drawLines(ticks.constData(), int(ticks.size()));
    painter.setPen(kNeedleColor);
    painter.drawLine(drawing->needleX, drawing->needleTop, drawing->needleX, drawing->needleBottom);

    std::array<double, 5> widths{};
    for (size_t i = 0; i < widths.size(); ++i) widths[i] = LabelFor(drawing->labels[i].text).width;
    for (const ScaleGeometry::Label& label : ScaleGeometry::PlaceLabels(drawing->labels, widths, picture_.width()))
        painter.drawPixmap(QPointF(std::round(label.x), 0), LabelFor(label.text).picture);
    FramePacer::Update(this);
}

void SlideRule::paintEvent(QPaintEvent*) {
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
