#pragma once
// The layout of the stored settings: one row per key with its type, its value when missing,
// its first-run value and the field it fills. LoadSettings, SaveSettings and
// WriteDefaultSettings are loops over this table.

#include <QString>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <variant>

struct SettingsFields;
struct ReceiverState;
struct AudioState;
struct LinkState;

// What the settings file fills and is written from: the settings fields, and the receiver's,
// audio's and link's state that the receiver model hands over for the load and the save.
struct SettingsTargets {
    SettingsFields& cfg;
    ReceiverState& rx;
    AudioState& audio;
    LinkState& link;
};

// What a stored value may be where its use has limits of its own; the Options dialog keeps its
// entries to the same ranges, so that nothing it accepts reads back as a default.
inline constexpr double kMaxLevel = 63;                                    // a receiver level
inline constexpr double kMaxReading = 65535;                               // a signal-strength reading is two bytes
inline constexpr double kMaxCwOffsetHz = 3000;                             // the beat stays well inside the passband
inline constexpr int kMaxTimeZone = 12;                                    // hours either side of UTC
inline constexpr int kMinAutoHistoryTrip = 20, kMaxAutoHistoryTrip = 300;  // 4..60 s in fifths
inline constexpr int kMaxScopeWaitMs = 60000;
inline constexpr int kMaxPassbandShiftHz = 4000;  // the widest shift a drag can set (in AM)
// No text the program stores is longer (the longest are paths); a longer one is damage, and
// kept it would be split, drawn and written back at every start.
inline constexpr qsizetype kMaxSettingTextLength = 4096;

// How a stored text is encoded.
enum class KeyType { Boolean, Integer, Long, Number, Colour, Position, Text };
// Strict: the whole text must be a value of the key's type, else the key's value when missing
// applies. Lenient: the leading number of the text, 0 when there is none (never fails).
enum class Reading { Strict, Lenient };

// The screen size in twips: some defaults are fractions of it and the main and compact windows
// are kept on it.
struct ScreenTwips {
    double Width = 0;
    double Height = 0;
};

// A value of the key table: a fixed text, one computed from the screen, or the port chosen in
// the first-run dialog. Kind None is the table's dash: no value (not written at first run).
struct KeyValue {
    enum class Kind { None, Text, HalfScreenHeight, QuarterScreenWidth, ChosenPort };
    Kind kind = Kind::None;
    const char* text = nullptr;
};

// A check of a converted value beyond its type, for values that feed arithmetic or commands:
// outside it the stored value counts as one that does not convert.
enum class ValueCheck {
    None,
    Frequency,      // MHz within MinFreq..MaxFreq
    VfoString,      // a VFO state string whose frequency lies within MinFreq..MaxFreq
    Step,           // one of the step values (Hz)
    Mode,           // AM, USB, LSB or CW
    FilterWidth,    // one of the receiver's filter widths (Hz)
    FilterProfile,  // six widths as ProfileWidths reads them, each one of the receiver's
    OffsetTable,    // the numbers of a comma-separated table as it is read, each within low..high
    ScreenTop,      // twips no more than the screen's height off the screen
    ScreenLeft,     // twips no more than the screen's width off the screen
};

using FieldRef = std::variant<bool*, int16_t*, int32_t*, uint32_t*, double*, QString*>;
using FieldAccess = FieldRef (*)(const SettingsTargets&);

struct SettingKey {
    const char* readName;
    const char* writeName;  // differs from readName only in letter case (the two VFO keys)
    KeyType type;
    Reading reading;
    KeyValue ifMissing;
    KeyValue firstRun;
    FieldAccess field;      // filled by LoadSettings
    FieldAccess writeFrom;  // written by SaveSettings (the live copy where the program keeps one)
    // Values the program uses as an index (port, filter, AGC, bank, VFO, ...) must lie in this
    // range; outside it the stored value counts as one that does not convert.
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    ValueCheck check = ValueCheck::None;
};

// What the checks compare with: the frequency limits in use and the screen.
struct CheckLimits {
    double minFreq = 0;
    double maxFreq = 0;
    ScreenTwips screen;
};

// Every key of the section except the store's own control keys and the port devices.
std::span<const SettingKey> SettingKeys();

// The text of a table value on this screen; nothing for None and ChosenPort.
std::optional<QString> KeyValueText(const KeyValue& value, const ScreenTwips& screen);

// Converts a stored text into the field by the key's type and reading. False, with the field
// untouched, when the text does not convert.
bool StoreSettingText(const SettingKey& key, FieldRef field, const QString& text);

// True when the field's value passes the key's check (always for ValueCheck::None).
bool PassesCheck(const SettingKey& key, FieldRef field, const CheckLimits& limits);

// The six widths of a filter profile text: fields up to the first comma for buttons 1..5 and
// the whole rest for button 6, so a seventh value only spoils the sixth's tail. A text that runs
// out of commas early (never written by the program) gives the missing buttons the defaults'
// widths (0 without defaults).
std::array<int16_t, 6> ProfileWidths(QString text, const std::array<int16_t, 6>* defaults);

// The stored form of a field's value: "True"/"False", decimal integers, plain numbers, texts.
QString SettingText(FieldRef field);
