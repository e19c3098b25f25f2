/*
 * Draws a two-tone box outline with a caption set into its top line. The top margin follows the
 * font height, taken at construction and again on a font change, so a layout's children start
 * below the caption. The caption and colour setters ask for a repaint only when the value differs.
 */
#include "ui/widgets/frame_group.h"

#include <QEvent>
#include <QPainter>

namespace {

constexpr int kCaptionIndent = 8;
constexpr int kCaptionPadding = 2;

}  // namespace

FrameGroup::FrameGroup(QWidget* parent) : FrameGroup(QString(), parent) {}

FrameGroup::FrameGroup(const QString& caption, QWidget* parent) : MouseArea(parent), caption_(caption) {
    UpdateMargins();
}

void FrameGroup::SetCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    update();
}

void FrameGroup::SetTextColor(const QColor& color) {
    if (color == textColor_) return;
    textColor_ = color;
    update();
}

void FrameGroup::SetBackColor(const QColor& color) {
    if (color == backColor_) return;
    backColor_ = color;
    update();
}

QSize FrameGroup::minimumSizeHint() const {
    const int captionWidth = caption_.isEmpty() ? 0 : fontMetrics().horizontalAdvance(caption_) + 2 * kCaptionIndent;
    return QWidget::minimumSizeHint().expandedTo(QSize(captionWidth, fontMetrics().height() + 6));
}

void FrameGroup::UpdateMargins() { setContentsMargins(4, fontMetrics().height() + 2, 4, 4); }

void FrameGroup::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) UpdateMargins();
    QWidget::changeEvent(event);
}

void FrameGroup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (backColor_.isValid()) painter.fillRect(rect(), backColor_);

    const QFontMetrics metrics = fontMetrics();
    const int top = metrics.height() / 2;
    // With a one-pixel pen drawRect() reaches one pixel past the right and bottom edges, and the
    // light line is shifted by one more; taking off 2 keeps both inside the widget.
    const QRect frame = rect().adjusted(0, top, -2, -2);
    // Etched line: a shadow line with a light line one pixel below and right.
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.translated(1, 1));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(frame);

    if (caption_.isEmpty()) return;
    const int width = metrics.horizontalAdvance(caption_);
    const QRect captionBox(kCaptionIndent - kCaptionPadding, 0, width + 2 * kCaptionPadding, metrics.height());
    // The frame's top line runs through the middle of the caption, so this fill breaks the line
    // before the text is drawn.
    painter.fillRect(captionBox, backColor_.isValid() ? backColor_ : palette().color(QPalette::Window));
    painter.setPen(isEnabled() ? textColor_ : palette().color(QPalette::Disabled, QPalette::WindowText));
    painter.drawText(captionBox, Qt::AlignCenter, caption_);
}
