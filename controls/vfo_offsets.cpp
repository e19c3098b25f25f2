/*
 * Passes the VFO, data-mode and calibration choices to the radio and shows their outcome through
 * the view. VFO captions follow the radio's announcements, not the button, so SwapVfo draws
 * nothing itself. The only display state kept here is the VFO last shown; offsets are read from
 * the receiver state and the settings.
 */
#include "controls/vfo_offsets.h"

#include "core/commands.h"

#include "core/tables.h"
#include "core/text_format.h"

#include <utility>

VfoOffsets::VfoOffsets(Radio& radio)
    : radio_(radio), rx_(radio.State()), cfg_(radio.Settings()), shownVfo_(rx_.CurVfo) {
    // The first announcement tells the VFO the receiver starts on; only a switch leaves the
    // memory button that was tuned unmarked, since the other VFO holds another setting.
    switches_ = QObject::connect(&radio.Notifier(), &RadioNotifier::vfoChanged, [this](int vfo) {
        view_->ShowVfoCaption(VfoCaption(vfo));
        // The exchange stores the new VFO and yields the old one, so a repeated announcement keeps
        // the mark.
        if (std::exchange(shownVfo_, vfo) != vfo) view_->MarkMemoryButton(0);
    });
}

// The lambda holds this object's pointer, so the connection must not outlive it.
VfoOffsets::~VfoOffsets() { QObject::disconnect(switches_); }

// ---- VFO A/B ----

void VfoOffsets::SwapVfo(int item) {
    if (item == 0 || item == 1)
        radio_.CopyVfo(item);
    else if (item == 2)
        radio_.ExchangeVfos();
}

// ---- Data modes ----

void VfoOffsets::OpenDataModes() {
    // Clears the selection first: an index outside 0..7, such as kNoDataMode (10), then shows no
    // option.
    view_->ShowDataOption(-1);
    const int index = rx_.DataModeIndex;
    if (index >= 0 && index < static_cast<int>(DataModes.size())) {
        view_->ShowDataOption(index);
        ChooseDataMode(index);  // showing the choice again acts as choosing it
    }
    // Must come last, because ChooseDataMode hides the panel.
    view_->ShowDataModes(true);
}

void VfoOffsets::ChooseDataMode(int option) {
    if (option == kDataOptionNone) {
        view_->ShowDataButtonActive(false);
        view_->ShowDataModes(false);
        radio_.SetDataMode(option);
        view_->ShowOffsetLabel(QString());
        return;
    }
    // A mode the radio refuses leaves the button, panel and label as they were.
    if (!radio_.SetDataMode(option)) return;
    view_->ShowDataButtonActive(true);
    view_->ShowDataModes(false);
    view_->ShowOffsetLabel(QStringLiteral("+Off ") + PlainNumber(rx_.DataOffset));
}

void VfoOffsets::ClearDataOffset() {
    view_->ShowOffsetLabel(QString());
    view_->ShowDataButtonActive(false);
    radio_.DropDataOffset();
}

// ---- Calibration offset ----

void VfoOffsets::OffsetMenuChosen(int item) {
    const auto& cfg = cfg_;
    if (item == 1)
        radio_.SetCalibration(true);
    else if (item == 2)
        radio_.SetCalibration(false, cfg.Offset2);
    else if (item == 3)
        radio_.SetCalibration(false, cfg.Offset3);
    else
        return;
    // Follows SetCalibration because it ends in a retune, which must use the new offset.
    SetUpOffsetMenu(item);
}

std::array<QString, 3> VfoOffsets::OffsetMenuCaptions(double offset2, double offset3) {
    return {QStringLiteral("Auto [Def]"), PlainNumber(offset2) + QStringLiteral(" Hz"),
            PlainNumber(offset3) + QStringLiteral(" Hz")};
}

void VfoOffsets::SetUpOffsetMenu(int item) {
    const auto& cfg = cfg_;
    view_->ShowOffsetMenu(item >= 1 && item <= 3 ? item : 0, OffsetMenuCaptions(cfg.Offset2, cfg.Offset3));
    radio_.TuneTo(rx_.CurFreqMHz);
}
