/*
 * Converts between pixels and twips through the primary screen's logical resolution, which is
 * asked for on each call rather than kept.
 */
#include "platform/screen_metrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace {
double TwipsPerPixel(bool x) {
    const QScreen* s = QGuiApplication::primaryScreen();
    // Without a screen 96 dpi is assumed, giving 1440 / 96 = 15 twips per pixel, the same as the
    // fallback below for a dpi of zero.
    const double dpi = s ? (x ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY()) : 96.0;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}
}  // namespace

double TwipsPerPixelX() { return TwipsPerPixel(true); }
double TwipsPerPixelY() { return TwipsPerPixel(false); }

ScreenTwips PrimaryScreenTwips() {
    const QScreen* s = QGuiApplication::primaryScreen();
    const QSize size = s ? s->size() : QSize(1024, 768);
    return {size.width() * TwipsPerPixelX(), size.height() * TwipsPerPixelY()};
}

QPoint TwipsToPixels(double leftTwips, double topTwips) {
    auto px = [](double twips, double tpp) {
        // NaN and infinity become 0, since lround has no defined result for them.
        return std::isfinite(twips) ? static_cast<int>(std::lround(twips / tpp)) : 0;
    };
    return {px(leftTwips, TwipsPerPixelX()), px(topTwips, TwipsPerPixelY())};
}

QPointF PixelsToTwips(QPoint pixels) { return {pixels.x() * TwipsPerPixelX(), pixels.y() * TwipsPerPixelY()}; }
