#pragma once
// The stores a test hands the parts it builds, each the test's own, as the program keeps them;
// and the state a receiver built on them starts from, as the settings would load it.

#include "core/band_table.h"
#include "core/radio.h"
#include "core/receiver_state.h"
#include "database/mem_array.h"
#include "memories/button_memories.h"
#include "memories/database_messages.h"
#include "memories/history.h"
#include "scheduler/schedule.h"
#include "settings/settings.h"
#include "settings/settings_fields.h"
#include "settings/settings_keys.h"

#include <QString>

struct TestStores {
    SettingsFields cfg;
    ButtonMemories buttons;
    History history;
    DatabaseSync dbSync;
    ScheduleTable schedule;
    ScheduleArming arming;
    BandTable bands;
    FrequencyList freqList;
    int SelectedButton = 0;
    QString ProgramFolder;
    QString PortOverride;
    // What a receiver built on these stores starts from (Radio's last argument).
    RadioStates start;

    RadioStores ForRadio() { return {cfg, bands, PortOverride}; }
    // The settings' load fills the start state; the save writes a receiver's.
    SettingsLoad Load() { return {cfg, start, buttons, schedule, ProgramFolder}; }
    SettingsSave Save(const RadioStates& radio) { return {cfg, radio, buttons, schedule, ProgramFolder}; }
    // The save of the start state itself, for a test without a receiver.
    SettingsSave Save() { return Save(start); }
    ScheduleBook Book() { return {schedule, arming, cfg, ProgramFolder}; }
    SettingsTargets Targets() { return {cfg, start.rx, start.audio, start.link}; }
};
