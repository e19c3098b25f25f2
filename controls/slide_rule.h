#pragma once
// The slide-rule scale under the digits: one pixel per kHz around the tuned frequency, a fixed
// red needle in the middle, labels every 100 kHz. Its drawing as plain geometry, the click that
// tunes to a point of the scale (optionally snapped to the step), the "<" and ">" nudges and
// the snap menu.

#include "core/radio.h"
#include "controls/tuning_view.h"

#include <QString>
#include <QtCore/qnamespace.h>
#include <array>
#include <optional>
#include <vector>

namespace ScaleGeometry {

constexpr double kWidthTwips = 6020;
constexpr double kHeightTwips = 285;

// SlideCenterX: the whole part of half the width, the needle's x.
int CenterX(int widthPixels);

struct Label {
    double x;  // left edge of the text on the top row
    QString text;
};

struct Drawing {
    int64_t k = 0;                       // the frequency in whole kHz
    double scaleBase = 0;                // k rounded down to 100 kHz
    int r = 0;                           // (k - scaleBase) mod 10
    std::array<QString, 5> scaleLabels;  // ScaleLabels: scaleBase - 200, -100, +0, +100, +200
    std::vector<int> minorTicks;         // x of a tick every 10 kHz
    std::vector<int> majorTicks;         // x of a tick every 50 kHz
    int minorTop = 0, minorBottom = 0;   // y range of the minor ticks
    int majorTop = 0, majorBottom = 0;
    int needleX = 0, needleTop = 0, needleBottom = 0;
    std::array<Label, 5> labels;  // placed, in the order +0, -200, -100, +100, +200
};

// The whole kHz UpdateScale draws the picture for, or nothing where it draws none: a picture
// depends only on it and the unit.
std::optional<int64_t> WholeKHz(double curFreqMHz, double minFreqMHz);

// UpdateScale's picture, or nothing below the lowest frequency (the old picture stays).
std::optional<Drawing> UpdateScale(double curFreqMHz, double minFreqMHz, bool khz, int width, int height);

// The pieces of the picture that change at different paces. The labels' texts change every
// 100 kHz, their places every kHz; the ticks (one every 10 kHz, a long one every 50) repeat
// every kTickPeriodKHz, so the ticks at any kHz are a window onto one strip drawn once.
constexpr int kMinorTickKHz = 10;
constexpr int kMajorTickKHz = 50;
constexpr int kTickPeriodKHz = kMajorTickKHz;
// The label slots' hundreds of kHz from scaleBase, in the order of Drawing::labels.
constexpr std::array<int, 5> kLabelOrder{0, -2, -1, 1, 2};
// k rounded down to 100 kHz.
double ScaleBase(int64_t k);
// ScaleLabels: the texts of scaleBase - 200, -100, +0, +100, +200 kHz.
std::array<QString, 5> ScaleLabels(double scaleBase, bool khz);
// The labels' left edges at the whole kHz k, in the order of Drawing::labels.
std::array<double, 5> LabelLefts(int64_t k, int width);
// Where the window of a picture width pixels wide at the kHz k starts in a strip of ticks
// drawn stripWidth pixels wide at the kHz stripK (at least kTickPeriodKHz wider than the picture).
int StripShift(int64_t k, int width, int64_t stripK, int stripWidth);

// A label starts this far left of its 100 kHz mark; the least blank between two labels.
constexpr double kLabelToMark = 10;
constexpr double kLabelGap = 4;

// The labels as drawn, each with its drawn width. One that would be cut at an edge is pulled
// inside the picture as long as its mark stays under it (else it would name the wrong place) and
// left out otherwise, or when it would come closer than kLabelGap to a label already placed:
// no two ever print over each other.
std::vector<Label> PlaceLabels(const std::array<Label, 5>& labels, const std::array<double, 5>& widths,
                               double pictureWidth);

// The frequency a click at x tunes to: one kHz per pixel from the needle, then, with snapping,
// the nearest multiple of the step (halves to the even multiple).
double ClickFrequency(double curFreqMHz, double x, int centerX, bool snap, int32_t stepHz);

}  // namespace ScaleGeometry

class SlideRuleTuning {
public:
    // centerX is the scale picture's SlideCenterX in pixels.
    SlideRuleTuning(Radio& radio, SettingsFields& cfg, int centerX);
    void SetView(TuningView* view) { view_ = view ? view : &nullView_; }
    void SetCenterX(int centerX) { centerX_ = centerX; }
    int CenterX() const { return centerX_; }

    // Mouse-down on the scale, any button.
    void Clicked(double x);
    // Mouse-down on "<" (index 0) or ">" (1): 1 kHz with the left button, 100 Hz with any other.
    void Nudge(int index, Qt::MouseButton button);
    // "Snap in Slide Rule Tune": item 0 "No", 1 "Yes".
    void SetSnap(int item);
    void ShowSnapChecks() { view_->ShowSnapChecks(cfg_.SnapInScale); }

private:
    Radio& radio_;
    SettingsFields& cfg_;
    const ReceiverState& rx_;
    TuningView nullView_;
    TuningView* view_ = &nullView_;
    int centerX_;
};
