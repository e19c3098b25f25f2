#include "ui/main/digit_tuner.h"

#include "core/tables.h"
#include "core/text_format.h"

void DigitTuner::Pressed(int index, Qt::MouseButton button) {
    if (index < 0 || index > 7) return;
    auto& ctx = radio_.ctx();
    const int32_t place = Tables::DigitPlaceValues[index];
    if (!ctx.cfg.LEDAutoTune) {
        // The direction is chosen on the press and the step made on the release.
        if (button == Qt::LeftButton) ctx.timers.LedClickDown = false;
        if (button == Qt::RightButton) ctx.timers.LedClickDown = true;
        return;
    }
    if (button == Qt::LeftButton)
        repeat_.Press(0, 1, place);
    else if (button == Qt::RightButton)
        repeat_.Press(1, 1, -place);
}

void DigitTuner::Released(int index, Qt::MouseButton) {
    if (index < 0 || index > 7) return;
    if (radio_.ctx().cfg.LEDAutoTune)
        repeat_.Release();
    else
        ClickStep(index);
}

void DigitTuner::ClickStep(int index, TuneEffects effects) {
    const auto place = static_cast<int32_t>(Tables::DigitPlaceValues[index]);
    // A step that would reach a limit is undone; the display is refreshed all the same.
    radio_.StepBy(radio_.ctx().timers.LedClickDown ? -place : place, effects, Radio::StepLimit::Ahead);
}
