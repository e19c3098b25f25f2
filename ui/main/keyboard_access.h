#pragma once
// What makes the panel usable by the keyboard alone: the order Tab visits its controls in, and
// a menu that opens each of the other windows, with a shortcut each.

#include <QList>

class QMenu;
class QMenuBar;
class QWidget;

// One region of the panel in the Tab cycle. Its controls are visited in the order they were
// made, or by rows (top to bottom, left to right) where they were added out of order.
struct TabRegion {
    QWidget* region;
    bool byRows = false;
};

// Chains the focusable controls of the regions, region after region, in one Tab cycle.
void OrderTabStops(const QList<TabRegion>& regions);

// The window menu: an item for each window button of the panel (found by its caption), which
// does what a click on the button does. Inserted before `before` (the end when null).
QMenu* BuildWindowsMenu(QMenuBar* bar, QWidget* panel, QMenu* before);
