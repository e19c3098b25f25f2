#pragma once
#include "core/radio.h"
#include "support/test_stores.h"
#include "support/fake_clock.h"
#include "support/recording_port.h"

#include <gtest/gtest.h>

#include <functional>

// The filter buttons' widths as the settings leave them at first run. Columns: AM, SSB, CW, scope.
inline void TestFilterProfiles(SettingsFields& cfg) {
    cfg.FilterProfiles = {{{8000, 3000, 1200, 300},
                           {6000, 2850, 900, 525},
                           {5700, 2550, 750, 1200},
                           {5100, 2250, 525, 1200},
                           {4800, 2100, 450, 1200},
                           {4200, 1800, 300, 1200}}};
}
inline void TestFilterProfiles(TestStores& stores) { TestFilterProfiles(stores.cfg); }

// What a receiver starts from besides the first run's state, as the settings would load it.
using StartState = std::function<void(RadioStates&)>;

// A start at mhz, the display showing it; nothing has been sent about it.
inline void StandAt(RadioStates& start, double mhz) {
    start.rx.CurFreqMHz = mhz;
    start.rx.FreqDigits = EightDigits(mhz);
}
// A start at mhz, then whatever else the test's start fills in.
inline StartState StandingAt(double mhz, StartState more = {}) {
    return [mhz, more = std::move(more)](RadioStates& start) {
        StandAt(start, mhz);
        if (more) more(start);
    };
}

// A receiver as the settings leave it at first run, on an open recording port.
struct RadioFixture : ::testing::Test {
    RadioFixture() : RadioFixture(StartState{}) {}
    explicit RadioFixture(const StartState& start) : radio(ctx.ForRadio(), port, clock, StartFrom(start)) {
        port.Open("test", 1200);
        TestFilterProfiles(ctx);
    }
    const RadioStates& StartFrom(const StartState& start) {
        if (start) start(ctx.start);
        return ctx.start;
    }
    QStringList Sent() { return DescribeAll(port.TakeWritten()); }

    TestStores ctx;
    RecordingPort port;
    FakeClock clock;
    Radio radio;
};
