#pragma once
#include "core/radio.h"
#include "support/test_stores.h"
#include "support/fake_clock.h"
#include "support/recording_port.h"

#include <gtest/gtest.h>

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

// A receiver as the settings leave it at first run, on an open recording port.
struct RadioFixture : ::testing::Test {
    RadioFixture() : radio(ctx.ForRadio(), port, clock, ctx.start) {
        port.Open("test", 1200);
        TestFilterProfiles(ctx);
    }
    QStringList Sent() { return DescribeAll(port.TakeWritten()); }

    TestStores ctx;
    RecordingPort port;
    FakeClock clock;
    Radio radio;
};
