/*
 * Works out the pixel positions and texts of the band scope's plot without drawing or keeping
 * state. In plot pixels y grows downwards, so a stronger signal has a smaller y. MarkX turns a
 * frequency into a column and PointerFreq a column into a frequency, while PressFrequency settles
 * whether a pointer's frequency may be tuned. Frequencies stay in MHz and become kHz only in the
 * texts.
 */
#include "scope/scope_geometry.h"

#include "core/text_format.h"
#include "core/units.h"

#include <cmath>

namespace {
constexpr int kCentreLineWidth = 3;
constexpr int kLegendY = -5;
constexpr int kLeftLegendX = 5;
constexpr int kRightLegendInset = 11;
constexpr int kCentreCaptionInset = 13;
constexpr int kEndCaptionInsetBelow10 = 27;
constexpr int kEndCaptionInset = 33;
constexpr int kStepTextInset = 26;
constexpr int kFilterTextInset = 133;
constexpr int kFilterBlank = 56;
constexpr int kStepTextDigits = 9;  // "30000.000", the widest step text
}  // namespace

double SampleX(const PlotGeometry& g, int i) { return i * double(g.PlotRight()) / kScopeSamples; }

// At the default height of 129 the baseline is 112 and the scale 97 pixels high, so smeterMax
// lands on 15, the grid's top line. Without a positive smeterMax the value is put on the baseline,
// which avoids a division by zero.
double SampleY(const PlotGeometry& g, double value, double smeterMax) {
    if (!(smeterMax > 0)) return g.Baseline();
    return g.Baseline() - (g.H - kTopMargin - kBottomMargin) * value / smeterMax;
}

PlotPoint TraceOrigin(const PlotGeometry& g) { return {0, double(g.Baseline() - 1)}; }

std::vector<GridLine> GridLines(const PlotGeometry& g) {
    std::vector<GridLine> lines;
    for (int k = 0; k <= kGridRows; ++k) {
        const double y = kTopMargin + k * g.GridDY();
        lines.push_back({double(g.PlotLeft()), y, double(g.PlotRight() + 1), y, 1, GridLine::Grid});
    }
    for (int k = 0; k <= kGridColumns; ++k) {
        const double x = g.PlotLeft() + k * g.GridDX();
        // Column 10 of 20 is the thick centre line and ends at H - 18, one pixel above the
        // baseline. The last column has its own ends too, from 16 to H - 16.
        if (k == kGridColumns / 2)
            lines.push_back({x, double(kTopMargin), x, double(g.H - 18), kCentreLineWidth, GridLine::Centre});
        else if (k == kGridColumns)
            lines.push_back({double(g.W - 1), 16.0, double(g.W - 1), double(g.H - 16), 1, GridLine::Grid});
        else
            lines.push_back({x, double(kTopMargin), x, double(g.Baseline()), 1, GridLine::Grid});
    }
    return lines;
}

std::vector<PlotText> LegendLabels(const PlotGeometry& g, int stripWidth, bool leftStrip) {
    std::vector<PlotText> labels;
    const double x = leftStrip ? kLeftLegendX : stripWidth - kRightLegendInset;
    for (int k = 0; k <= kGridRows; ++k)
        labels.push_back({x, kTopMargin + k * g.GridDY() + kLegendY, QString::number(kGridRows - k)});
    return labels;
}

namespace {
QString CaptionFreq(double mhz, bool khz) {
    return khz ? FormatNumber(1000 * mhz, QStringLiteral("##000")) : FormatNumber(mhz, QStringLiteral("#0.000"));
}
}  // namespace

std::vector<PlotText> RangeCaptions(const PlotGeometry& g, const ScopeState& s, double curFreqMHz, bool khz) {
    // The current frequency picks the inset for the end caption, even when EndFreq lies on the
    // other side of 10 MHz.
    const double endX = g.W - (curFreqMHz < 10 ? kEndCaptionInsetBelow10 : kEndCaptionInset);
    return {{0, 0, CaptionFreq(s.StartFreq, khz)},
            {g.W / 2.0 - kCentreCaptionInset, 0, CaptionFreq(s.CenterFreq, khz)},
            {endX, 0, CaptionFreq(s.EndFreq, khz)}};
}

QString ScopeCaption(double centerMHz, bool khz) {
    const QString head = QStringLiteral("BandScope Center Frequency = ");
    if (khz) return head + FormatNumber(1000 * centerMHz, QStringLiteral("###00.000")) + QStringLiteral(" kHz");
    return head + FormatNumber(centerMHz, QStringLiteral("0#.000000")) + QStringLiteral(" mHz");
}

PlotText StepText(const PlotGeometry& g, double freqMHz, bool khz) {
    const QString text = khz ? FormatNumber(1000 * freqMHz, QStringLiteral("##000.000"))
                             : FormatNumber(freqMHz, QStringLiteral("0.0000"));
    return {g.W / 2.0 - kStepTextInset, double(g.TextRow()), text, kStepTextDigits};
}

PlotText FilterText(const PlotGeometry& g, std::optional<int> widthHz) {
    const QString text = widthHz ? QStringLiteral("Filter = ") + QString::number(*widthHz) + QStringLiteral(" Hz")
                                 : QString(kFilterBlank, u' ');
    return {double(g.W - kFilterTextInset), double(g.TextRow()), text};
}

QString NoAnswerText(int unansweredSteps) {
    if (unansweredSteps <= 0) return QString();
    return QStringLiteral("Receiver did not answer (%1 of %2 steps)").arg(unansweredSteps).arg(kScopeSamples + 6);
}

std::optional<int> MarkX(const ScopeState& s, double freqMHz) {
    // The negated comparisons make a NaN give no mark as well. Both ends count as inside: for 0.02
    // MHz swept in steps of 0.00004, the start is column 0, the centre 250 and the end 500.
    if (!(s.SampleStep > 0) || !(freqMHz >= s.StartFreq && freqMHz <= s.EndFreq)) return std::nullopt;
    return static_cast<int>(RoundHalfEven((freqMHz - s.StartFreq) / s.SampleStep));
}

double PointerFreq(const PlotGeometry& g, const ScopeState& s, double x) {
    double f = 1;
    if (x <= g.PlotLeft())
        f = 0;
    else if (x < g.PlotRight())
        f = (x - g.PlotLeft()) / g.PlotRight();
    return s.StartFreq + s.SweepWidth * f;
}

QString PointerTip(const PlotGeometry& g, const ScopeState& s, double x, bool khz) {
    // Checked first, because PointerFreq answers with the nearer end of the sweep for a position
    // off the plot.
    if (x < g.PlotLeft() || x > g.PlotRight()) return QString();
    const double f = PointerFreq(g, s, x);
    // SetupFreqs chose FreqFormat from cfg.KHZ, so khz has to agree with that setting.
    return u' ' + FormatNumber(khz ? 1000 * f : f, s.FreqFormat) + u' ';
}

std::optional<double> PressFrequency(double pointerFreqMHz, bool snap, int32_t stepHz, double minFreqMHz,
                                     double maxFreqMHz) {
    double f = pointerFreqMHz;
    // At 7.1034 MHz with a step of 5000 Hz, 1420.68 steps round to 1421, which gives 7.105 MHz; a
    // tie goes to the even multiple.
    if (snap && stepHz > 0) f = (stepHz / kHzPerMHz) * RoundHalfEven(pointerFreqMHz * kHzPerMHz / stepHz);
    // The range is checked after snapping, since rounding can carry the frequency past a limit.
    // The lower limit itself is refused, the upper one accepted.
    if (!(f > minFreqMHz && f <= maxFreqMHz)) return std::nullopt;
    return f;
}
