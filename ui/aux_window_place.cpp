#include "ui/aux_window_place.h"

#include "platform/screen_metrics.h"

#include <QWidget>
#include <cmath>

void PlaceAuxWindow(QWidget* window, double leftTwips, double topTwips, double widthTwips, double heightTwips,
                    bool onTop) {
    window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    const QPoint size = TwipsToPixels(widthTwips, heightTwips);
    // The twips size is the window's intended size; fonts bigger than the original's may need more.
    window->resize(window->minimumSizeHint().expandedTo(QSize(size.x(), size.y())));
    window->move(TwipsToPixels(leftTwips, topTwips));
}

QPointF AuxWindowTwips(const QWidget* window) { return PixelsToTwips(window->pos()); }
