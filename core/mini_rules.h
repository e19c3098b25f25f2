#pragma once
// The compact window's stepping and level buttons: which half of a button was pressed, and
// where each press moves the mode, AGC, step, filter and levels. Positions are in twips from
// the button's own corner, as the window reports its mouse.

#include <QString>
#include <cstdint>

namespace MiniRules {

// A stepping button's right part ("next") starts here for a click; its tip changes side
// further right, so a click just right of the middle can still show the "previous" tip.
inline constexpr double kNextClickX = 325;
inline constexpr double kNextTipX = 375;
// A level button's lower part ("down").
inline constexpr double kDownClickY = 262;

inline constexpr int kFirstMode = 1, kLastMode = 4;
inline constexpr int kSlowAgc = 1, kFastAgc = 3;
// The 100 kHz step of the table is not offered on the strip: 50 kHz is its largest.
inline constexpr int kLastStepIndex = 15;
// Filter positions run from the narrowest (0) to the widest (33, the receiver's filter 33).
inline constexpr int kWidestFilterPos = 33;
inline constexpr int kTopLevel = 63;

// +1 for the "next" part of a stepping button, -1 for "previous".
int StepDirection(double xTwips);
// +1 for the upper part of a level button, -1 for the lower.
int LevelDirection(double yTwips);

int NextModeIndex(int modeIndex, int direction);
int NextAgc(int agc, int direction);
int NextStepIndex(int stepIndex, int direction);
int NextFilterPos(int filterPos, int direction);
// One level step, kept within minLevel and 63.
double NextLevel(double level, int direction, double minLevel);

int FilterPosFor(int filterNumber);
int FilterNumberAtPos(int filterPos);
// 1..4 for AM, LSB, USB, CW; a mode the strip does not know reads as AM.
int ModeIndexFor(const QString& modeName);

// The frequency moved down to a whole multiple of the step, counted in whole Hz of the display
// so that a frequency already on the step (1.005 MHz at 5 kHz) stays where it is.
double SnapDownToStep(double freqMHz, int32_t stepHz);
// The frequency a step change leaves: down onto the step's grid, or up one step when that would
// leave minMHz..maxMHz, or where it was when neither grid point lies in the range (the receiver
// must never be shown or reported at a frequency it cannot be on).
double SnapToStepWithin(double freqMHz, int32_t stepHz, double minMHz, double maxMHz);

// Height of a level bar as a part (0..1) of the picture.
double LevelFraction(double level, double minLevel);

// The tip of a stepping button ("Mode", "AGC", "Step", "Filter") at a mouse position.
QString StepTip(const QString& what, double xTwips);

}  // namespace MiniRules
