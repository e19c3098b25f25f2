#pragma once
// The filter frame (six profile buttons and the list of all 34 filters) and the step frame
// ("Step Hz" with the list of the 17 steps).

#include "core/radio.h"

#include <QWidget>
#include <array>
#include <functional>

class FrameGroup;
class PanelButton;
class ProgramSelection;
class QListWidget;
class ToolTips;

class FilterStepPanel : public QWidget {
    Q_OBJECT
public:
    FilterStepPanel(Radio& radio, const ProgramSelection& selection, ToolTips& tips, QWidget* parent = nullptr);

    void ShowFilterButtons(const std::array<int16_t, 6>& widths, const std::array<bool, 6>& red);
    void ShowFilterFrameCaption(const QString& caption);
    // Move a list's selection as code does: the list's handler is not run from here.
    void ShowFilterRow(int row);
    void ShowStepRow(int row);
    void FillFilterList();
    void FillStepList();

    FrameGroup* FilterFrame() const { return filterFrame_; }
    PanelButton* BWButton(int k) const { return bwButtons_.at(k); }  // 0..5
    QListWidget* BWList() const { return bwList_; }
    QListWidget* StepList() const { return stepList_; }

private:
    FrameGroup* filterFrame_;
    FrameGroup* stepFrame_;
    std::array<PanelButton*, 6> bwButtons_{};
    std::array<int16_t, 6> widths_{};
    QListWidget* bwList_;
    QListWidget* stepList_;
};
