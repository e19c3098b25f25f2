#pragma once
// The passband-shift picture: its drawing as plain geometry (so that it can be checked without
// a window) and the drag and double-click that set the shift. Coordinates are twips of the
// picture: 900 twips stand for 6000 Hz, and the whole width for 12 000 Hz of passband.

#include "core/radio.h"
#include "controls/tuning_view.h"

#include <QLineF>
#include <QPointF>
#include <QString>
#include <optional>
#include <vector>

namespace PassbandGeometry {

constexpr double kWidthTwips = 1830;
constexpr double kHeightTwips = 735;

// PBSCenterX: half the width, rounded to a whole number of twips.
double CenterX(double width = kWidthTwips);
// CalcXX: the x of the passband centre for a shift.
double CalcXX(double shiftHz, double centerX);

struct Line {
    enum Colour { Fore, Bandwidth };  // "PBForecolor", "PBBWColor"
    QLineF line;
    Colour colour;
    int penWidth;  // pixels
};

struct Text {
    enum Font { Small, Fixed };  // "Small Fonts" 6 pt, "Courier New" 8 pt
    QPointF topLeft;
    QString text;
    Font font;
    int pointSize;
};

struct Drawing {
    std::vector<Line> lines;
    std::vector<Text> texts;  // all in the fore colour
};

// DrawPBS: the grid, its scale texts, the frame and centre lines, the trapezoid of a filter
// filterWidthHz wide centred at x, and the printed shift (shiftHz x pbtSign).
Drawing DrawPBS(double x, int shiftHz, int pbtSign, int filterWidthHz, double width = kWidthTwips,
                double height = kHeightTwips);
// The shift text as printed once more after a double-click, a little lower.
Text ValueReprint(int shiftHz, int pbtSign);

// The shift a drag to x gives, or nothing when it lies beyond the limit (+-4000 Hz in AM,
// +-2000 Hz otherwise) and the move is ignored. AM shifts come in 20 Hz steps, rounded down.
std::optional<int16_t> ShiftForDrag(double x, double centerX, const QString& mode, int pbtSign);

}  // namespace PassbandGeometry

class PassbandShift {
public:
    explicit PassbandShift(Radio& radio, double width = PassbandGeometry::kWidthTwips);
    void SetView(TuningView* view) { view_ = view ? view : &nullView_; }

    double CenterX() const { return centerX_; }
    double CalcXX(double shiftHz) const { return PassbandGeometry::CalcXX(shiftHz, centerX_); }
    // The redraw after the mode, the filter or the whole state changed.
    void Redraw();

    void MouseDown() { dragging_ = true; }
    void MouseUp() { dragging_ = false; }
    void MouseMove(double x);
    void DoubleClick();

private:
    Radio& radio_;
    const ReceiverState& rx_;
    TuningView nullView_;
    TuningView* view_ = &nullView_;
    double width_;
    double centerX_;
    bool dragging_ = false;
};
