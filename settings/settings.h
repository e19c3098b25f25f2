#pragma once
// Loading the stored settings at start-up and writing them back at shutdown, the first-run
// defaults, and the two tables kept as comma-separated texts.
//
// Start-up calls StartSettings once, before any window exists; shutdown calls SaveSettings once.

#include "settings/settings_keys.h"
#include "settings/settings_store.h"

#include <QStringList>
#include <functional>
#include <optional>

class Clock;
struct SettingsFields;
struct RadioStates;
struct ButtonMemories;
struct ScheduleTable;

// The layout version this program writes; a section written by another one is wiped at start.
inline constexpr char kSettingsVersion[] = "1.17e";

// What the start-up's load fills: the settings fields, the state the receiver starts from, and the
// two data files of the program folder (Buttons.Dat and Schedule.Dat).
struct SettingsLoad {
    SettingsFields& cfg;
    RadioStates& radio;
    ButtonMemories& buttons;
    ScheduleTable& schedule;
    const QString& programFolder;
};
// What the save at the end writes from: the same, with the receiver's state as it is then. The
// profile and offset texts are rebuilt into the settings fields first.
struct SettingsSave {
    SettingsFields& cfg;
    const RadioStates& radio;
    const ButtonMemories& buttons;
    const ScheduleTable& schedule;
    const QString& programFolder;
};

// Shows the port dialog: the chosen port 1..4, or nothing when the operator cancels.
using PortChooser = std::function<std::optional<int>()>;

// The whole start-up side of the settings, in order: the version check, the first-run check
// (which may run WriteDefaultSettings and so the port dialog), LoadSettings, ParseFilterProfiles,
// ParseAutoOffsets and the "CorlanIsRunning" marker. False when the port dialog was cancelled:
// nothing has been written and the program must end. *notices (when given) receives the
// one-time texts of LoadSettings.
bool StartSettings(const SettingsLoad& into, SettingsStore& store, const ScreenTwips& screen, const Clock& clock,
                   const PortChooser& choosePort, QStringList* notices = nullptr);

// Whether CheckStoredSettings will write the first-run values (and so ask for the port): a
// first run, a section of another layout version, or "LoadDefaults". Reads only.
bool NeedsDefaultSettings(const SettingsStore& store);

// The first two start-up steps alone: wipes a section of another layout version, writes the
// first-run values on a first run or when "LoadDefaults" asks for it. False on Cancel.
bool CheckStoredSettings(SettingsStore& store, const ScreenTwips& screen, const Clock& clock,
                         const PortChooser& choosePort);

// Loads Buttons.Dat and Schedule.Dat from the program folder, then every key into its field (a
// missing key, a value that does not convert or one outside its field's range - a frequency
// outside MinFreq..MaxFreq, a step that is no step value, a mode other than the four, a window
// off the screen, limits outside the eight digits or MaxFreq not above MinFreq - takes the key's
// value when missing), then keeps the main and compact windows on the screen. Returns the
// one-time texts for the operator about damaged data files (empty when all read).
QStringList LoadSettings(const SettingsLoad& into, const SettingsStore& store, const ScreenTwips& screen);

// Rebuilds the profile and offset texts, saves Buttons.Dat and Schedule.Dat, writes every key of
// the table plus "LoadDefaults", "AVersion" and "CorlanIsRunning" = "False", and syncs the store.
// The caller first puts the main window's position into FormTop/FormLeft. False when the store
// or one of the data files could not be written (everything else is still written); *errors
// (when given) then receives a text per file that failed, naming it.
bool SaveSettings(const SettingsSave& from, SettingsStore& store, QStringList* errors = nullptr);

// Asks for the port, then writes every key's first-run value, "PortNumber" from the dialog,
// "InstallCode", "InstallDate" (today, mm/dd/yyyy), "LoadDefaults" = "False", and the port
// device keys that are not there yet. On Cancel writes nothing and returns false.
bool WriteDefaultSettings(SettingsStore& store, const ScreenTwips& screen, const Clock& clock,
                          const PortChooser& choosePort);

void ParseFilterProfiles(SettingsFields& cfg);
void FormatFilterProfiles(SettingsFields& cfg);
void ParseAutoOffsets(SettingsFields& cfg);
void FormatAutoOffsets(SettingsFields& cfg);

// Pulls the main and compact windows back onto a screen of this size.
void CorrectWindowPositions(SettingsFields& cfg, const ScreenTwips& screen);

// "PortDevice1".."PortDevice4": the serial device behind each port number.
QString PortDeviceKey(int port);
