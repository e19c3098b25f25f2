#pragma once
// Where the band scope's plot puts things, in the plot's pixels, and the texts it shows. The
// plot is 501 x 129 at 15 twips per pixel so that sample i lies on pixel column i; the
// functions take any size and keep one sample per column when the width is 501.

#include "scope/scope_state.h"

#include <QString>
#include <optional>
#include <vector>

inline constexpr int kPlotWidth = 501;
inline constexpr int kPlotHeight = 129;
inline constexpr int kTopMargin = 15;
inline constexpr int kBottomMargin = 17;
inline constexpr int kGridRows = 10;
inline constexpr int kGridColumns = 20;

struct PlotGeometry {
    int W = kPlotWidth;
    int H = kPlotHeight;
    int PlotLeft() const { return 0; }
    int PlotRight() const { return W - 1; }
    int Baseline() const { return H - kBottomMargin; }
    double GridDY() const { return (H - kBottomMargin - kTopMargin) / double(kGridRows); }
    double GridDX() const { return (PlotRight() - PlotLeft()) / double(kGridColumns); }
    int TextRow() const { return H - 14; }
};

// The x of sample i (i at the plot's own width).
double SampleX(const PlotGeometry& g, int i);
// The y of a display value: 0 on the baseline, smeterMax on the grid's top line.
double SampleY(const PlotGeometry& g, double value, double smeterMax);
// Where the trace starts before sample 1.
struct PlotPoint {
    double x, y;
};
PlotPoint TraceOrigin(const PlotGeometry& g);

struct GridLine {
    enum Kind { Grid, Centre };
    double x1, y1, x2, y2;
    int width;
    Kind kind;
};
// The horizontal lines top to bottom, then the vertical ones left to right.
std::vector<GridLine> GridLines(const PlotGeometry& g);

struct PlotText {
    double x, y;
    QString text;
    // Texts printed one over the other at the same place: the room of this many digits is
    // cleared first, so that a shorter text leaves nothing of a longer one behind.
    int clearDigits = 0;
};
// The scale labels "10" at the top down to "0" at the baseline, in a strip of the given width.
std::vector<PlotText> LegendLabels(const PlotGeometry& g, int stripWidth, bool leftStrip);
// The range captions across the top of the plot.
std::vector<PlotText> RangeCaptions(const PlotGeometry& g, const ScopeState& s, double curFreqMHz, bool khz);

QString ScopeCaption(double centerMHz, bool khz);
// The step's (or the receiver's) frequency under the plot.
PlotText StepText(const PlotGeometry& g, double freqMHz, bool khz);
// "Filter = 1200 Hz", or the blank that covers it when the scope keeps the receiver's filter.
PlotText FilterText(const PlotGeometry& g, std::optional<int> widthHz);
// Shown under the plot after a sweep in which the receiver left steps unanswered.
QString NoAnswerText(int unansweredSteps);

// The column of the tuning mark, nothing when the frequency lies outside the sweep.
std::optional<int> MarkX(const ScopeState& s, double freqMHz);

// The frequency under the pointer, and the tip that reads it out (empty off the plot).
double PointerFreq(const PlotGeometry& g, const ScopeState& s, double x);
QString PointerTip(const PlotGeometry& g, const ScopeState& s, double x, bool khz);

// The frequency a press tunes: snapped to the step when asked, nothing when the receiver cannot
// be tuned there (the press then changes nothing).
std::optional<double> PressFrequency(double pointerFreqMHz, bool snap, int32_t stepHz, double minFreqMHz,
                                     double maxFreqMHz);
