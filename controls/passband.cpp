/*
 * PassbandGeometry turns numbers into lines and texts, and a mouse position into a shift, without
 * touching the radio or a view. PassbandShift adds the drag state and joins the two: Redraw goes
 * from the receiver's shift to an x for the view, MouseMove from an x to a shift for the radio.
 */
#include "controls/passband.h"

#include "core/text_format.h"

#include <cmath>
#include <cstdlib>

namespace PassbandGeometry {

namespace {
constexpr double kTwipsPer6000Hz = 900;
constexpr double kHzAcross = 12000;

Text ValueText(int shiftHz, int pbtSign, double y) {
    return {QPointF(25, y), QString::number(shiftHz * pbtSign) + QStringLiteral(" Hz"), Text::Fixed, 8};
}
}  // namespace

double CenterX(double width) { return static_cast<double>(RoundHalfEven(width / 2)); }

// At the default width the centre is 915, so a shift of 2000 Hz lies 300 twips to its right, at
// 1215.
double CalcXX(double shiftHz, double centerX) { return shiftHz / 6000 * kTwipsPer6000Hz + centerX; }

Drawing DrawPBS(double x, int shiftHz, int pbtSign, int filterWidthHz, double width, double height) {
    Drawing d;
    const double W = width, H = height;
    // At the default height g is 161.75, which puts the five grid lines from 25 down to 672.
    const double g = H / 4 - 22;
    for (int i = 0; i <= 4; ++i) d.lines.push_back({QLineF(1, 25 + i * g, W, 25 + i * g), Line::Fore, 1});
    d.texts.push_back({QPointF(1370, 480), QStringLiteral("-60 db"), Text::Small, 6});
    d.texts.push_back({QPointF(1430, 8), QStringLiteral("-6 db"), Text::Small, 6});
    for (double vx : {1.0, W - 15, CenterX(W)}) d.lines.push_back({QLineF(vx, 25, vx, H - 25), Line::Fore, 1});

    // Half the filter's width on the picture's scale: 6000 Hz gives 457.5 of 1830 twips. The
    // sloping sides spread by another half of that, 228.75, at the foot.
    const double h = filterWidthHz / 2.0 / kHzAcross * W;
    const double left = x - h, right = x + h;
    d.lines.push_back({QLineF(x, 45, x, H - 25), Line::Fore, 1});
    d.lines.push_back({QLineF(left, 55, right, 55), Line::Bandwidth, 2});
    d.lines.push_back({QLineF(left, 45, left - h / 2, H - 25), Line::Bandwidth, 2});
    d.lines.push_back({QLineF(right, 45, right + h / 2, H - 25), Line::Bandwidth, 2});
    d.texts.push_back(ValueText(shiftHz, pbtSign, 142));
    return d;
}

Text ValueReprint(int shiftHz, int pbtSign) { return ValueText(shiftHz, pbtSign, 145); }

std::optional<int16_t> ShiftForDrag(double x, double centerX, const QString& mode, int pbtSign) {
    const double d = static_cast<double>(RoundHalfEven(x - centerX));
    const double v = d / kTwipsPer6000Hz * 6000;
    const int64_t rounded = RoundHalfEven(v);
    if (mode == u"AM") {
        // The limit is tested before this rounding, which cannot pass it, since 4000 is itself a
        // multiple of 20.
        if (std::llabs(rounded) > 4000) return std::nullopt;
        // Down to the 20 Hz step below, also for negative shifts (-133 gives -140).
        return static_cast<int16_t>(std::floor(rounded / 20.0) * 20);
    }
    const int64_t n = rounded * pbtSign;
    if (std::llabs(n) > 2000) return std::nullopt;
    return static_cast<int16_t>(n);
}

}  // namespace PassbandGeometry

PassbandShift::PassbandShift(Radio& radio, double width)
    : radio_(radio), rx_(radio.State()), width_(width), centerX_(PassbandGeometry::CenterX(width)) {}

void PassbandShift::Redraw() {
    const auto& rx = rx_;
    view_->DrawPassband(CalcXX(rx.PBTValue * rx.PBTSign), rx.PBTValue);
}

void PassbandShift::MouseMove(double x) {
    if (!dragging_) return;
    const auto& rx = rx_;
    const auto shift = PassbandGeometry::ShiftForDrag(x, centerX_, rx.CurModeName, rx.PBTSign);
    if (!shift) return;  // the passband stays where it was last drawn
    // Set before the drawing, because rx_ refers to the radio's state and PBTValue is read from it
    // afterwards.
    radio_.SetShift(*shift);
    // Drawn under the mouse, not at the shift's own x, so that it follows the hand exactly.
    view_->DrawPassband(x, rx.PBTValue);
}

void PassbandShift::DoubleClick() {
    // The view is given 0 outright, as the receiver's shift is set only after the drawing.
    view_->DrawPassband(width_ / 2, 0);
    view_->ReprintPassbandValue();
    radio_.SetShift(0);
}
