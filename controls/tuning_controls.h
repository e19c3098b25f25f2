#pragma once
// The "Tune" frame's controls: the knob turned while a mouse button is held on it or dragged
// round its centre, the knob sweep, the up/down buttons, the button sweep and the speed slider. The knob's loop is a pass
// timer; the up/down buttons and the button sweep ride on the shared press-and-hold repeat.

#include "controls/press_hold_repeat.h"
#include "core/radio.h"
#include "controls/tuning_view.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

class TuningControls : public QObject {
    Q_OBJECT
public:
    // One pass of the knob loop is a millisecond of holding, so that the slower speeds feel like
    // a knob: the slowest speed (640 passes) steps about every 0.64 s, the default (240) every
    // 0.24 s. The loop counts passes by the time held and wakes only when something can change:
    // a step falls due, the line comes free for a step that waits, or the drawn knob moves on a
    // frame (15 a second, as often as the knob is painted). A step that falls due while the line
    // is still busy has no wake of its own: the knob moves on when the line is free, with the step.
    // A wake that finds a due step kept from the line a little longer (a meter reading got in
    // first) does not draw the knob either, as long as the line is free within a frame and the
    // knob was drawn within kMaxLineWaitMs: it moves on with that step, in the same paint.
    //
    // The fastest speeds make steps faster than the 1200-baud line carries a tuning command
    // (8 bytes, 67 ms). The knob then steps only when the line is free, by all the steps its
    // passes made meanwhile: the frequency moves as fast as the speed says, the receiver is
    // always on the frequency shown, and at the release nothing newer waits behind the command
    // on the line, so the receiver stops within that one command.
    static constexpr int kKnobPassMs = 1;
    static constexpr int kKnobFrameMs = 67;
    // The longest wait for the line before the drawn knob moves on regardless.
    static constexpr int kMaxLineWaitMs = 2 * kKnobFrameMs;
    // The most passes one wake-up counts: a stalled event loop does not make the knob jump.
    static constexpr int kMaxPassesPerWake = 4 * kKnobFrameMs;
    // How far the drawn knob turns a pass: 50 units (150 degrees) a second, as a hand turns it.
    static constexpr double kKnobUnitsPerPass = 0.05;
    // The knob's drawn position after a double-click; start-up uses 10 000 000.
    static constexpr double kKnobParked = 10000000000.0;
    // The drawn knob turns this many degrees per unit of its position.
    static constexpr double kKnobDegreesPerUnit = 3.0;
    // Dragged round its centre the knob makes a step every 10 degrees, 36 a turn.
    static constexpr double kDragDegreesPerStep = 10.0;

    // It keeps the knob's speed in the settings.
    TuningControls(Radio& radio, SettingsFields& settings, PressHoldRepeat& repeat, QObject* parent = nullptr);
    void SetView(TuningView* view) { view_ = view ? view : &nullView_; }

    // The speed slider (0..11), at start-up with "VarSpeeds" and on every change or scroll.
    void SetSpeed(int value);

    // Up/down buttons: index 0 up, 1 down. The right button steps five times the step.
    void UpDownPressed(int index, Qt::MouseButton button);
    void UpDownReleased();

    // Tuning knob (in hold mode: it does not turn itself).
    void KnobPressed(Qt::MouseButton button);
    void KnobReleased();
    void KnobDoubleClicked();
    // A press on the knob that moved became a drag: the hold it started ends (the steps it
    // made stay), and the turns of the drag tune instead. Each turn moves the drawn knob with
    // the hand and adds its steps; they go out at once while the line is free, else together
    // when it comes free, so the receiver follows the hand at the rate the line carries.
    void KnobDragStarted();
    void KnobDragged(double degrees);
    QTimer& DragTimer() { return dragTimer_; }
    void SetKnobPosition(double position);
    double KnobPosition() const { return knobPosition_; }

    // Knob sweep: index 0 "<" down, 1 ">" up. Beeps while a button sweep runs.
    void KnobSweepPressed(int index);
    void StopKnobSweep();
    bool KnobSweeping() const { return knobSweeping_; }

    // Button sweep: index 0 down, 1 stop, 2 up. Down and up beep while a knob sweep runs;
    // the stop button always stops both kinds. Like a held up/down button it steps once per
    // 100 ms repeat tick: 80 bytes a second, well within what the line carries.
    void SweepPressed(int index, Qt::MouseButton button);
    // How a button sweep is stopped wherever that is done (space or digit key, the compact
    // window): the sweep and the repeat, without storing the state.
    void StopButtonSweep();
    bool ButtonSweeping() const { return buttonSweeping_; }
    // Either sweep runs: the frequencies it passes never enter the history.
    bool SweepActive() const { return knobSweeping_ || buttonSweeping_; }

    // Wheel notches on the knob, the slide rule or a digit: the step (or the digit's place
    // value) per notch, at once, one tuning command a notch at most.
    void Wheel(int notches, int32_t amountHz);

    // Passes of the knob loop (tests make them one by one); the knob timer makes those the time
    // since its last wake-up holds.
    void KnobPass(int passes = 1);
    QTimer& KnobTimer() { return knobTimer_; }
    // When the knob timer wakes next, from the hold count, the speed and the line.
    int NextKnobWakeMs() const;

private:
    void KnobTurn(int direction, int passes);
    void StartKnobTimer();
    void KnobWake();
    void SendDragSteps();
    // Steps of CurStepHz in the direction, then one tuning command for them all.
    void Step(int direction, int steps);

    Radio& radio_;
    SettingsFields& cfg_;
    PressHoldRepeat& repeat_;
    TuningView nullView_;
    TuningView* view_ = &nullView_;
    QTimer knobTimer_;
    QElapsedTimer knobClock_;
    qint64 knobPassesMade_ = 0;
    int sweepDivisor_;
    double knobPosition_ = 10000000;
    // Passes the held knob has turned since it was last drawn.
    int knobPassesUndrawn_ = 0;
    // The knob held down (+1 left, -1 right, 0 not held); while held it runs instead of a
    // knob sweep, which resumes on release, as a loop nested inside the sweep's would.
    int holdDirection_ = 0;
    int sweepDirection_ = 1;
    bool knobSweeping_ = false;
    bool buttonSweeping_ = false;
    // The drag's turn not yet a whole step, and the whole steps waiting for the line.
    double dragDegrees_ = 0;
    int dragSteps_ = 0;
    QTimer dragTimer_;
};
