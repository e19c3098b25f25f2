/*
 * Paints a flat field with a two-pixel inset edge and an optional caption. The setters skip
 * unchanged values; a colour change is also written to the palette, which is there for child
 * widgets, as painting here reads the colour fields directly.
 */
#include "ui/widgets/sunken_panel.h"

#include <QPainter>

SunkenPanel::SunkenPanel(QWidget* parent) : MouseArea(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setContentsMargins(kBevel, kBevel, kBevel, kBevel);
    ApplyPalette();
}

void SunkenPanel::ApplyPalette() {
    // Starts from the current palette so that its other roles survive.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, backColor_);
    colours.setColor(QPalette::WindowText, textColor_);
    setPalette(colours);
}

void SunkenPanel::SetBackColor(const QColor& color) {
    if (color == backColor_) return;
    backColor_ = color;
    ApplyPalette();
    update();
}

void SunkenPanel::SetTextColor(const QColor& color) {
    if (color == textColor_) return;
    textColor_ = color;
    ApplyPalette();
    update();
}

void SunkenPanel::SetCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    update();
}

void SunkenPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = rect();
    painter.fillRect(area, backColor_);

    // Shadow on the top and left, light on the bottom and right: the panel
    // reads as set into the front, the opposite of a button.
    auto edge = [&](const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        // Drawn second, so this colour takes the two corners both pairs of lines share, top right
        // and bottom left.
        painter.setPen(bottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    };
    edge(area, QColor(128, 128, 128), QColor(255, 255, 255));
    // One pixel further in; the two rings together fill kBevel, which the contents margins keep
    // free of laid-out children.
    edge(area.adjusted(1, 1, -1, -1), QColor(40, 40, 40), QColor(212, 208, 200));

    if (!caption_.isEmpty()) {
        painter.setPen(textColor_);
        painter.drawText(area.adjusted(kBevel, kBevel, -kBevel, -kBevel), Qt::AlignCenter, caption_);
    }
}
