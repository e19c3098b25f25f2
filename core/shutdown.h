#pragma once
// The orderly end: stop whatever moves the receiver on its own (letting each put the receiver
// back), ask about the frequency file, silence the receiver unless kept alive, then save while
// the line drains, and close. Runs once, whichever way the program ends, as a state machine on
// the event loop so that the window stays alive while the line drains. Nothing reaches the
// receiver after the off commands (or, kept alive, after the last restore).

#include "core/radio_link.h"

#include <QObject>
#include <QTimer>
#include <functional>

class Shutdown : public QObject {
    Q_OBJECT
public:
    explicit Shutdown(RadioLink& link, QObject* parent = nullptr);

    // Runs first, once what waited for the line is dropped: stops every sweep, repeat and scan
    // and closes the other windows. What they send to put the receiver back goes on the line
    // whole, before the off commands.
    std::function<void()> StopActivity;
    // Writes the settings (synced to the disk). It runs once the frequency file's question is
    // answered (or closed unanswered) and the off commands are on their way, so that the disk
    // never holds up the receiver.
    std::function<void()> SaveSettings;
    // The frequency file's question at exit. It may wait for the operator: the sequence goes on
    // when it calls `then` (once).
    std::function<void(std::function<void()> then)> AskSaveOnExit;
    // What the end writes without asking (the frequency file into the program folder). It runs
    // once the receiver's off commands are on their way, so that the writing and the line's
    // drain overlap; the end waits for `then` (a failure may be told first).
    std::function<void(std::function<void()> then)> SaveWhileDraining;

    // Starts the sequence; false when it has already run or is running. `done` runs once, at the end.
    bool Run(std::function<void()> done);
    bool Started() const { return started_; }
    // The question at exit, or the message about a failed save, was closed unanswered (a
    // second request to end): go on without it.
    void QuestionClosed();
    // A line that never drains (device gone mid-write) must not keep the program alive: the end
    // goes on when this runs out.
    static constexpr int kDrainLimitMs = 5000;
    QTimer& DrainLimitTimer() { return drainLimit_; }

private:
    void AfterQuestion();
    void AfterFirstPause();
    void CheckDrained();
    void SavedWhileDraining();
    void Finish();

    RadioLink& link_;
    SerialPort& port_;
    bool started_ = false;
    bool asked_ = false;
    bool draining_ = false;
    bool saving_ = false;
    QTimer drainPoll_;
    QTimer drainLimit_;
    std::function<void()> done_;
};
