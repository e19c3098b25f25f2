/*
 * Moves preferences between the key-value store and the program's fields, driven by a table of
 * keys that names each key's field, check and fallback value. At start the store is first checked
 * and, if need be, filled with defaults, then every key is read, values that depend on other keys
 * are judged, and the profile and offset texts are unpacked into number tables. The save runs the
 * other way: tables back into texts, the two data files, then every key and a final sync. The
 * texts are what the store holds, so they must be parsed after a load and rebuilt before a save.
 */
#include "settings/settings.h"

#include "core/clock.h"
#include "core/receiver_state.h"
#include "core/text_format.h"
#include "memories/button_memories.h"
#include "scheduler/schedule.h"
#include "settings/settings_fields.h"

#include <QStringList>
#include <algorithm>

namespace {
// The name must be a readName in the table: running past the end of the loop is undefined
// behaviour, not an error return.
const SettingKey& KeyNamed(const char* name) {
    for (const SettingKey& key : SettingKeys())
        if (qstrcmp(key.readName, name) == 0) return key;
    Q_UNREACHABLE();
}

// The four profile texts in column order: AM, SSB, CW, band scope.
std::array<QString*, 4> ProfileTexts(SettingsFields& cfg) {
    return {&cfg.AMFilterProfile, &cfg.SSBFilterProfile, &cfg.CWFilterProfile, &cfg.BSFilterProfile};
}
// Same order as ProfileTexts, since one index picks the text, its key and the column of
// FilterProfiles.
constexpr const char* kProfileKeys[4] = {"AMFilterProfile", "SSBFilterProfile", "CWFilterProfile", "BSFilterProfile"};

// Gives an empty text when the key has no value for the missing case.
QString MissingText(const SettingKey& key, const ScreenTwips& screen) {
    return KeyValueText(key.ifMissing, screen).value_or(QString());
}

SettingsTargets TargetsOf(SettingsFields& cfg, RadioStates& radio) { return {cfg, radio.rx, radio.audio, radio.link}; }

// A stored text that does not convert falls through to the value for a missing key, just as an
// absent one does.
void ReadKey(const SettingsTargets& targets, const SettingsStore& store, const ScreenTwips& screen,
             const SettingKey& key) {
    const FieldRef field = key.field(targets);
    if (const auto stored = store.Read(QString::fromLatin1(key.readName)))
        if (StoreSettingText(key, field, *stored)) return;
    StoreSettingText(key, field, MissingText(key, screen));
}

// Values whose check needs other keys (the frequency limits) or the screen are judged once all
// are read; one that fails takes its value when missing, as one that does not convert would.
void CheckReadValues(const SettingsTargets& targets, const ScreenTwips& screen) {
    SettingsFields& cfg = targets.cfg;
    // Both limits are replaced together, because resetting one alone could leave them still
    // crossed. This comes before the limits are copied for the checks below, which would otherwise
    // judge every frequency against the bad pair.
    if (cfg.MaxFreq <= cfg.MinFreq) {
        StoreSettingText(KeyNamed("MinFreq"), &cfg.MinFreq, MissingText(KeyNamed("MinFreq"), screen));
        StoreSettingText(KeyNamed("MaxFreq"), &cfg.MaxFreq, MissingText(KeyNamed("MaxFreq"), screen));
    }
    const CheckLimits limits{cfg.MinFreq, cfg.MaxFreq, screen};
    for (const SettingKey& key : SettingKeys()) {
        const FieldRef field = key.field(targets);
        if (PassesCheck(key, field, limits)) continue;
        StoreSettingText(key, field, MissingText(key, screen));
        if (PassesCheck(key, field, limits)) continue;
        // Limits set narrower than the defaults (a receiver kept for the long waves): the
        // default frequency is brought inside them, so nothing starts outside the range.
        const auto inside = [&](double f) { return std::clamp(f, limits.minFreq, limits.maxFreq); };
        if (auto* f = std::get_if<double*>(&field); f && key.check == ValueCheck::Frequency) **f = inside(**f);
        if (auto* t = std::get_if<QString*>(&field); t && key.check == ValueCheck::VfoString) {
            // Only the first comma-separated part is a frequency; the rest is kept as it stands.
            // With limits 0.1 to 0.5, a first part of 10 becomes 0.5. Splitting an empty text
            // still gives one part, so index 0 exists.
            QStringList parts = (*t)->split(u',');
            parts[0] = PlainNumber(inside(LenientNumber(parts[0])));
            **t = parts.join(u',');
        }
    }
}

bool ReadTruth(const SettingsStore& store, const QString& key, bool def) {
    return StrictBoolean(store.ReadSetting(key, def)).value_or(def);
}
}  // namespace

QString PortDeviceKey(int port) { return QStringLiteral("PortDevice%1").arg(port); }

// The order matters: a cancelled port dialog returns before anything is loaded or the running
// marker is set, and the two parsers need the texts that LoadSettings has just filled in.
bool StartSettings(const SettingsLoad& into, SettingsStore& store, const ScreenTwips& screen, const Clock& clock,
                   const PortChooser& choosePort, QStringList* notices) {
    if (!CheckStoredSettings(store, screen, clock, choosePort)) return false;
    const QStringList loaded = LoadSettings(into, store, screen);
    if (notices) *notices << loaded;
    ParseFilterProfiles(into.cfg);
    ParseAutoOffsets(into.cfg);
    // Read by outside programs only; synced so that they see it while the program runs.
    store.WriteSetting(QStringLiteral("CorlanIsRunning"), QStringLiteral("True"));
    store.Sync();
    return true;
}

// Repeats the decisions of CheckStoredSettings without its writes, so the two must be changed
// together.
bool NeedsDefaultSettings(const SettingsStore& store) {
    const QString version = store.ReadSetting(QStringLiteral("AVersion"), QStringLiteral("000"));
    // "000" stands for no stored version, which is not a mismatch. A mismatch answers true at
    // once, because the wipe it leads to also removes the install keys and so looks like a first
    // run.
    if (version != u"000" && version.compare(QLatin1String(kSettingsVersion), Qt::CaseInsensitive) != 0) return true;
    const double installCode = LenientNumber(store.ReadSetting(QStringLiteral("InstallCode"), QStringLiteral("0")));
    if (installCode == 0) return store.ReadSetting(QStringLiteral("InstallDate"), QString()).isEmpty();
    return ReadTruth(store, QStringLiteral("LoadDefaults"), false);
}

bool CheckStoredSettings(SettingsStore& store, const ScreenTwips& screen, const Clock& clock,
                         const PortChooser& choosePort) {
    const QString version = store.ReadSetting(QStringLiteral("AVersion"), QStringLiteral("000"));
    if (version != u"000" && version.compare(QLatin1String(kSettingsVersion), Qt::CaseInsensitive) != 0)
        store.DeleteSection();

    // Read after the possible wipe on purpose: a deleted section gives code 0 and no date, which
    // counts as a first run. Code 0 with a date present leaves the settings alone, and any other
    // code leaves the choice to "LoadDefaults".
    const double installCode = LenientNumber(store.ReadSetting(QStringLiteral("InstallCode"), QStringLiteral("0")));
    bool writeDefaults = false;
    if (installCode == 0)
        writeDefaults = store.ReadSetting(QStringLiteral("InstallDate"), QString()).isEmpty();
    else
        writeDefaults = ReadTruth(store, QStringLiteral("LoadDefaults"), false);
    if (writeDefaults) return WriteDefaultSettings(store, screen, clock, choosePort);
    return true;
}

QStringList LoadSettings(const SettingsLoad& into, const SettingsStore& store, const ScreenTwips& screen) {
    QStringList notices;
    for (const QString& notice :
         {LoadButtons(into.programFolder, into.buttons), LoadSchedule(into.programFolder, into.schedule)})
        if (!notice.isEmpty()) notices << notice;

    const SettingsTargets targets = TargetsOf(into.cfg, into.radio);
    SettingsFields& cfg = into.cfg;
    for (const SettingKey& key : SettingKeys()) ReadKey(targets, store, screen, key);
    CheckReadValues(targets, screen);

    cfg.AVersion = store.ReadSetting(QStringLiteral("AVersion"), QString());
    cfg.LoadDefaults = ReadTruth(store, QStringLiteral("LoadDefaults"), false);
    const auto devices = DefaultPortDevices();
    // The array counts from 0 and the keys from 1, so PortDevice[0] belongs to "PortDevice1".
    for (int i = 0; i < 4; ++i) {
        // An empty device name cannot be opened: it reads as the platform default.
        const QString device = store.ReadSetting(PortDeviceKey(i + 1), QString()).trimmed();
        cfg.PortDevice[i] = device.isEmpty() ? devices[i] : device;
    }

    // Needs the positions already read from the store, so it follows the key loop.
    CorrectWindowPositions(cfg, screen);
    return notices;
}

bool SaveSettings(const SettingsSave& from, SettingsStore& store, QStringList* errors) {
    SettingsFields& cfg = from.cfg;
    // The key loop below writes the profile and offset texts, so they are rebuilt from the tables
    // first; otherwise changes made to the tables during the run would be lost.
    FormatFilterProfiles(cfg);
    FormatAutoOffsets(cfg);
    QString buttonsError, scheduleError;
    // Each result is kept and combined only at the end, so one failed file does not stop the other
    // file or the store from being written.
    const bool buttonsSaved = SaveButtons(from.programFolder, from.buttons, &buttonsError);
    const bool scheduleSaved = SaveSchedule(from.programFolder, from.schedule, &scheduleError);
    if (errors)
        for (const QString& e : {buttonsError, scheduleError})
            if (!e.isEmpty()) *errors << e;

    // The key table hands out its fields writable, for the load; the receiver's own state is
    // only to be read, so the save reads a copy of it.
    RadioStates radio = from.radio;
    const SettingsTargets targets = TargetsOf(cfg, radio);
    // The table holds the name and source for writing apart from those for reading, so the save
    // must use writeName and writeFrom.
    for (const SettingKey& key : SettingKeys())
        store.WriteSetting(QString::fromLatin1(key.writeName), SettingText(key.writeFrom(targets)));
    store.WriteSetting(QStringLiteral("LoadDefaults"), SettingText(&cfg.LoadDefaults));
    // A device chosen from the port menu must outlive the run; a store that never named one and
    // still uses the platform default is left as it was.
    const auto defaultDevices = DefaultPortDevices();
    for (int i = 0; i < 4; ++i) {
        const QString key = PortDeviceKey(i + 1);
        if (store.Read(key) || cfg.PortDevice[i] != defaultDevices[i]) store.WriteSetting(key, cfg.PortDevice[i]);
    }
    // Marks the section with the current layout, so the next start's version check does not wipe
    // it.
    store.WriteSetting(QStringLiteral("AVersion"), QString::fromLatin1(kSettingsVersion));
    store.WriteSetting(QStringLiteral("CorlanIsRunning"), QStringLiteral("False"));
    const bool storeSaved = store.Sync();
    if (!storeSaved && errors) *errors << QStringLiteral("Could not write the settings store.");
    return buttonsSaved && scheduleSaved && storeSaved;
}

bool WriteDefaultSettings(SettingsStore& store, const ScreenTwips& screen, const Clock& clock,
                          const PortChooser& choosePort) {
    // Asked before the first write, so a cancel leaves the store as it was. An empty chooser or a
    // port outside 1 to 4 counts as a cancel.
    const std::optional<int> port = choosePort ? choosePort() : std::nullopt;
    if (!port || *port < 1 || *port > 4) return false;

    // Keys with neither a chosen port nor a first-run text are not written, and the load then
    // gives them their value for a missing key.
    for (const SettingKey& key : SettingKeys()) {
        const QString name = QString::fromLatin1(key.writeName);
        if (key.firstRun.kind == KeyValue::Kind::ChosenPort)
            store.WriteSetting(name, QString::number(*port));
        else if (const auto text = KeyValueText(key.firstRun, screen))
            store.WriteSetting(name, *text);
    }
    // A nonzero code makes the next start look at "LoadDefaults", which is set to "False" below,
    // so the defaults are not written over the operator's settings again.
    store.WriteSetting(QStringLiteral("InstallCode"), QStringLiteral("1"));
    store.WriteSetting(QStringLiteral("InstallDate"), clock.Now().date().toString(QStringLiteral("MM/dd/yyyy")));
    store.WriteSetting(QStringLiteral("LoadDefaults"), QStringLiteral("False"));
    // Written once so that the operator finds them in the file to edit; never overwritten.
    const auto devices = DefaultPortDevices();
    for (int i = 0; i < 4; ++i)
        if (!store.Read(PortDeviceKey(i + 1))) store.WriteSetting(PortDeviceKey(i + 1), devices[i]);
    store.Sync();
    return true;
}

// The key's own default text is parsed first and handed on as the fallback for the stored one.
// Rows are buttons and columns are profiles: an SSB text starting "3000,2850" puts 2850 into
// FilterProfiles[1][1].
void ParseFilterProfiles(SettingsFields& cfg) {
    const auto texts = ProfileTexts(cfg);
    for (int p = 0; p < 4; ++p) {
        const auto defaults = ProfileWidths(QString::fromLatin1(KeyNamed(kProfileKeys[p]).ifMissing.text), nullptr);
        const auto widths = ProfileWidths(*texts[p], &defaults);
        for (int k = 0; k < 6; ++k) cfg.FilterProfiles[k][p] = widths[k];
    }
}

// The inverse of ParseFilterProfiles: six widths from each column become that profile's text.
void FormatFilterProfiles(SettingsFields& cfg) {
    const auto texts = ProfileTexts(cfg);
    for (int p = 0; p < 4; ++p) {
        QStringList widths;
        for (int k = 0; k < 6; ++k) widths << QString::number(cfg.FilterProfiles[k][p]);
        *texts[p] = widths.join(u',');
    }
}

void ParseAutoOffsets(SettingsFields& cfg) {
    // Entries past the end of the text (the first-run text has 31) are no correction.
    const QStringList fields = cfg.AutoOffsetString.split(u',');
    // All 32 entries are set on each call, so no old offset survives; a text of 31 fields leaves
    // AutoOffsets[31] at 0, and fields past the 32nd are ignored.
    for (int i = 0; i < 32; ++i) cfg.AutoOffsets[i] = i < fields.size() ? LenientNumber(fields[i]) : 0;
}

void FormatAutoOffsets(SettingsFields& cfg) {
    QStringList fields;
    for (const double offset : cfg.AutoOffsets) fields << PlainNumber(offset);
    cfg.AutoOffsetString = fields.join(u',');
}

// Keeps the top left corner within the first nine tenths of each side, so part of the window stays
// in reach. On a screen 10000 high, a top of 9500 becomes 9000 and one of -50 becomes 0.
void CorrectWindowPositions(SettingsFields& cfg, const ScreenTwips& screen) {
    const double maxTop = screen.Height - screen.Height * 0.1;
    const double maxLeft = screen.Width - screen.Width * 0.1;
    auto keep = [](double value, double max) { return value < 0 ? 0 : (value > max ? max : value); };
    cfg.FormTop = keep(cfg.FormTop, maxTop);
    cfg.MiniFormTop = keep(cfg.MiniFormTop, maxTop);
    cfg.FormLeft = keep(cfg.FormLeft, maxLeft);
    // This field is a 16-bit integer, unlike the other three, so its limit is rounded when
    // applied.
    if (cfg.MiniFormLeft < 0)
        cfg.MiniFormLeft = 0;
    else if (cfg.MiniFormLeft > maxLeft)
        cfg.MiniFormLeft = RoundToInt16(maxLeft);
}
