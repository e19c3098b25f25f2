#pragma once
// The front panel's mode, AGC, filter and step selectors: each press or pick becomes the
// receiver's verb. A press on the lit button or row applies it once more (the operator's way to
// put the receiver right), and a pick the program makes itself while it shows a list runs
// nothing.

#include <functional>
#include <utility>

class Radio;

class ReceiverControls {
public:
    // programSelecting says whether the program itself is moving a list's selection (true
    // while it fills or shows a list); the mode and AGC buttons have no list and need none.
    explicit ReceiverControls(Radio& radio, std::function<bool()> programSelecting = {})
        : radio_(radio), programSelecting_(std::move(programSelecting)) {}

    // The mode buttons, 1 AM, 2 LSB, 3 USB, 4 CW.
    void ModeButtonPressed(int index);
    // The AGC buttons, 1 slow, 2 medium, 3 fast.
    void AgcButtonPressed(int agc);
    // The six filter buttons (0..5), each the width its profile gives it in the present mode.
    void FilterButtonPressed(int k);
    // A row of the filter list or of the step list.
    void FilterListSelected(int row);
    void StepListSelected(int row);

private:
    bool ProgramSelecting() const { return programSelecting_ && programSelecting_(); }

    Radio& radio_;
    std::function<bool()> programSelecting_;
};
