#pragma once
// Under the band scope's plot: the waterfall of the session's passes and the strongest peaks of
// the last pass with the list's names for them. A click on a row tunes there.

#include "scope/scope_names.h"

#include <QWidget>
#include <functional>
#include <vector>

class QTableWidget;
class ScopeWaterfall;

class ScopeNamesPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPeaks = 8;

    ScopeNamesPanel(int leftMargin, QWidget* parent = nullptr);

    ScopeWaterfall* Waterfall() const { return waterfall_; }
    QTableWidget* Peaks() const { return peaks_; }
    // The frequency in kHz or MHz as the display shows it.
    void ShowPeaks(const std::vector<ScopePeak>& peaks, bool khz);
    const std::vector<ScopePeak>& Shown() const { return shown_; }

    std::function<void(const ScopePeak&)> onPeakChosen;

private:
    ScopeWaterfall* waterfall_ = nullptr;
    QTableWidget* peaks_ = nullptr;
    std::vector<ScopePeak> shown_;
};
