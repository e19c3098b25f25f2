#pragma once
// The stores the program keeps for the whole run, each the one copy that the windows and
// services it is handed to share, and the receiver's state as the settings loaded it, for the
// receiver model to start from. Only the program's start (or a test or a benchmark in its place)
// holds them together: every part is handed the stores it uses, by name.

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

#include <QString>

struct ProgramStores {
    SettingsFields cfg;
    ButtonMemories buttons;
    History history;
    DatabaseSync dbSync;
    ScheduleTable schedule;
    ScheduleArming arming;
    BandTable bands;
    FrequencyList freqList;
    int selectedButton = 0;
    // The per-user folder that holds the data files (Buttons.Dat, Schedule.Dat, Bands.txt, ...).
    QString programFolder;
    // A serial device named on the command line for this run only; it wins over PortNumber.
    QString portOverride;
    // What the receiver model starts from (the settings' load fills it).
    RadioStates start;

    RadioStores ForRadio() { return {cfg, bands, portOverride}; }
    SettingsLoad Load() { return {cfg, start, buttons, schedule, programFolder}; }
    SettingsSave Save(const RadioStates& radio) { return {cfg, radio, buttons, schedule, programFolder}; }
    ScheduleBook Book() { return {schedule, arming, cfg, programFolder}; }
};
