/*
 * Recolours a widget by changing chosen roles in a copy of its palette and setting that copy back,
 * so the other roles keep their colours; a null widget is ignored.
 */
#include "ui/widgets/bgr_color.h"

#include <QPalette>
#include <QWidget>

void SetWidgetBackColor(QWidget* widget, const QColor& color) {
    if (widget == nullptr) return;
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button}) palette.setColor(role, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void SetWidgetTextColor(QWidget* widget, const QColor& color) {
    if (widget == nullptr) return;
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, color);
    widget->setPalette(palette);
}
