#pragma once
// The waterfalls' colours: black for nothing, through blue, cyan and yellow to red for the
// strongest, as SDR programs draw them, so that a listener reads both pictures alike.

#include <QColor>

// t from 0 (nothing) to 1 (the strongest); outside that range the ends.
QRgb RampColour(double t);
