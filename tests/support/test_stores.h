#pragma once
// The program's stores, each the test's own, and the state a receiver built on them starts
// from, as the settings would load it.

#include "settings/program_stores.h"
#include "settings/settings_keys.h"

struct TestStores : ProgramStores {
    using ProgramStores::Save;
    // The save of the start state itself, for a test without a receiver.
    SettingsSave Save() { return Save(start); }
    SettingsTargets Targets() { return {cfg, start.rx, start.audio, start.link}; }
};
