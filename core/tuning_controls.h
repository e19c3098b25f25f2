#pragma once
// The "Tune" frame's controls: the knob turned while a mouse button is held on it, the knob
// sweep, the up/down buttons, the button sweep and the speed slider. The knob's loop is a pass
// timer; the up/down buttons and the button sweep ride on the shared press-and-hold repeat.

#include "core/press_hold_repeat.h"
#include "core/radio.h"
#include "core/tuning_view.h"

#include <QObject>
#include <QTimer>
#include <functional>

class TuningControls : public QObject {
    Q_OBJECT
public:
    // One pass of the knob loop every millisecond, so that the slower speeds feel like a knob:
    // the slowest speed (640 passes) steps about every 0.64 s, the default (240) every 0.24 s.
    // The fastest speeds step faster than the 1200-baud line carries a tuning command (8 bytes,
    // 67 ms); the latest-wins slot caps them there, sending only the newest frequency, so the
    // receiver stops within one command of the release and nothing piles up in the queue.
    static constexpr int kKnobPassMs = 1;
    // How far the drawn knob turns a pass: 50 units (150 degrees) a second, as a hand turns it,
    // whatever the pass rate, so the drawing changes a pixel only every few passes.
    static constexpr double kKnobUnitsPerPass = 0.05;
    // The knob's drawn position after a double-click; start-up uses 10 000 000.
    static constexpr double kKnobParked = 10000000000.0;

    TuningControls(Radio& radio, PressHoldRepeat& repeat, QObject* parent = nullptr);
    void SetView(TuningView* view) { view_ = view ? view : &nullView_; }

    // The speed slider (0..11), at start-up with "VarSpeeds" and on every change or scroll.
    void SetSpeed(int value);
    int SweepDivisor() const { return sweepDivisor_; }

    // Up/down buttons: index 0 up, 1 down. The right button steps five times the step.
    void UpDownPressed(int index, Qt::MouseButton button);
    void UpDownReleased();

    // Tuning knob (in hold mode: it does not turn itself).
    void KnobPressed(Qt::MouseButton button);
    void KnobReleased();
    void KnobDoubleClicked();
    void SetKnobPosition(double position);
    double KnobPosition() const { return knobPosition_; }

    // Knob sweep: index 0 "<" down, 1 ">" up. Beeps while a button sweep runs.
    void KnobSweepPressed(int index);
    void StopKnobSweep();

    // Button sweep: index 0 down, 1 stop, 2 up. Down and up beep while a knob sweep runs;
    // the stop button always stops both kinds. Like a held up/down button it steps once per
    // 100 ms repeat tick: 80 bytes a second, well within what the line carries.
    void SweepPressed(int index, Qt::MouseButton button);
    // How a button sweep is stopped wherever that is done (space or digit key, the compact
    // window): the flags and the repeat, without storing the state.
    void StopButtonSweep();
    bool ButtonSweeping() const { return buttonSweeping_; }

    // Wheel notches on the knob, the slide rule or a digit: the step (or the digit's place
    // value) per notch, at once, one tuning command a notch at most.
    void Wheel(int notches, int32_t amountHz);

    // One pass of the knob loop; the pass timer calls it.
    void KnobPass();
    QTimer& KnobTimer() { return knobTimer_; }

private:
    void KnobStep(int direction);
    void StartKnobTimer();

    Radio& radio_;
    Context& ctx_;
    PressHoldRepeat& repeat_;
    TuningView nullView_;
    TuningView* view_ = &nullView_;
    QTimer knobTimer_;
    int sweepDivisor_;
    double knobPosition_ = 10000000;
    // The knob held down (+1 left, -1 right, 0 not held); while held it runs instead of a
    // knob sweep, which resumes on release, as a loop nested inside the sweep's would.
    int holdDirection_ = 0;
    int sweepDirection_ = 1;
    bool buttonSweeping_ = false;
};
