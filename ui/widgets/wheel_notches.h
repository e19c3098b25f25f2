#pragma once
// Whole notches out of wheel events: touchpads deliver fractions of a notch, and the rest is
// kept for the next event so that slow scrolling still counts.

#include <QWheelEvent>
#include <cmath>

class WheelNotches {
public:
    // The whole notches this event completes (positive: away from the user).
    int Take(const QWheelEvent* event) {
        remainder_ += event->angleDelta().y() / 120.0;
        const double whole = std::trunc(remainder_);
        remainder_ -= whole;
        return static_cast<int>(whole);
    }

private:
    double remainder_ = 0.0;
};
