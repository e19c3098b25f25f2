#pragma once
// What a press on one of the large digits does: add (left button) or subtract (right button)
// the digit's place value, once per click, or repeating while held when "LEDAutoTune" is on.

#include "controls/press_hold_repeat.h"
#include "core/radio.h"

#include <Qt>

class DigitTuner {
public:
    DigitTuner(Radio& radio, PressHoldRepeat& repeat) : radio_(radio), repeat_(repeat) {}

    void Pressed(int index, Qt::MouseButton button);
    // A click's direction, chosen on the press: the right button steps down.
    void ChooseDirection(Qt::MouseButton button);
    void Released(int index, Qt::MouseButton button);
    // The step a click makes (the press chose its direction).
    void ClickStep(int index, TuneEffects effects = {});

private:
    Radio& radio_;
    PressHoldRepeat& repeat_;
    bool down_ = false;
};
