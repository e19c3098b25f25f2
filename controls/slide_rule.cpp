/*
 * Computes the scale picture as plain numbers and turns clicks and nudges on it into tuning.
 * UpdateScale rounds the frequency to whole kHz and places ticks and labels from that one number
 * around a fixed centre; PlaceLabels then decides, from the drawn widths, which labels stay.
 * ClickFrequency runs the same mapping backwards, one kHz per pixel, so the click and the drawing
 * must use the same centre.
 */
#include "controls/slide_rule.h"

#include "core/text_format.h"
#include "core/units.h"

#include <algorithm>
#include <cmath>

namespace ScaleGeometry {

int CenterX(int widthPixels) { return widthPixels / 2; }

std::optional<int64_t> WholeKHz(double curFreqMHz, double minFreqMHz) {
    // Written as a negated comparison so that NaN is refused as well; infinity needs its own test,
    // since it passes the first.
    if (!(curFreqMHz >= minFreqMHz) || !std::isfinite(curFreqMHz)) return std::nullopt;
    return RoundHalfEven(1000 * curFreqMHz);
}

std::optional<Drawing> UpdateScale(double curFreqMHz, double minFreqMHz, bool khz, int width, int height) {
    const std::optional<int64_t> k = WholeKHz(curFreqMHz, minFreqMHz);
    if (!k) return std::nullopt;
    Drawing d;
    const int C = CenterX(width);
    const int H = height;
    d.k = *k;
    d.scaleBase = ScaleBase(d.k);
    // At k = 14074 scaleBase is 14000, offset 74 and r 4. With C = 200 a minor tick falls on x =
    // 196, which is 14070 kHz, and scaleBase itself on x = 126.
    const int offset = static_cast<int>(d.k - static_cast<int64_t>(d.scaleBase));  // 0..99
    d.r = offset % kMinorTickKHz;

    d.scaleLabels = ScaleLabels(d.scaleBase, khz);

    for (int i = 0; i <= 41; ++i) d.minorTicks.push_back(C - d.r + kMinorTickKHz * i);
    // Starts at 1 because the loop above has already placed the tick at C - r.
    for (int i = 1; i <= 41; ++i) d.minorTicks.push_back(C - d.r - kMinorTickKHz * i);
    d.minorTop = H - 8;
    d.minorBottom = H - 5;

    const int m = C - offset;  // the x of scaleBase
    for (int j = -4; j <= 5; ++j) d.majorTicks.push_back(m + kMajorTickKHz * j);
    d.majorTop = H - 10;
    d.majorBottom = H - 7;

    d.needleX = C;
    d.needleTop = 1;
    d.needleBottom = H - 2;

    const std::array<double, 5> lefts = LabelLefts(d.k, width);
    for (size_t slot = 0; slot < lefts.size(); ++slot)
        d.labels[slot] = Label{lefts[slot], d.scaleLabels[kLabelOrder[slot] + 2]};
    return d;
}

// floor rather than an integer division, so that k minus the base stays within 0..99 even for a
// negative k.
double ScaleBase(int64_t k) { return std::floor(k / 100.0) * 100; }

std::array<QString, 5> ScaleLabels(double scaleBase, bool khz) {
    std::array<QString, 5> texts;
    for (int j = -2; j <= 2; ++j) {
        const double value = scaleBase + 100 * j;
        texts[j + 2] = khz ? FormatNumber(value, QStringLiteral("###00"))
                           : FormatNumber(value / kKHzPerMHz, QStringLiteral("0.00"));
    }
    return texts;
}

std::array<double, 5> LabelLefts(int64_t k, int width) {
    const int offset = static_cast<int>(k - static_cast<int64_t>(ScaleBase(k)));  // 0..99
    const int m = CenterX(width) - offset;                                        // the x of scaleBase
    std::array<double, 5> lefts{};
    for (size_t slot = 0; slot < lefts.size(); ++slot) lefts[slot] = m + 100.0 * kLabelOrder[slot] - kLabelToMark;
    return lefts;
}

// The left edge of a picture shows k - CenterX, so the shift is the difference of the two left
// edges. The ticks repeat, so only its remainder matters; adding the period before the second %
// turns a negative one positive: -30 becomes 20.
int StripShift(int64_t k, int width, int64_t stripK, int stripWidth) {
    const int64_t shift = (k - CenterX(width)) - (stripK - CenterX(stripWidth));
    return static_cast<int>(((shift % kTickPeriodKHz) + kTickPeriodKHz) % kTickPeriodKHz);
}

std::vector<Label> PlaceLabels(const std::array<Label, 5>& labels, const std::array<double, 5>& widths,
                               double pictureWidth) {
    struct Span {
        double left, right;
    };
    std::vector<Span> placed;
    std::vector<Label> out;
    const auto clear = [&](double left, double right) {
        return std::all_of(placed.begin(), placed.end(),
                           [&](const Span& p) { return right + kLabelGap <= p.left || left >= p.right + kLabelGap; });
    };
    std::vector<size_t> cut;
    for (size_t i = 0; i < labels.size(); ++i) {
        // Labels that fit whole are placed first, so a label pulled in from an edge can never
        // displace one of them.
        if (labels[i].x >= 0 && labels[i].x + widths[i] <= pictureWidth) {
            placed.push_back({labels[i].x, labels[i].x + widths[i]});
            out.push_back(labels[i]);
        } else {
            cut.push_back(i);
        }
    }
    const auto pulledIn = [&](size_t i) {
        // The inner max keeps the upper bound from going below zero, which clamp does not allow,
        // when a label is wider than the picture.
        return std::clamp(labels[i].x, 0.0, std::max(0.0, pictureWidth - widths[i]));
    };
    // The labels that move least get their place first; equal moves keep the order of the slots.
    std::stable_sort(cut.begin(), cut.end(), [&](size_t a, size_t b) {
        return std::abs(pulledIn(a) - labels[a].x) < std::abs(pulledIn(b) - labels[b].x);
    });
    for (size_t i : cut) {
        const double x = pulledIn(i);
        const double mark = labels[i].x + kLabelToMark;
        // With a width of 30, a label at x = -6 moves to 0 and keeps its mark at 4 under it; one
        // at -15 has its mark at -5 and is left out.
        if (mark < x || mark > x + widths[i] || !clear(x, x + widths[i])) continue;
        placed.push_back({x, x + widths[i]});
        out.push_back(Label{x, labels[i].text});
    }
    return out;
}

double ClickFrequency(double curFreqMHz, double x, int centerX, bool snap, int32_t stepHz) {
    const double a = static_cast<double>(RoundHalfEven(x - centerX));
    double f = (kKHzPerMHz * curFreqMHz + a) / kKHzPerMHz;
    // From 14.0743 MHz a click 12 pixels right of the needle gives 14.0863, and a 1000 Hz step
    // snaps that to 14.086. A step of zero or less skips the snap and so the division by it.
    if (snap && stepHz > 0) f = (stepHz / kHzPerMHz) * static_cast<double>(RoundHalfEven((kHzPerMHz / stepHz) * f));
    return f;
}

}  // namespace ScaleGeometry

SlideRuleTuning::SlideRuleTuning(Radio& radio, SettingsFields& cfg, int centerX)
    : radio_(radio), cfg_(cfg), rx_(radio.State()), centerX_(centerX) {}

void SlideRuleTuning::Clicked(double x) {
    const auto& rx = rx_;
    radio_.TuneTo(ScaleGeometry::ClickFrequency(rx.CurFreqMHz, x, centerX_, cfg_.SnapInScale, rx.CurStepHz));
}

// The amount is added as it is: snapping applies to clicks only.
void SlideRuleTuning::Nudge(int index, Qt::MouseButton button) {
    if (index != 0 && index != 1) return;
    const double amount = button == Qt::LeftButton ? 0.001 : 0.0001;
    radio_.TuneTo(rx_.CurFreqMHz + (index == 1 ? amount : -amount));
}

void SlideRuleTuning::SetSnap(int item) {
    if (item != 0 && item != 1) return;
    cfg_.SnapInScale = item == 1;
    ShowSnapChecks();
}
