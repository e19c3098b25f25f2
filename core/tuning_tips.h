#pragma once
// Tool-tip texts of the tuning controls, the slide rule and the VFO/offset controls, word for
// word, since operators' notes and guides quote them (the blanks at the ends are part of them).

#include "core/text_format.h"

#include <QString>

namespace TuningTips {

// The up/down buttons name the current step and five times it.
inline QString UpDown(int index, int32_t stepHz) {
    return QStringLiteral(" Left Click to Move ") + (index == 0 ? QStringLiteral("UP") : QStringLiteral("DOWN")) +
           NumberText(stepHz) + QStringLiteral(" Hz - Right Click =") + NumberText(5.0 * stepHz) +
           QStringLiteral(" Hz ");
}

inline const char* const kTuneKnob = " Left Button for UP - Right Button for DOWN - DBLClick to Stop Sweep ";
inline const char* const kKnobSweep[2] = {" Tune Down ", " Tune Up "};
inline const char* const kSweep[3] = {" Left Click for Down-Slow Right Click for Down-Fast ", " Stop ",
                                      " Left Click for Up-Slow Right Click for Up-Fast "};
inline const char* const kSpeedLabel = " Use Scrollbar to Change Tuning Rate ";
inline const char* const kKeyPad = " Show/Hide KeyPad ";
inline const char* const kBand = " Click to Show/Hide Band Selector ";
inline const char* const kSlide[2] = {" Left Click = -1 kHz, Right Click = -100 Hz ",
                                      " Left Click = +1 kHz, Right Click = +100 Hz "};
inline const char* const kToggleVfo = " Click to Toggle Vfo's ";
inline const char* const kDataButton = " Click to Set RTTY Mode ";
// The reversed rows and "None" (buttons 4..8) have no tip of their own.
inline const char* const kDataOption[4] = {" HF-Fax, 2400 Hz, -1900 Offset ", " 850 RTTY, 2250 Hz, -1700 Offset ",
                                           " 425 RTTY, 2250 Hz, -1912 Offset ", " 170 RTTY, 2400 Hz, -2210 Offset "};
inline const char* const kDataFrame = " Click to Close ";
// Set only while a data offset is in force; otherwise the label keeps the tip it has.
inline const char* const kOffsetLabel = " Double Click to set Offset to 0 ";

}  // namespace TuningTips
