#pragma once

#include <QColor>
#include <QtGlobal>

class QWidget;

// Colours are stored and exchanged as 24-bit values laid out 0x00BBGGRR (red in
// the low byte), the form the settings and the data files use. The painted
// widgets take QColor; these two convert at the boundary.

// The top byte is ignored so that a stray flag there cannot produce an
// out-of-range component.
inline QColor FromBgr(quint32 bgr) {
    return QColor(int(bgr & 0xFFu), int((bgr >> 8) & 0xFFu), int((bgr >> 16) & 0xFFu));
}

inline quint32 ToBgr(const QColor& color) {
    const QColor rgb = color.toRgb();
    return quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16);
}

// Plain labels and list boxes on the panel are coloured through their palette;
// these set every role a label, a list or a line edit reads, so the same call
// serves all of them. SetWidgetBackColor also turns on autoFillBackground so a
// label over a differently coloured parent shows its own back colour.
void SetWidgetBackColor(QWidget* widget, const QColor& color);
void SetWidgetTextColor(QWidget* widget, const QColor& color);
