#pragma once
// Where the small windows (keypad, band selector, compact window) stand: their stored
// positions and sizes are in twips, and each may be kept above other windows.

#include <QPointF>

class QWidget;

// Moves the window to its stored position, sizes it from twips and, when asked, keeps it on top.
void PlaceAuxWindow(QWidget* window, double leftTwips, double topTwips, double widthTwips, double heightTwips,
                    bool onTop);
// The window's position in twips (left, top), as it is stored when the window closes.
QPointF AuxWindowTwips(const QWidget* window);
