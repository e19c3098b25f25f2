#pragma once
// A window's place is its frame's: the title bar and border a window manager puts round it are
// part of where it stands, and the stored positions name the frame's top left corner. The frame
// is only known once the window manager has mapped the window, so a place set before the first
// show is set again then, from the real frame; and a window is kept within its screen's
// available area (the screen less the panels) when it is placed and when that area shrinks or
// the window moves to another screen.

#include <QPoint>
#include <QRect>

class QWidget;

// The rect moved the least way that puts it inside `area` (its top left inside when it is
// larger than the area).
QRect KeptInside(QRect r, const QRect& area);

// Puts the window's frame at `frameTopLeft` (pixels), kept on its screen's available area. A
// window not yet mapped is placed again from its real frame when the window manager has framed
// it. From then on the window is kept on its screen.
void PlaceFrame(QWidget* window, QPoint frameTopLeft);

// Where the window's frame stands now: the place still waiting for the frame when the window
// manager has not framed it yet.
QPoint FramePosition(const QWidget* window);
