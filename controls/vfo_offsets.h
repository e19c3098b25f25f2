#pragma once
// The two VFOs (toggle, copy, swap), the data-mode offsets for facsimile and RTTY chosen on the
// "Data" panel, and the calibration offset of the "Frequency OffSets" menu. Both offsets enter
// only the tuning command; the digits never show them.

#include "core/data_modes.h"
#include "core/radio.h"
#include "controls/tuning_view.h"

#include <QMetaObject>
#include <array>

class VfoOffsets {
public:
    // The view shows every switch of the VFOs the receiver announces, whoever made it (this
    // panel, a network client).
    explicit VfoOffsets(Radio& radio);
    ~VfoOffsets();
    VfoOffsets(const VfoOffsets&) = delete;
    VfoOffsets& operator=(const VfoOffsets&) = delete;
    void SetView(TuningView* view) { view_ = view ? view : &nullView_; }

    // The VFO button (or a press on the other VFO's digits).
    void ToggleVfo() { radio_.ToggleVfo(); }
    // The "VFO" menu: 0 "VFO A to VFO B", 1 "VFO B to VFO A", 2 "Swap VFO A / VFO B".
    void SwapVfo(int item);
    static QString VfoCaption(int curVfo) { return curVfo == 1 ? QStringLiteral("B") : QStringLiteral("A"); }

    // The "Data" button: opens the panel, applying the current data mode once more.
    void OpenDataModes();
    // An option of the panel, 0..7 or 8 for "None".
    void ChooseDataMode(int option);
    // A click on the panel's frame closes it without a choice.
    void DataFrameClicked() { view_->ShowDataModes(false); }
    // A double-click on the offset label drops the data offset.
    void ClearDataOffset();

    // "Frequency OffSets" item 1 "Auto", 2 "Offset 2", 3 "Offset 3".
    void OffsetMenuChosen(int item);
    // Check marks and captions of the menu, then a retune with the offset now in force.
    void SetUpOffsetMenu(int item);
    static std::array<QString, 3> OffsetMenuCaptions(double offset2, double offset3);

private:
    Radio& radio_;
    const ReceiverState& rx_;
    const SettingsFields& cfg_;
    TuningView nullView_;
    TuningView* view_ = &nullView_;
    int shownVfo_;  // the VFO the caption shows
    QMetaObject::Connection switches_;
};
