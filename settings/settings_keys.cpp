/*
 * Ties stored settings keys to program fields and converts between the stored text and the field
 * values. A row carries the key's type, its fallback and first-run values and a function that
 * finds the field in a SettingsTargets, so the table itself holds no addresses of live objects.
 * Text goes in through StoreSettingText, which converts it and applies the row's range;
 * PassesCheck then judges the value now standing in the field. KeyValueText turns a row's fallback
 * or first-run value into text of the same form, and SettingText leads from the field back to
 * text.
 */
#include "settings/settings_keys.h"

#include "core/calibration_table.h"
#include "core/receiver_state.h"
#include "core/text_format.h"
#include "core/vfo_check.h"
#include "database/mem_array.h"
#include "settings/settings_fields.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace {
using K = KeyType;
using R = Reading;

// Keeps only the pointer, so the text must outlive the table; the rows pass string literals or the
// constants below.
constexpr KeyValue T(const char* text) { return KeyValue{KeyValue::Kind::Text, text}; }
constexpr KeyValue kDash{};
// These two carry no text of their own: KeyValueText works them out from the screen it is given,
// so one row suits screens of different sizes.
constexpr KeyValue kHalfH{KeyValue::Kind::HalfScreenHeight, nullptr};
constexpr KeyValue kQuarterW{KeyValue::Kind::QuarterScreenWidth, nullptr};
constexpr KeyValue kPort{KeyValue::Kind::ChosenPort, nullptr};

// Builds a plain row whose read and write names are the same. Without a writeFrom the row saves
// from the field it loads, so writeFrom is filled in either way and a caller need not test it for
// null.
constexpr SettingKey Key(const char* name, KeyType type, Reading reading, KeyValue missing, KeyValue first,
                         FieldAccess field, FieldAccess writeFrom = nullptr) {
    // The values follow the member order of SettingKey, so reordering that struct means changing
    // this line and VfoKey. Left out here are low, high and check, which keep their defaults: an
    // infinite range and no check.
    return SettingKey{name, name, type, reading, missing, first, field, writeFrom ? writeFrom : field};
}

// Both ends are allowed values. The check is left alone, so Within and Checked can be nested in
// either order. On a Text row StoreSettingText ignores the range; there it matters only to
// ValueCheck::OffsetTable.
constexpr SettingKey Within(SettingKey key, double low, double high) {
    key.low = low;
    key.high = high;
    return key;
}

constexpr SettingKey Checked(SettingKey key, ValueCheck check) {
    key.check = check;
    return key;
}

// Usable in constant expressions, hence the hand-written length loops. For "KeyPadTop" and "Top"
// the lengths are 9 and 3, so the characters from index 6 on are compared.
constexpr bool EndsWith(const char* text, const char* tail) {
    int n = 0, m = 0;
    while (text[n]) ++n;
    while (tail[m]) ++m;
    // Without this test a tail longer than the text would make the index n - m + i negative.
    if (m > n) return false;
    for (int i = 0; i < m; ++i)
        if (text[n - m + i] != tail[i]) return false;
    return true;
}

// A window position must lie near the screen along the axis its name says. The main and compact
// windows are not checked here: the load pulls them fully onto the screen afterwards.
constexpr SettingKey OnScreen(SettingKey key) {
    // A name that does not end in "Top" is taken as a horizontal position, so a new vertical
    // position key must end in exactly that, letter case included.
    return Checked(key, EndsWith(key.readName, "Top") ? ValueCheck::ScreenTop : ValueCheck::ScreenLeft);
}

// A lambda without captures converts to the plain function pointer FieldAccess. The address is
// taken only when the function is called, from the targets passed in. The field's own type picks
// the FieldRef alternative, so a field of a type outside that variant does not compile.
#define CFG(f) [](const SettingsTargets& c) -> FieldRef { return &c.cfg.f; }
#define RX(f) [](const SettingsTargets& c) -> FieldRef { return &c.rx.f; }

constexpr const char* kOffsets32 = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
constexpr const char* kOffsets31 = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";

// Builds a row by hand because Key allows only one name. The same field serves for loading and
// saving.
constexpr SettingKey VfoKey(const char* readName, const char* writeName, const char* missing, const char* first,
                            FieldAccess field) {
    SettingKey key{readName, writeName, K::Text, R::Strict, T(missing), T(first), field, field};
    key.check = ValueCheck::VfoString;
    return key;
}

// clang-format off: one key a line, as the table reads
const SettingKey kKeys[] = {
    // Receiver link, receiver state and VFOs
    Within(Key("PortNumber", K::Integer, R::Strict, T("1"), kPort,
               [](const SettingsTargets& c) -> FieldRef { return &c.link.PortNumber; }),
           1, 4),
    Key("KeepAlive", K::Boolean, R::Strict, T("False"), T("False"), CFG(KeepAlive)),
    Checked(Key("LastFrequency", K::Number, R::Strict, T("5"), T("5"), RX(CurFreqMHz)), ValueCheck::Frequency),
    Checked(Key("LastModeName", K::Text, R::Strict, T("AM"), T("AM"), RX(CurModeName)), ValueCheck::Mode),
    Within(Key("LastModeFactor", K::Integer, R::Strict, T("0"), T("0"), RX(ModeFactor)), -1, 1),
    Within(Key("LastFilterNumber", K::Integer, R::Strict, T("1"), T("0"), RX(CurFilterNumber)), 0, 33),
    Checked(Key("LastStepp", K::Integer, R::Strict, T("100"), T("100"), RX(CurStepHz)), ValueCheck::Step),
    Within(Key("AGC", K::Integer, R::Strict, T("2"), T("2"), RX(CurAGC)), 1, 3),
    // The shift in use lives in PBTValue; the main window copies the stored one there at start.
    Within(Key("LastPBTValue", K::Integer, R::Strict, T("0"), T("0"), CFG(LastPBTValue), RX(PBTValue)),
           -kMaxPassbandShiftHz, kMaxPassbandShiftHz),
    Within(Key("CWBFOValue", K::Number, R::Strict, T("700"), T("700"), CFG(CWBFOValue)), -kMaxCwOffsetHz,
           kMaxCwOffsetHz),
    Within(Key("LastVFO", K::Number, R::Lenient, T("0"), T("0"), RX(CurVfo)), 0, 1),
    VfoKey("VFO0string", "VFO0String", "10.0,AM,4200,2,100,0,0,0", "10,AM,4800,2,100,0,0,0", RX(VfoStrings[0])),
    VfoKey("VFO1string", "VFO1String", "5.0,AM,4800,2,100,0,0,0", "5,AM,4800,2,100,0,0,0", RX(VfoStrings[1])),
    Within(Key("MinFreq", K::Number, R::Lenient, T("0.005"), T("0.005"), CFG(MinFreq)), kMinEntryMHz, kMaxEntryMHz),
    Within(Key("MaxFreq", K::Number, R::Lenient, T("30"), T("30"), CFG(MaxFreq)), kMinEntryMHz, kMaxEntryMHz),

    // Audio, squelch and S-meter
    Within(Key("SpeakerVolume", K::Number, R::Strict, T("30"), T("30"), CFG(SpeakerVolume)), 0, kMaxLevel),
    Within(Key("LineVolume", K::Number, R::Strict, T("0"), T("20"), CFG(LineVolume)), 0, kMaxLevel),
    Within(Key("MinSpeakerVolume", K::Number, R::Lenient, T("32"), T("30"), CFG(MinSpeakerVolume)), 0, kMaxLevel),
    Within(Key("MinLineVolume", K::Number, R::Lenient, T("30"), T("20"), CFG(MinLineVolume)), 0, kMaxLevel),
    Key("MuteVolume", K::Boolean, R::Strict, T("True"), T("True"), CFG(MuteVolume)),
    Key("MuteLine", K::Boolean, R::Strict, T("True"), T("True"), CFG(MuteLine)),
    // Given to the squelch knob at start; what is saved is where the knob stands at exit.
    Within(Key("LastSquelchValue", K::Number, R::Strict, T("0"), kDash, CFG(LastSquelchValue),
               [](const SettingsTargets& c) -> FieldRef { return &c.audio.SquelchKnob; }),
           0, kMaxReading),
    Within(Key("SquelchMax", K::Number, R::Strict, T("10000"), T("10000"), CFG(SquelchMax)), 1, kMaxReading),
    Within(Key("SMeterMax", K::Number, R::Strict, T("10000"), T("10000"), CFG(SMeterMax)), 1, kMaxReading),
    Key("UseSMeter", K::Boolean, R::Strict, T("True"), T("True"), CFG(UseSMeter)),
    Key("SMeterNeedle1", K::Boolean, R::Strict, T("True"), T("True"), CFG(SMeterNeedle1)),
    Key("SMeterNeedle2", K::Boolean, R::Strict, T("True"), T("True"), CFG(SMeterNeedle2)),

    // Main window display and controls
    Key("KHZ", K::Boolean, R::Strict, T("False"), T("True"), CFG(KHZ)),
    Key("Suppress0", K::Boolean, R::Strict, T("True"), T("True"), CFG(Suppress0)),
    Key("LEDAutoTune", K::Boolean, R::Strict, T("False"), kDash, CFG(LEDAutoTune)),
    Key("DigitColor", K::Colour, R::Strict, T("255"), T("0"), CFG(DigitColor)),
    Key("DigitBackColor", K::Colour, R::Strict, T("0"), T("12632256"), CFG(DigitBackColor)),
    Key("SubDisplayColor", K::Colour, R::Strict, T("16777215"), T("16777215"), CFG(SubDisplayColor)),
    Key("SpkColor", K::Colour, R::Lenient, T("16777215"), T("16777215"), CFG(SpkColor)),
    Key("LineColor", K::Colour, R::Lenient, T("12640511"), T("12640511"), CFG(LineColor)),
    Key("PBForecolor", K::Colour, R::Strict, T("65280"), kDash, CFG(PBForecolor)),
    Key("PBBWColor", K::Colour, R::Strict, T("65535"), kDash, CFG(PBBWColor)),
    Key("DisplaySlide", K::Boolean, R::Strict, T("True"), kDash, CFG(DisplaySlide)),
    Key("SnapInScale", K::Boolean, R::Strict, T("True"), kDash, CFG(SnapInScale)),
    Key("SlideForeColor", K::Colour, R::Strict, T("65280"), kDash, CFG(SlideForeColor)),
    Within(Key("VarSpeeds", K::Integer, R::Strict, T("3"), T("3"), CFG(VarSpeeds)), 0, 11),
    Key("UseDefaultStep", K::Boolean, R::Strict, T("True"), kDash, CFG(UseDefaultStep)),
    Checked(Key("AMDefStep", K::Integer, R::Strict, T("1000"), kDash, CFG(AMDefStep)), ValueCheck::Step),
    Checked(Key("SSBDefStep", K::Integer, R::Strict, T("100"), kDash, CFG(SSBDefStep)), ValueCheck::Step),
    Checked(Key("CWDefStep", K::Integer, R::Strict, T("50"), kDash, CFG(CWDefStep)), ValueCheck::Step),
    Key("AutoModeBW", K::Boolean, R::Strict, T("True"), T("True"), CFG(AutoModeBW)),
    Within(Key("AMDefaultFilter", K::Integer, R::Strict, T("0"), T("0"), CFG(AMDefaultFilter)), 0, 33),
    Within(Key("SSBDefaultFilter", K::Integer, R::Strict, T("16"), T("16"), CFG(SSBDefaultFilter)), 0, 33),
    Within(Key("CWDefaultFilter", K::Integer, R::Strict, T("26"), T("25"), CFG(CWDefaultFilter)), 0, 33),
    // The widths the filter buttons and profiles pick must be filters the receiver has.
    Checked(Key("Button1", K::Integer, R::Strict, T("8000"), T("8000"), CFG(Button[0])), ValueCheck::FilterWidth),
    Checked(Key("Button2", K::Integer, R::Strict, T("6000"), T("6000"), CFG(Button[1])), ValueCheck::FilterWidth),
    Checked(Key("Button3", K::Integer, R::Strict, T("5700"), T("5700"), CFG(Button[2])), ValueCheck::FilterWidth),
    Checked(Key("Button4", K::Integer, R::Strict, T("5100"), T("5100"), CFG(Button[3])), ValueCheck::FilterWidth),
    Checked(Key("Button5", K::Integer, R::Strict, T("4800"), T("4800"), CFG(Button[4])), ValueCheck::FilterWidth),
    Checked(Key("Button6", K::Integer, R::Strict, T("4200"), T("4200"), CFG(Button[5])), ValueCheck::FilterWidth),
    Checked(Key("AMFilterProfile", K::Text, R::Strict, T("8000,6000,5700,5100,4800,4200"),
                T("8000,6000,5700,5100,4800,4200"), CFG(AMFilterProfile)),
            ValueCheck::FilterProfile),
    Checked(Key("SSBFilterProfile", K::Text, R::Strict, T("3000,2850,2550,2250,2100,1800"),
                T("3000,2850,2550,2250,2100,1800"), CFG(SSBFilterProfile)),
            ValueCheck::FilterProfile),
    Checked(Key("CWFilterProfile", K::Text, R::Strict, T("1200,900,750,525,450,300"), T("1200,900,750,525,450,300"),
                CFG(CWFilterProfile)),
            ValueCheck::FilterProfile),
    // The offsets are added to every tune.
    Within(Key("Offset2", K::Number, R::Strict, T("0"), T("0"), CFG(Offset2)), -kMaxOffsetHz, kMaxOffsetHz),
    Within(Key("Offset3", K::Number, R::Strict, T("0"), T("0"), CFG(Offset3)), -kMaxOffsetHz, kMaxOffsetHz),
    Within(Checked(Key("AutoOffsetString", K::Text, R::Strict, T(kOffsets32), T(kOffsets31), CFG(AutoOffsetString)),
                   ValueCheck::OffsetTable),
           -kMaxOffsetHz, kMaxOffsetHz),
    Key("ShowBandName", K::Boolean, R::Strict, T("True"), kDash, CFG(ShowBandName)),
    Key("ZuluTime", K::Boolean, R::Strict, T("True"), T("True"), CFG(ZuluTime)),
    Within(Key("TimeZone", K::Integer, R::Strict, T("0"), T("0"), CFG(TimeZone)), -kMaxTimeZone, kMaxTimeZone),
    Key("ToolTips", K::Boolean, R::Strict, T("True"), T("True"), CFG(ToolTips)),
    Key("ButtonTips", K::Boolean, R::Strict, T("True"), kDash, CFG(ButtonTips)),

    // Frequency database, memories and history
    Key("LastFileName", K::Text, R::Strict, T(""), T(""), CFG(LastFileName)),
    Key("FileHistory1", K::Text, R::Strict, T(""), kDash, CFG(FileHistory[0])),
    Key("FileHistory2", K::Text, R::Strict, T(""), kDash, CFG(FileHistory[1])),
    Key("FileHistory3", K::Text, R::Strict, T(""), kDash, CFG(FileHistory[2])),
    Key("FileHistory4", K::Text, R::Strict, T(""), kDash, CFG(FileHistory[3])),
    Key("FileHistory5", K::Text, R::Strict, T(""), kDash, CFG(FileHistory[4])),
    Key("FileHistory6", K::Text, R::Strict, T(""), kDash, CFG(FileHistory[5])),
    Key("SaveFileOnExit", K::Boolean, R::Strict, T("True"), T("True"), CFG(SaveFileOnExit)),
    Key("SortOption", K::Boolean, R::Strict, T("False"), kDash, CFG(SortOption)),
    Key("DisplayDetails", K::Boolean, R::Strict, T("False"), T("False"), CFG(DisplayDetails)),
    Key("OnAirColor", K::Colour, R::Strict, T("255"), kDash, CFG(OnAirColor)),
    Key("ListBackColor", K::Colour, R::Strict, T("16777215"), T("16777215"), CFG(ListBackColor)),
    Key("ListForeColor", K::Colour, R::Strict, T("0"), T("0"), CFG(ListForeColor)),
    Key("ListColumnWidths", K::Text, R::Strict, T(""), kDash, CFG(ListColumnWidths)),
    Within(Key("ListWidth", K::Integer, R::Strict, T("0"), kDash, CFG(ListWidth)), 0, 16000),
    Within(Key("ListHeight", K::Integer, R::Strict, T("0"), kDash, CFG(ListHeight)), 0, 16000),
    Key("CheckForDup", K::Boolean, R::Strict, T("False"), T("False"), CFG(CheckForDup)),
    Within(Key("BankNumber", K::Integer, R::Strict, T("0"), kDash, CFG(BankNumber)), 0, 7),
    Key("DoAutoHistory", K::Boolean, R::Strict, T("False"), T("False"), CFG(DoAutoHistory)),
    Within(Key("AutoHistoryTrip", K::Integer, R::Strict, T("20"), T("20"), CFG(AutoHistoryTrip)), kMinAutoHistoryTrip,
           kMaxAutoHistoryTrip),
    Key("CheckLastOnly", K::Boolean, R::Strict, T("False"), T("False"), CFG(CheckLastOnly)),
    Key("SyncToDB", K::Boolean, R::Strict, T("False"), kDash, CFG(SyncToDB)),
    Key("LorvexForcesAM", K::Boolean, R::Strict, T("True"), kDash, CFG(LorvexForcesAM)),

    // Band scope
    Key("LastSweep", K::Number, R::Strict, T("0.02"), kDash, CFG(LastSweep)),
    Within(Key("BSTime", K::Long, R::Strict, T("400"), kDash, CFG(BSTime)), 1, kMaxScopeWaitMs),
    Key("BSAMMode", K::Boolean, R::Strict, T("True"), kDash, CFG(BSAMMode)),
    Key("BSDefaultFilter", K::Boolean, R::Strict, T("False"), kDash, CFG(BSDefaultFilter)),
    Key("BSSnap", K::Boolean, R::Strict, T("True"), kDash, CFG(BSSnap)),
    Key("BSMute", K::Boolean, R::Strict, T("False"), kDash, CFG(BSMute)),
    Key("BSLoop", K::Boolean, R::Strict, T("False"), kDash, CFG(BSLoop)),
    Key("BSClear", K::Boolean, R::Strict, T("False"), kDash, CFG(BSClear)),
    Key("BSSolid", K::Boolean, R::Strict, T("True"), kDash, CFG(BSSolid)),
    Key("BSBackColor", K::Colour, R::Strict, T("0"), kDash, CFG(BSBackColor)),
    Key("BSGridColor", K::Colour, R::Strict, T("12648384"), kDash, CFG(BSGridColor)),
    Key("BSTraceColor", K::Colour, R::Strict, T("16777215"), kDash, CFG(BSTraceColor)),
    Key("BSLegandColor", K::Colour, R::Strict, T("16777215"), kDash, CFG(BSLegandColor)),
    Checked(Key("BSFilterProfile", K::Text, R::Strict, T("300,525,1200,1200,1200,1200"), kDash, CFG(BSFilterProfile)),
            ValueCheck::FilterProfile),

    // Auxiliary windows and window positions
    Key("MiniOnTop", K::Boolean, R::Strict, T("True"), kDash, CFG(MiniOnTop)),
    Within(Key("MiniTimerValue", K::Integer, R::Strict, T("1200"), T("1200"), CFG(MiniTimerValue)), 1, INT16_MAX),
    Key("KeyPadOnTop", K::Boolean, R::Strict, T("True"), kDash, CFG(KeyPadOnTop)),
    Key("BandSelectOnTop", K::Boolean, R::Strict, T("True"), kDash, CFG(BandSelectOnTop)),
    Key("LastBandSelection", K::Integer, R::Strict, T("1"), kDash, CFG(LastBandSelection)),
    Within(Key("WhichTuneTo", K::Number, R::Lenient, T("1"), kDash, CFG(WhichTuneTo)), 0, 2),
    Key("OkToTrack", K::Boolean, R::Strict, T("True"), kDash, CFG(OkToTrack)),
    Key("WaveInputDevice", K::Text, R::Strict, T(""), kDash, CFG(WaveInputDevice)),
    Key("FormTop", K::Position, R::Strict, T("100"), kDash, CFG(FormTop)),
    Key("FormLeft", K::Position, R::Strict, T("100"), kDash, CFG(FormLeft)),
    Key("MiniFormTop", K::Position, R::Strict, T("100"), kDash, CFG(MiniFormTop)),
    Key("MiniFormLeft", K::Position, R::Strict, T("100"), kDash, CFG(MiniFormLeft)),
    OnScreen(Key("KeyPadTop", K::Position, R::Lenient, kHalfH, kHalfH, CFG(KeyPadTop))),
    OnScreen(Key("KeyPadLeft", K::Position, R::Lenient, kQuarterW, kQuarterW, CFG(KeyPadLeft))),
    OnScreen(Key("BandSelTop", K::Position, R::Lenient, T("0"), kDash, CFG(BandSelTop))),
    OnScreen(Key("BandSelLeft", K::Position, R::Lenient, T("0"), kDash, CFG(BandSelLeft))),
    OnScreen(Key("BSTop", K::Position, R::Lenient, kHalfH, kDash, CFG(BSTop))),
    OnScreen(Key("BSLeft", K::Position, R::Lenient, kQuarterW, kDash, CFG(BSLeft))),
    OnScreen(Key("SkedTop", K::Position, R::Lenient, kHalfH, kDash, CFG(SkedTop))),
    OnScreen(Key("SkedLeft", K::Position, R::Lenient, kQuarterW, kDash, CFG(SkedLeft))),
    OnScreen(Key("FrmWaveTop", K::Position, R::Strict, T("300"), kDash, CFG(FrmWaveTop))),
    OnScreen(Key("FrmWaveLeft", K::Position, R::Strict, T("300"), kDash, CFG(FrmWaveLeft))),
    OnScreen(Key("ScheduleTop", K::Position, R::Strict, T("100"), kDash, CFG(ScheduleTop))),
    OnScreen(Key("ScheduleLeft", K::Position, R::Strict, T("100"), kDash, CFG(ScheduleLeft))),
    OnScreen(Key("ScanTop", K::Position, R::Strict, T("1000"), kDash, CFG(ScanTop))),
    OnScreen(Key("ScanLeft", K::Position, R::Strict, T("1000"), kDash, CFG(ScanLeft))),
    OnScreen(Key("SpectrumTop", K::Position, R::Strict, T("1000"), kDash, CFG(SpectrumTop))),
    OnScreen(Key("SpectrumLeft", K::Position, R::Strict, T("1000"), kDash, CFG(SpectrumLeft))),
    Within(Key("SpectrumContrast", K::Integer, R::Strict, T("5"), kDash, CFG(SpectrumContrast)), 1, 10),
    Within(Key("SpectrumSpeed", K::Integer, R::Strict, T("25"), kDash, CFG(SpectrumSpeed)), 1, 30),
    Key("RigctlServer", K::Boolean, R::Strict, T("False"), T("False"), CFG(RigctlServer)),
    Within(Key("RigctlPort", K::Integer, R::Strict, T("4532"), T("4532"), CFG(RigctlPort)), 0, 65535),
    Key("RigctlAddress", K::Text, R::Strict, T("127.0.0.1"), T("127.0.0.1"), CFG(RigctlAddress)),
    Key("WebServer", K::Boolean, R::Strict, T("False"), T("False"), CFG(WebServer)),
    Within(Key("WebPort", K::Integer, R::Strict, T("8073"), T("8073"), CFG(WebPort)), 0, 65535),
    Key("WebAddress", K::Text, R::Strict, T("127.0.0.1"), T("127.0.0.1"), CFG(WebAddress)),
    Key("WebAccessCode", K::Text, R::Strict, T(""), kDash, CFG(WebAccessCode)),
};
// clang-format on

#undef CFG
#undef RX

// Colours are 24-bit numbers, so the largest is 16777215. The limit applies to Colour rows with an
// int32_t field and to uint32_t fields whatever the row's type.
constexpr int64_t kMaxColour = 0xFFFFFF;

// Rounds into an integer field of range min..max: a lenient reading saturates, a strict one
// refuses what does not fit.
template <typename Int>
bool StoreInteger(Int* field, double value, const SettingKey& key, int64_t min, int64_t max) {
    // Rounding comes first, so the limits are applied to the whole number: with the range 1..4 of
    // PortNumber, 4.4 rounds to 4 and is accepted.
    int64_t rounded = RoundHalfEven(value);
    // A lenient colour of 99999999 in a 32-bit field becomes 16777215, while a strict one is
    // refused. The 9.2e18 test lies just under the int64_t limit of about 9.22e18, so a strict
    // value of that size is refused whatever the rounding returned.
    if (key.reading == Reading::Lenient)
        rounded = std::clamp(rounded, min, max);
    else if (std::fabs(value) >= 9.2e18 || rounded < min || rounded > max)
        return false;
    // The row's own range refuses under both readings and is not clamped to, so a lenient row can
    // still fail here. The field has not been written yet and keeps its old value.
    if (static_cast<double>(rounded) < key.low || static_cast<double>(rounded) > key.high) return false;
    *field = static_cast<Int>(rounded);
    return true;
}

// Joins several lambdas into one object with an operator() for each, so that std::visit picks the
// one for the pointer held. A new FieldRef alternative then needs a lambda in each visit below, or
// the code does not compile. The guide after it deduces the lambda types from the braces.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;
}  // namespace

// The view is of a static table, so the rows may be referred to for as long as the program runs.
std::span<const SettingKey> SettingKeys() { return kKeys; }

// Takes the text by value because it is eaten from the front, one field a pass. With
// "3000,2850,2550" and the SSB defaults, the third pass finds no comma, still converts 2550 and
// sets ranOut; the last three places then come from the defaults as 2250, 2100 and 1800. An empty
// text gives 0 for the first width, not its default, since the first field is always converted.
std::array<int16_t, 6> ProfileWidths(QString text, const std::array<int16_t, 6>* defaults) {
    std::array<int16_t, 6> widths{};
    bool ranOut = false;
    for (int k = 0; k < 6; ++k) {
        if (ranOut) {
            widths[k] = defaults ? (*defaults)[k] : 0;
            continue;
        }
        QString field;
        // The sixth pass does not look for a comma; the -1 sends it to the branch that takes all
        // the remaining text.
        const qsizetype comma = k < 5 ? text.indexOf(u',') : -1;
        if (comma >= 0) {
            field = text.left(comma);
            text.remove(0, comma + 1);
        } else {
            field = text;
            text.clear();
            ranOut = k < 5;
        }
        // A field without a leading number becomes 0 and no error is reported here, so bad text
        // shows only when the widths are judged, as PassesCheck does with IsFilterWidth.
        widths[k] = RoundToInt16(LenientNumber(field));
    }
    return widths;
}

// The result goes through the same conversion as stored text, which is why even the computed
// positions are returned as text.
std::optional<QString> KeyValueText(const KeyValue& value, const ScreenTwips& screen) {
    switch (value.kind) {
    case KeyValue::Kind::Text: return QString::fromLatin1(value.text);
    // A height of 15360 twips gives 7680. With no screen size known, the height is 0 and so is the
    // position.
    case KeyValue::Kind::HalfScreenHeight: return PlainNumber(screen.Height / 2);
    case KeyValue::Kind::QuarterScreenWidth: return PlainNumber(screen.Width / 4);
    // A caller that meets ChosenPort has to supply the port itself, as the choice is not known
    // here. Listing both kinds instead of a default lets a compiler warn when a new kind is not
    // handled.
    case KeyValue::Kind::None:
    case KeyValue::Kind::ChosenPort: break;
    }
    return std::nullopt;
}

// Texts and booleans are dealt with first; the rest are read as a double and fitted to the field.
// Integer, Long, Number and Position are not told apart: the field's C++ type decides on rounding
// and limits, so a strict "100.4" is stored as 100 in an integer field. A row whose type does not
// suit its field, such as Boolean on a number, gives false.
bool StoreSettingText(const SettingKey& key, FieldRef field, const QString& text) {
    if (key.type == KeyType::Text) {
        // Exactly 4096 UTF-16 units still pass. Range and reading play no part for texts.
        if (text.size() > kMaxSettingTextLength) return false;
        if (auto* s = std::get_if<QString*>(&field)) {
            **s = text;
            return true;
        }
        return false;
    }
    if (key.type == KeyType::Boolean) {
        // Booleans are read strictly even if the row says Lenient. One test covers both a text
        // that is no boolean and a field that is not a bool.
        const auto b = StrictBoolean(text);
        auto* f = std::get_if<bool*>(&field);
        if (!b || !f) return false;
        **f = *b;
        return true;
    }

    const std::optional<double> value =
        key.reading == Reading::Lenient ? std::optional<double>(LenientNumber(text)) : StrictNumber(text);
    // Only a strict reading can end here, because a lenient one yields a number for whatever text
    // it is given.
    if (!value) return false;
    return std::visit(Overloaded{
                          [](bool*) { return false; },
                          [](QString*) { return false; },
                          [&](double* f) {
                              // The finiteness test has to be there: NaN makes both comparisons
                              // false and would slip through, and infinity would pass a row that
                              // has the default infinite range.
                              if (!std::isfinite(*value) || *value < key.low || *value > key.high) return false;
                              *f = *value;
                              return true;
                          },
                          [&](int16_t* f) { return StoreInteger(f, *value, key, INT16_MIN, INT16_MAX); },
                          [&](int32_t* f) {
                              // A negative colour is refused when strict and becomes 0 when
                              // lenient. Other int32_t values, such as positions, may be negative.
                              if (key.type == KeyType::Colour) return StoreInteger(f, *value, key, 0, kMaxColour);
                              return StoreInteger(f, *value, key, INT32_MIN, INT32_MAX);
                          },
                          [&](uint32_t* f) { return StoreInteger(f, *value, key, 0, kMaxColour); },
                      },
                      field);
}

// Reads the field, not the text, so the value must have been stored first. On false the refused
// value is still in the field, and the caller has to replace it. The limits are passed in because
// the MinFreq and MaxFreq rows come after LastFrequency and the VFO rows: a single pass in table
// order would not have them in time.
bool PassesCheck(const SettingKey& key, FieldRef field, const CheckLimits& limits) {
    // Gives nothing for bool, uint32_t and text fields, so a numeric check put on such a row by
    // mistake fails instead of passing.
    const auto number = [&]() -> std::optional<double> {
        if (auto* d = std::get_if<double*>(&field)) return **d;
        if (auto* i = std::get_if<int16_t*>(&field)) return **i;
        if (auto* i = std::get_if<int32_t*>(&field)) return **i;
        return std::nullopt;
    };
    const auto text = [&]() -> QString {
        auto* t = std::get_if<QString*>(&field);
        return t ? **t : QString();
    };
    // A window may hang partly off the screen (and stay where the operator put it), but one
    // more than a screen's size away could never be found again. A screen of unknown size
    // (none attached) cannot judge a position.
    const auto onAxis = [&](double extent) {
        const auto v = number();
        // With a screen height of 15360 twips, tops from -15360 to 30720 pass. The upper end is
        // twice the extent because a position just off the far edge already equals one extent.
        return extent <= 0 || (v && *v >= -extent && *v <= 2 * extent);
    };
    switch (key.check) {
    case ValueCheck::None: return true;
    case ValueCheck::Frequency: {
        const auto v = number();
        // Both limits are themselves allowed: with 0.005..30, a frequency of 30 passes and 30.1
        // does not.
        return v && *v >= limits.minFreq && *v <= limits.maxFreq;
    }
    case ValueCheck::VfoString: return IsValidVfoString(text(), limits.minFreq, limits.maxFreq);
    case ValueCheck::Step: {
        const auto v = number();
        return v && IsStepValue(*v);
    }
    case ValueCheck::Mode: return IsReceiverMode(text());
    case ValueCheck::FilterWidth: {
        const auto v = number();
        return v && IsFilterWidth(*v);
    }
    case ValueCheck::FilterProfile: {
        // The row's fallback also fills the gaps in a short profile, so a row with this check
        // needs a fallback text of six widths. With no defaults behind it, a shorter one would put
        // 0 in the places it lacks.
        const auto defaults = ProfileWidths(QString::fromLatin1(key.ifMissing.text), nullptr);
        // What is judged is the filled-in profile: "8000,6000" on the AM row becomes 8000, 6000,
        // 5700, 5100, 4800, 4200. One width the receiver lacks refuses the whole text.
        const auto widths = ProfileWidths(text(), &defaults);
        return std::all_of(widths.begin(), widths.end(), [](int16_t w) { return IsFilterWidth(w); });
    }
    case ValueCheck::OffsetTable: {
        // Entries past the table's end are not read, so they cannot harm.
        const QStringList fields = text().split(u',');
        // The limit comes from the type of AutoOffsets, so it follows when that array changes
        // size. A shorter text is judged only on the entries it has.
        const auto read = std::min<qsizetype>(fields.size(), std::tuple_size_v<decltype(SettingsFields::AutoOffsets)>);
        for (qsizetype i = 0; i < read; ++i) {
            const double v = LenientNumber(fields[i]);
            // Written as a negated "inside" test so that NaN, for which both comparisons are
            // false, is refused too.
            if (!(v >= key.low && v <= key.high)) return false;
        }
        return true;
    }
    case ValueCheck::ScreenTop: return onAxis(limits.screen.Height);
    case ValueCheck::ScreenLeft: return onAxis(limits.screen.Width);
    }
    // Each case above returns, so this is reached only by a check value without a case; refusing
    // it keeps a newly added check from passing unnoticed.
    return false;
}

// The field's type alone decides the form, so a colour is written in decimal, 0xFF as 255. Texts
// go out unchanged and unmeasured; one longer than kMaxSettingTextLength would be refused by
// StoreSettingText at the next reading.
QString SettingText(FieldRef field) {
    return std::visit(Overloaded{
                          [](bool* f) { return *f ? QStringLiteral("True") : QStringLiteral("False"); },
                          [](int16_t* f) { return QString::number(*f); },
                          [](int32_t* f) { return QString::number(*f); },
                          [](uint32_t* f) { return QString::number(*f); },
                          [](double* f) { return PlainNumber(*f); },
                          [](QString* f) { return *f; },
                      },
                      field);
}
