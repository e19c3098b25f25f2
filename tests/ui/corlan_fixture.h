#pragma once
// A main window on a recording port, scripted dialogs and a set clock, with the settings as a
// first run leaves them.

#include "core/main_timer.h"
#include "core/radio.h"
#include "core/radio_fixture.h"
#include "platform/operator_dialogs.h"
#include "support/fake_clock.h"
#include "support/recording_port.h"
#include "ui/main/corlan.h"

#include <QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>
#include <functional>
#include <memory>

// The state the receiver starts from after a first run, and the filter profiles it leaves.
inline const RadioStates& FirstRunSettings(TestStores& ctx) {
    auto& rx = ctx.start.rx;
    rx.CurFreqMHz = 10;
    rx.CurModeName = "AM";
    rx.CurFilterNumber = 4;
    rx.CurAGC = 2;
    rx.CurStepHz = 100;
    rx.VfoStrings = {"10,AM,4800,2,100,0,0,0", "5,AM,4800,2,100,0,0,0"};
    rx.CurVfo = 0;
    TestFilterProfiles(ctx);
    return ctx.start;
}

struct CorlanFixture : ::testing::Test {
    // A fixture whose receiver starts elsewhere changes the first-run state (adjust) before the
    // receiver is built on it.
    explicit CorlanFixture(const std::function<void(RadioStates&)>& adjust = {})
        : radio(ctx.ForRadio(), port, clock, StartState(adjust)), mainTimer(radio, clock, ctx.arming) {}

    // The stores the window shares, as the program hands them.
    SharedStores Shared() { return SharedOf(ctx, mainTimer.Utc()); }

    // Builds the window; tests change the settings first where the build depends on them.
    Corlan& Window() {
        if (!window) window = std::make_unique<Corlan>(Shared(), radio, mainTimer, dialogs, &clock);
        return *window;
    }

    // The whole load, past the link's one-second pause. The heartbeat is stopped afterwards so
    // that no signal-strength query mixes into what a test checks.
    void Load() {
        Corlan& w = Window();
        QSignalSpy loaded(&w, &Corlan::loaded);
        w.Load();
        clock.Advance(1000);
        ASSERT_TRUE(loaded.count() == 1 || loaded.wait(3000));
        mainTimer.Disable();
    }

    QStringList Sent() { return DescribeAll(port.TakeWritten()); }
    // A signal-strength reply as the receiver sends it.
    void Reading(int value) {
        QByteArray reply("X");
        reply.append(char(value >> 8)).append(char(value & 0xFF)).append('\r');
        port.Receive(reply);
    }

    const RadioStates& StartState(const std::function<void(RadioStates&)>& adjust) {
        FirstRunSettings(ctx);
        if (adjust) adjust(ctx.start);
        return ctx.start;
    }

    TestStores ctx;
    RecordingPort port;
    FakeClock clock;
    Radio radio;
    MainTimer mainTimer;
    ScriptedDialogs dialogs;
    std::unique_ptr<Corlan> window;
};
