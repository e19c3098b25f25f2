/*
 * Turns each press or pick into one call on the radio, after dropping mode, filter and list
 * indexes that are out of range. A filter is chosen by its width, which is then mapped to a filter
 * number.
 */
#include "controls/receiver_controls.h"

#include "core/radio.h"
#include "core/tables.h"
#include "core/text_format.h"

void ReceiverControls::ModeButtonPressed(int index) {
    if (index < 1 || index > 4) return;
    radio_.SetMode(QString::fromLatin1(Tables::ModeNames[index]), Radio::Again::Send);
}

void ReceiverControls::AgcButtonPressed(int agc) { radio_.SetAgc(agc, Radio::Again::Send); }

void ReceiverControls::FilterButtonPressed(int k) {
    if (k < 0 || k > 5) return;
    radio_.SetFilter(FilterNumberForWidth(radio_.Settings().Button[k]), Radio::Again::Send);
}

void ReceiverControls::FilterListSelected(int row) {
    if (ProgramSelecting()) return;
    if (row < 0 || row >= Tables::kFilterCount) return;
    // The width is read back from the row's own text, so that text must stay readable as a number.
    radio_.SetFilter(FilterNumberForWidth(RoundToInt16(LenientNumber(FilterListRows()[row].text))), Radio::Again::Send);
}

void ReceiverControls::StepListSelected(int row) {
    if (ProgramSelecting()) return;
    if (row < 0 || row >= static_cast<int>(Tables::StepValues.size())) return;
    radio_.SetStep(Tables::StepValues[row], Radio::Again::Send);
}
