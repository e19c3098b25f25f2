#include "ui/main/digit_tuner.h"

#include "core/tables.h"
#include "core/text_format.h"

void DigitTuner::Pressed(int index, Qt::MouseButton button) {
    if (index < 0 || index > 7) return;
    const int32_t place = Tables::DigitPlaceValues[index];
    if (!radio_.Settings().LEDAutoTune) {
        // The direction is chosen on the press and the step made on the release.
        ChooseDirection(button);
        return;
    }
    if (button == Qt::LeftButton)
        repeat_.Press(0, 1, place);
    else if (button == Qt::RightButton)
        repeat_.Press(1, 1, -place);
}

void DigitTuner::ChooseDirection(Qt::MouseButton button) {
    if (button == Qt::LeftButton) down_ = false;
    if (button == Qt::RightButton) down_ = true;
}

void DigitTuner::Released(int index, Qt::MouseButton) {
    if (index < 0 || index > 7) return;
    if (radio_.Settings().LEDAutoTune)
        repeat_.Release();
    else
        ClickStep(index);
}

void DigitTuner::ClickStep(int index, TuneEffects effects) {
    const auto place = static_cast<int32_t>(Tables::DigitPlaceValues[index]);
    // A step that would reach a limit is undone; the display is refreshed all the same.
    radio_.StepBy(down_ ? -place : place, effects, Radio::StepLimit::Ahead);
}
