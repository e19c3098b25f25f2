#include "core/shutdown.h"

#include "core/commands.h"

Shutdown::Shutdown(RadioLink& link, QObject* parent) : QObject(parent), link_(link), port_(link.Port()) {
    drainPoll_.setInterval(5);
    connect(&drainPoll_, &QTimer::timeout, this, &Shutdown::CheckDrained);
    drainLimit_.setSingleShot(true);
    connect(&drainLimit_, &QTimer::timeout, this, [this] {
        if (draining_) {
            draining_ = false;
            drainPoll_.stop();
            if (!saving_) QTimer::singleShot(0, this, [this] { Finish(); });
        }
    });
}

bool Shutdown::Run(std::function<void()> done) {
    if (started_) return false;
    started_ = true;
    done_ = std::move(done);
    link_.MarkEnding();
    link_.StopReconnecting();
    // What waited for the line (a knob's tunes, a poll) is dropped first, so that what the
    // stops send to put the receiver back is not dropped with it; nothing tunes on its own
    // while the question below waits for the operator.
    link_.DiscardOutput();
    if (StopActivity) StopActivity();
    if (!AskSaveOnExit) {
        AfterQuestion();
        return true;
    }
    AskSaveOnExit([this] { AfterQuestion(); });
    return true;
}

void Shutdown::QuestionClosed() {
    if (!started_) return;
    if (!asked_) {
        AfterQuestion();
        return;
    }
    SavedWhileDraining();
}

void Shutdown::SavedWhileDraining() {
    if (!saving_) return;
    saving_ = false;
    if (!draining_) QTimer::singleShot(0, this, [this] { Finish(); });
}

void Shutdown::AfterQuestion() {
    if (asked_) return;
    asked_ = true;
    link_.SetMeterPolling(false);
    // Lets what the start of the end interrupted settle for one pass of the event loop (not a
    // whole second: nothing is awaited here but that).
    QTimer::singleShot(0, this, [this] { AfterFirstPause(); });
}

void Shutdown::AfterFirstPause() {
    if (!link_.Settings().KeepAlive) {
        for (auto output : {Commands::Output::Speaker, Commands::Output::Line}) {
            link_.SendCommand(Commands::OutputOff(output));
            link_.SendCommand(Commands::OutputOff(output));
        }
    }
    // The receiver is left as it is now: whatever still tries to send (a timer that slipped
    // through, the settings' save) sends nothing.
    link_.HoldSending(true);
    draining_ = true;
    drainPoll_.start();
    drainLimit_.start(kDrainLimitMs);
    if (SaveSettings || SaveWhileDraining) {
        saving_ = true;
        // After the commands have gone to the device, not in front of them: the files are
        // written while the line carries them. After the question: a list saved through it is
        // the one the next start loads.
        QTimer::singleShot(0, this, [this] {
            if (SaveSettings) SaveSettings();
            if (!saving_) return;  // a second request to end: the file is not waited for
            if (SaveWhileDraining)
                SaveWhileDraining([this] { SavedWhileDraining(); });
            else
                SavedWhileDraining();
        });
    }
    CheckDrained();
}

void Shutdown::CheckDrained() {
    if (!draining_) return;
    if (port_.IsOpen() && port_.BytesToWrite() > 0) return;
    draining_ = false;
    drainPoll_.stop();
    drainLimit_.stop();
    // The queue counts what the system's driver still holds, so empty means the off commands
    // have left the line: the port may close at once (once the file is written).
    if (!saving_) QTimer::singleShot(0, this, [this] { Finish(); });
}

void Shutdown::Finish() {
    port_.Close();
    link_.MarkClosedDown();
    if (done_) {
        auto done = std::move(done_);
        done_ = nullptr;
        done();
    }
}
