#pragma once
// Window positions are kept in twips (1/1440 inch), the unit of the stored settings, so that a
// settings file means the same place on screens of any resolution.

#include "settings/settings_keys.h"

#include <QPoint>
#include <QPointF>

class QWidget;

// Twips per pixel of the primary screen, from its real logical resolution.
double TwipsPerPixelX();
double TwipsPerPixelY();
// The primary screen's size in twips.
ScreenTwips PrimaryScreenTwips();
QPoint TwipsToPixels(double leftTwips, double topTwips);
// A pixel position in twips (left, top).
QPointF PixelsToTwips(QPoint pixels);
