/*
 * Keeps the receiver's setting in states_.rx and turns changes to it into commands sent through
 * link_, then tells the windows what differs through notifier_. A full change mutes with
 * SendAudioLevels(0), sends mode, filter and AGC, retunes once with TuneReceiver, and restores the
 * audio with SendAudioLevels(1). The tuning words depend on mode, filter, shift and offset, so the
 * retune has to follow them. StoreVfoState then writes the setting as text into the active VFO's
 * string, the same form that StringToVFO reads back and the history takes.
 */
#include "core/radio.h"

#include "core/mini_rules.h"

#include "core/commands.h"
#include "core/data_modes.h"
#include "core/tables.h"
#include "core/text_format.h"
#include "core/tuning_encoder.h"
#include "core/units.h"
#include "memories/database_messages.h"

#include <algorithm>
#include <cmath>

namespace {

// A number out of range becomes filter 0, so comparing the result with the input serves as the
// range test in SetFilter and SetModeAndFilter; 0 itself passes it.
int ValidFilter(int n) { return n >= 0 && n < Tables::kFilterCount ? n : 0; }

int OtherVfo(int cur) { return cur == 0 ? 1 : 0; }
// Anything but 1 counts as the first VFO, which keeps the index into VfoStrings within its two
// entries.
int VfoIndex(int cur) { return cur == 1 ? 1 : 0; }
}  // namespace

// 7.1 MHz becomes 7100000 Hz and then "07100000". A negative frequency reads as zero, and one that
// needs more than eight digits keeps them all, so the result can be longer than eight.
QString EightDigits(double freqMHz) {
    int64_t hz = RoundHalfEven(freqMHz * kHzPerMHz);
    if (hz < 0) hz = 0;
    return ZeroPad(QString::number(hz), std::max<int>(8, QString::number(hz).size()));
}

const QString& OtherVfoString(const ReceiverState& rx) { return rx.VfoStrings[OtherVfo(rx.CurVfo)]; }

// Fields 0 and 1 of a VFO string are the frequency and the mode. An empty string gives an empty
// mode rather than an index error, since value() tolerates a missing field.
OtherVfoShown OtherVfoOf(const ReceiverState& rx) {
    const QStringList other = OtherVfoString(rx).split(u',');
    return {other.value(1), EightDigits(LenientNumber(other.value(0)))};
}

// The samples sit at 1 to 5 of the ring; slot 0 takes no part in the average.
double AveragedNeedle(const AudioState& audio) {
    double sum = 0;
    for (int i = 1; i <= 5; ++i) sum += audio.AverageRing[i];
    return sum / 5;
}

// Only the first three digits can be blanked, and only until one of them is shown: with suppress0,
// "07100000" hides the first 0 and shows 7 and 1, while "00500000" hides two. Later digits get a
// value but keep whatever visibility they have. Missing or non-digit characters count as 0.
DigitRow ComputeDigitRow(const QString& digits, bool suppress0) {
    DigitRow row;
    bool shownNonZero = false;
    for (int i = 0; i < 8; ++i) {
        const QChar ch = i < digits.size() ? digits[i] : QChar(u'0');
        const int d = ch.isDigit() ? ch.digitValue() : 0;
        if (i <= 2) {
            if (suppress0 && !shownNonZero && d == 0) {
                row.visibility[i] = DigitRow::Hidden;
            } else {
                row.visibility[i] = DigitRow::Shown;
                row.value[i] = d;
                shownNonZero = true;
            }
        } else {
            row.visibility[i] = DigitRow::Keep;
            row.value[i] = d;
        }
    }
    return row;
}

Radio::Radio(const RadioStores& stores, SerialPort& port, const Clock& clock, const RadioStates& start)
    : cfg_(stores.settings),
      bands_(stores.bands),
      states_(start),
      audio_(*this),
      link_(states_.link, states_.rx, cfg_, stores.portOverride, port, clock, notifier_) {
    // The link calls back into this object through these hooks: GiveSetup makes it send the whole
    // setting again, and TakeReading passes signal readings on to the audio part, which works the
    // squelch.
    link_.GiveSetup = [this] { RadioSetup(); };
    link_.Started = [this] {
        if (EnableMainTimer) EnableMainTimer();
    };
    link_.TakeReading = [this](int32_t reading) { audio_.OnReading(reading); };
    link_.Changed = [this] { Notify(); };
}

// Emits only what differs from the last announcement, so it may be called freely, even twice
// within one change. The new value goes into announced_ while the signal's arguments are
// evaluated, before any slot runs, so a slot that leads back here does not receive the same signal
// again.
void Radio::Notify() {
    const auto& rx = states_.rx;
    const auto& a = states_.audio;
    auto& n = announced_;
    const bool link = link_.LinkUp();
    if (link != n.link) emit notifier_.linkChanged(n.link = link);
    if (rx.CurModeName != n.mode) emit notifier_.modeChanged(n.mode = rx.CurModeName);
    if (rx.CurFilterNumber != n.filter) emit notifier_.filterChanged(n.filter = rx.CurFilterNumber);
    if (rx.CurAGC != n.agc) emit notifier_.agcChanged(n.agc = rx.CurAGC);
    if (rx.CurStepHz != n.step) emit notifier_.stepChanged(n.step = rx.CurStepHz);
    if (rx.PBTValue != n.pbt || rx.DataOffset != n.dataOffset)
        emit notifier_.shiftChanged(n.pbt = rx.PBTValue, n.dataOffset = rx.DataOffset);
    // Volumes are compared after rounding: a move from 40.2 to 40.4 alone announces nothing.
    const int speaker = RoundToInt16(cfg_.SpeakerVolume), line = RoundToInt16(cfg_.LineVolume);
    if (speaker != n.speaker || line != n.line || a.Muted != n.muted || a.SpeakerKnob != n.speakerKnob ||
        a.LineKnob != n.lineKnob) {
        // The knob positions are not arguments of the signal, so they are noted here; otherwise a
        // knob change would be announced again on each call.
        n.speakerKnob = a.SpeakerKnob;
        n.lineKnob = a.LineKnob;
        emit notifier_.levelsChanged(n.speaker = speaker, n.line = line, n.muted = a.Muted);
    }
    if (rx.SquelchLevel != n.squelch) emit notifier_.squelchChanged(n.squelch = rx.SquelchLevel);
    if (a.SquelchOpen != n.squelchOpen) emit notifier_.squelchOpenChanged(n.squelchOpen = a.SquelchOpen);
    if (rx.CurVfo != n.vfo) emit notifier_.vfoChanged(n.vfo = rx.CurVfo);
    if (rx.CurFreqMHz != n.freq) emit notifier_.frequencyChanged(n.freq = rx.CurFreqMHz);
}

// Sets the sideband sign and the beat note before the command goes out, because the following
// TuneReceiver takes ActiveBFO from the state. Only CW has a beat note. An unknown name changes
// neither and sends nothing, and the retune is left to the caller.
void Radio::SendMode(const QString& name) {
    auto& rx = states_.rx;
    if (name == u"AM") {
        rx.ModeFactor = 0, rx.ActiveBFO = 0;
    } else if (name == u"USB") {
        rx.ModeFactor = 1, rx.ActiveBFO = 0;
    } else if (name == u"LSB") {
        rx.ModeFactor = -1, rx.ActiveBFO = 0;
    } else if (name == u"CW") {
        rx.ModeFactor = -1, rx.ActiveBFO = RoundToInt16(cfg_.CWBFOValue);
    }
    const QByteArray cmd = Commands::Mode(name);
    if (!cmd.isEmpty()) SendCommand(cmd);
}

QString Radio::SetAGC(int agc) {
    const QByteArray cmd = Commands::Agc(agc);
    // No command means the number is not a known AGC setting; leaving here also keeps it from
    // indexing AGCNames below.
    if (cmd.isEmpty()) return QString();
    SendCommand(cmd);
    return QString::fromLatin1(Tables::AGCNames[agc]);
}

// ---- Tuning ----

std::optional<TuneWords> Radio::WordsFor(int filterNumber, int beatHz, double freqMHz) const {
    const auto& rx = states_.rx;
    const auto& cfg = cfg_;
    TuneInputs in;
    in.freqMHz = freqMHz;
    in.filterNumber = filterNumber;
    in.beatHz = beatHz;
    in.mode = rx.CurModeName;
    in.pbtHz = rx.PBTValue;
    in.dataOffsetHz = rx.DataOffset;
    // The correction is looked up for the frequency being tuned, not the current one, so a check
    // made ahead of a tune gives the same words as the tune itself.
    in.calibrationHz = CalibrationOffset(freqMHz, rx.UseAutoOffset, cfg.AutoOffsets, rx.FixedOffset);
    in.minFreqMHz = cfg.MinFreq;
    return ComputeTuneWords(in);
}

// Sends the tuning for the given values without changing the state. When no words can be formed it
// announces the refusal and sends nothing.
bool Radio::TuneReceiver(int filterNumber, int beatHz, double freqMHz) {
    const auto words = WordsFor(filterNumber, beatHz, freqMHz);
    if (!words) {
        emit notifier_.tuneRefused(freqMHz);
        return false;
    }
    link_.SendTune(Commands::Tune(*words), freqMHz);
    return true;
}

void Radio::UpdateFrequency() {
    auto& rx = states_.rx;
    const auto& cfg = cfg_;
    // NaN compares false with everything, so it needs its own test. A frequency below the range is
    // pulled up to MinFreq in state and digits, and the return skips the tune, the database
    // hand-off and Notify.
    if (rx.CurFreqMHz < cfg.MinFreq || std::isnan(rx.CurFreqMHz)) {
        rx.CurFreqMHz = cfg.MinFreq;
        rx.FreqDigits = EightDigits(cfg.MinFreq);
        return;
    }
    ShowFrequency();
    TuneReceiver(rx.CurFilterNumber, rx.ActiveBFO, rx.CurFreqMHz);
    if (cfg.SyncToDB && SendToDatabase) SendToDatabase(rx.CurFreqMHz + kRetuneHandOffOffsetMHz);
    Notify();
}

void Radio::ShowFrequency() {
    states_.rx.FreqDigits = EightDigits(states_.rx.CurFreqMHz);
    emit notifier_.frequencyShown();
}

// Counts from the displayed digits, which are whole Hz, so repeated steps do not pile up
// fractions. It changes only the state; StepBy does the tuning.
void Radio::StepFrequency(int32_t amountHz, StepLimit limit) {
    auto& rx = states_.rx;
    rx.CurFreqMHz = LenientNumber(rx.FreqDigits) / kHzPerMHz;
    rx.PrevFreqMHz = rx.CurFreqMHz;
    rx.CurFreqMHz = rx.CurFreqMHz + amountHz / kHzPerMHz;
    const auto& cfg = cfg_;
    // With Ahead, a downward step is tested against MinFreq; the other cases are tested against
    // MaxFreq. Landing exactly on the tested limit is refused too, and the frequency then returns
    // to the one the digits showed.
    const bool refused =
        limit == StepLimit::Ahead && amountHz < 0 ? rx.CurFreqMHz <= cfg.MinFreq : rx.CurFreqMHz >= cfg.MaxFreq;
    if (refused) rx.CurFreqMHz = rx.PrevFreqMHz;
    rx.FreqDigits = EightDigits(rx.CurFreqMHz);
}

// Asks WordsFor before touching CurFreqMHz, so a frequency that cannot be tuned leaves the state,
// the history and the VFO string alone. The digits are still rewritten, since StepFrequency may
// already have moved them.
bool Radio::TuneTo(double freqMHz, TuneEffects effects) {
    auto& rx = states_.rx;
    // At or below the lowest frequency the tune is the pull-up's (nothing is sent either way).
    if (freqMHz > cfg_.MinFreq && !WordsFor(rx.CurFilterNumber, rx.ActiveBFO, freqMHz)) {
        // The display goes back to the frequency the receiver is on.
        rx.FreqDigits = EightDigits(rx.CurFreqMHz);
        emit notifier_.frequencyShown();
        emit notifier_.tuneRefused(freqMHz);
        return false;
    }
    rx.CurFreqMHz = freqMHz;
    UpdateFrequency();
    if (effects.history && StorToFifo) StorToFifo(BuildVfoString());
    if (effects.store) StoreVfoState();
    return true;
}

bool Radio::StepBy(int32_t amountHz, TuneEffects effects, StepLimit limit) {
    auto& rx = states_.rx;
    const double before = rx.CurFreqMHz;
    StepFrequency(amountHz, limit);
    const double target = rx.CurFreqMHz;
    // A refused step leaves the receiver where it was.
    rx.CurFreqMHz = before;
    // The step goes through the same check as a direct tune, which needs CurFreqMHz to hold the
    // old frequency if it has to put the display back.
    return TuneTo(target, effects);
}

// ---- State ----

QString Radio::BuildVfoString() const { return VfoStringOf(states_.rx.Setting()); }

// Text that does not parse changes nothing and returns false. The argument may refer to one of the
// VfoStrings themselves, which Apply rewrites, so everything needed from it is read before Apply
// starts.
bool Radio::StringToVFO(const QString& s, bool toHistory) {
    const auto f = ParseVfoString(s);
    if (!f) return false;
    if (toHistory && StorToFifo) StorToFifo(s);
    // The label shows the offset as written, not as read.
    Apply(*f, s.section(u',', 6, 6));
    return true;
}

// Puts a complete setting into effect. The order matters: the mode data clears the shift, so the
// shift is set after it, and the single UpdateFrequency comes last, when mode, filter, shift and
// offset are all in place.
void Radio::Apply(const ReceiverSetting& f, const QString& offsetText) {
    auto& rx = states_.rx;
    rx.CurStepHz = f.StepHz;

    audio_.SendAudioLevels(0);
    rx.CurFreqMHz = f.FreqMHz;
    GetSetModeData(f.Mode);
    rx.PrevModeName = f.Mode;
    rx.CurFilterNumber = f.FilterNumber;
    if (rx.StartingUp) {
        // The start-up keeps its sequence as it stands: the list's handler runs.
        ApplyFilterRow(FilterRowFor(rx.CurFilterNumber));
    } else {
        // Later (a memory, the other VFO, the history, a schedule, a scanned channel, a list
        // entry) the handler would mute again, retune at the old shift and restore the audio
        // half way, a stale burst and 24 bytes the receiver does not need: the filter goes once,
        // here, and the one retune below comes inside the mute.
        ApplyFilterOnce();
    }

    FixAGC(f.AGC);

    rx.PBTValue = f.PBShift;

    rx.DataOffset = f.DataOffset;
    emit notifier_.dataOffsetShown(
        f.DataOffset == 0 ? QString()
                          : QStringLiteral("+Off ") + (offsetText.isEmpty() ? PlainNumber(f.DataOffset) : offsetText));

    audio_.SetSquelchKnob(f.Squelch);
    audio_.ShowSquelchSetting();
    UpdateFrequency();
    audio_.SendAudioLevels(1);
    // FixAGC above already stored the VFO string while the shift was still zero and the old offset
    // stood; this call replaces that text with the finished setting.
    StoreVfoState();
    Notify();
}

// The steps common to a mode change: command, filter button profile and shift sign. It neither
// picks a filter nor retunes, so a caller must do both afterwards, and it must restore the shift
// if that is to survive.
void Radio::GetSetModeData(const QString& name) {
    states_.rx.CurModeName = name;
    SendMode(name);
    SelectFilterProfile(name);
    SetFilterButtons();
    SetPBTSign(name);
}

void Radio::SetPBTSign(const QString& name) {
    auto& rx = states_.rx;
    if (name == u"AM" || name == u"USB")
        rx.PBTSign = 1;
    else if (name == u"LSB" || name == u"CW")
        rx.PBTSign = -1;
    else
        return;
    // A shift belongs to the sideband it was set in, so a known mode starts from zero; an unknown
    // name returns above and keeps it.
    rx.PBTValue = 0;
}

// Brings the receiver to the setting the program holds, by sending mode, filter, AGC and tuning
// again. It runs when the link asks for it through GiveSetup.
void Radio::RadioSetup() {
    auto& rx = states_.rx;
    // The mode data resets the passband shift for a mode change; here the mode does not change,
    // and the receiver must get the shift the display shows.
    const int16_t pbt = rx.PBTValue;
    GetSetModeData(rx.CurModeName);
    rx.PBTValue = pbt;
    if (EnableMainTimer) EnableMainTimer();
    SendCommand(Commands::Filter(rx.CurFilterNumber));
    FixAGC(rx.CurAGC);
    rx.FreqDigits = EightDigits(rx.CurFreqMHz);
    UpdateFrequency();
}

void Radio::StoreVfoState() {
    auto& rx = states_.rx;
    // During start-up the setting is only partly in place, and storing it would overwrite the
    // active VFO's saved string.
    if (rx.StartingUp) return;
    rx.VfoStrings[VfoIndex(rx.CurVfo)] = BuildVfoString();
    Notify();
    QString band;
    if (cfg_.ShowBandName) {
        // Without a band table the label keeps what it showed.
        if (bands_.BandCount <= 0) return;
        band = BandLabelFor(bands_, rx.CurFreqMHz);
    }
    // With ShowBandName off the band text is empty, so a label shown earlier is cleared once.
    if (band != announced_.band) emit notifier_.bandChanged(announced_.band = band);
}

// ---- Mode, filter, AGC and step ----

bool Radio::SetMode(const QString& name, Again again) {
    if (Commands::Mode(name).isEmpty()) return false;
    // A request for the mode already set does nothing unless Again::Send asks for the commands to
    // be repeated.
    if (again == Again::Send || name != states_.rx.CurModeName) ApplyMode(name, std::nullopt);
    return true;
}

bool Radio::SetModeAndFilter(const QString& name, int filterNumber) {
    if (Commands::Mode(name).isEmpty() || ValidFilter(filterNumber) != filterNumber) return false;
    if (name != states_.rx.CurModeName)
        ApplyMode(name, filterNumber);
    else
        SetFilter(filterNumber);
    return true;
}

// The full mode change. The filter is the one given, else the automatic one if TakesAutoFilter
// agrees, else the present one; in each case it is sent once, before the retune.
void Radio::ApplyMode(const QString& name, std::optional<int> filterNumber) {
    auto& rx = states_.rx;
    const auto& cfg = cfg_;
    audio_.SendAudioLevels(0);
    GetSetModeData(name);
    rx.DataOffset = 0;
    // The offset is gone: so is its indication (the "+Off" label and the lit "Data" button).
    emit notifier_.dataOffsetShown(QString());
    if (name != u"USB") emit notifier_.dataModesClosed();
    bool filterSent = false;
    if (filterNumber) {
        rx.CurFilterNumber = static_cast<int16_t>(*filterNumber);
    } else if (TakesAutoFilter(name)) {
        rx.CurFilterNumber = static_cast<int16_t>(SetAutoFilter(name));
        filterSent = true;
    }
    if (cfg.UseDefaultStep) {
        if (name == u"AM")
            rx.CurStepHz = cfg.AMDefStep;
        else if (name == u"CW")
            rx.CurStepHz = cfg.CWDefStep;
        else
            rx.CurStepHz = cfg.SSBDefStep;
    }
    // TakesAutoFilter needs the previous mode, so the name is replaced only after that question
    // has been answered.
    rx.PrevModeName = name;
    // The filter list follows the filter without running its handler, which would send the
    // filter, the tuning and the audio levels a second time within this one change: the filter
    // goes once, here.
    if (!filterSent) SendCommand(Commands::Filter(rx.CurFilterNumber));
    TuneReceiver(rx.CurFilterNumber, rx.ActiveBFO, rx.CurFreqMHz);
    audio_.SendAudioLevels(1);
    StoreVfoState();
    Notify();
}

bool Radio::TakesAutoFilter(const QString& name) const {
    // Between the two sidebands the operator's own filter stays.
    const bool fromWideOrCw = states_.rx.PrevModeName == u"CW" || states_.rx.PrevModeName == u"AM";
    // Going from USB to LSB keeps the filter, while CW to USB, or anything to AM or CW, takes the
    // default one when AutoModeBW is on.
    return cfg_.AutoModeBW && (name == u"AM" || name == u"CW" || fromWideOrCw);
}

void Radio::FixAGC(int agc) {
    // The number is kept in the state even if SetAGC finds no command for it, so outside callers
    // go through SetAgc, which checks first.
    states_.rx.CurAGC = static_cast<int16_t>(agc);
    SetAGC(agc);
    StoreVfoState();
    Notify();
}

bool Radio::SetAgc(int agc, Again again) {
    if (Commands::Agc(agc).isEmpty()) return false;
    if (again == Again::Send || agc != states_.rx.CurAGC) FixAGC(agc);
    return true;
}

bool Radio::SetFilter(int filterNumber, Again again) {
    if (ValidFilter(filterNumber) != filterNumber) return false;
    if (again == Again::Send || filterNumber != states_.rx.CurFilterNumber) {
        ApplyFilter(filterNumber);
        Notify();
    }
    return true;
}

// The retune follows the filter command because the tuning words are computed for the filter in
// use; both happen inside the mute.
void Radio::ApplyFilter(int filterNumber) {
    auto& rx = states_.rx;
    rx.CurFilterNumber = static_cast<int16_t>(filterNumber);
    audio_.SendAudioLevels(0);
    SendCommand(Commands::Filter(rx.CurFilterNumber));
    TuneReceiver(rx.CurFilterNumber, rx.ActiveBFO, rx.CurFreqMHz);
    StoreVfoState();
    audio_.SendAudioLevels(1);
}

void Radio::ApplyFilterOnce() { SendCommand(Commands::Filter(states_.rx.CurFilterNumber)); }

void Radio::ApplyFilterRow(int row) {
    if (row >= 0 && row < Tables::kFilterCount) {
        // The row's text is a width, not a filter number, so it is converted before use; row order
        // and filter numbering need not agree.
        ApplyFilter(FilterNumberForWidth(RoundToInt16(LenientNumber(FilterListRows()[row].text))));
    }
    // StoreVfoState announces nothing during start-up, so this call is what informs the windows
    // then.
    Notify();
}

bool Radio::SetStep(int32_t stepHz, Again again) {
    const auto& steps = Tables::StepValues;
    if (std::find(steps.begin(), steps.end(), stepHz) == steps.end()) return false;
    const auto& rx = states_.rx;
    const auto& cfg = cfg_;
    const double snapped = MiniRules::SnapToStepWithin(rx.CurFreqMHz, stepHz, cfg.MinFreq, cfg.MaxFreq);
    // The same step still counts as a change when the frequency is off its grid: at 7.1034 MHz,
    // choosing 5 kHz again moves it to 7.100.
    if (again == Again::Send || stepHz != rx.CurStepHz || snapped != rx.CurFreqMHz) ApplyStep(stepHz);
    return true;
}

void Radio::ApplyStep(int32_t stepHz) {
    auto& rx = states_.rx;
    const auto& cfg = cfg_;
    rx.CurStepHz = stepHz;
    const double snapped = MiniRules::SnapToStepWithin(rx.CurFreqMHz, rx.CurStepHz, cfg.MinFreq, cfg.MaxFreq);
    // When no grid point lies in the range, the snap returns the frequency as it was, which may
    // itself be outside; then nothing is tuned.
    if (cfg.MinFreq <= snapped && snapped <= cfg.MaxFreq)
        TuneTo(snapped);
    else
        rx.CurFreqMHz = snapped;
    Notify();
}

void Radio::SetFilterButtons() { emit notifier_.filterButtonsChanged(); }

void Radio::SelectFilterProfile(const QString& name) {
    int column;
    if (name == u"AM")
        column = 0;
    else if (name == u"USB" || name == u"LSB")
        column = 1;
    else if (name == u"CW")
        column = 2;
    else
        return;
    // The profile table has a row for each button and a column for each mode group, so a mode
    // change rewrites all six buttons at once; an unknown mode leaves them.
    for (int k = 0; k < 6; ++k) cfg_.Button[k] = cfg_.FilterProfiles[k][column];
}

// Sends the default filter for the mode and returns it; the caller must put it in CurFilterNumber
// before retuning. A configured number out of range, or an unknown mode, gives filter 0.
int Radio::SetAutoFilter(const QString& name) {
    const auto& cfg = cfg_;
    int n = 0;
    if (name == u"AM")
        n = cfg.AMDefaultFilter;
    else if (name == u"LSB" || name == u"USB")
        n = cfg.SSBDefaultFilter;
    else if (name == u"CW")
        n = cfg.CWDefaultFilter;
    n = ValidFilter(n);
    SendCommand(Commands::Filter(n));
    return n;
}

// ---- The compact window's quick changes ----

void Radio::SwitchMode(const QString& name) {
    // A shorter change than ApplyMode: shift, data offset, step and filter buttons stay, and the
    // VFO string is not rewritten here. The name is not checked, so the caller must pass a known
    // mode.
    auto& rx = states_.rx;
    rx.CurModeName = name;
    audio_.SendAudioLevels(0);
    SendMode(name);
    // The automatic filter is sent as it is chosen; the tail then sends it only when it was not.
    const bool filterSent = TakesAutoFilter(name);
    if (filterSent) rx.CurFilterNumber = static_cast<int16_t>(SetAutoFilter(name));
    rx.PrevModeName = name;
    SwitchTail(!filterSent);
}

void Radio::SwitchFilter(int filterNumber) {
    states_.rx.CurFilterNumber = static_cast<int16_t>(filterNumber);
    audio_.SendAudioLevels(0);
    SwitchTail(true);
}

// The common end of the quick mode and filter changes. The caller has already muted; the audio
// comes back only if the squelch allows it, rather than through SendAudioLevels(1).
void Radio::SwitchTail(bool sendFilter) {
    const auto& rx = states_.rx;
    if (sendFilter) ApplyFilterOnce();
    TuneReceiver(rx.CurFilterNumber, rx.ActiveBFO, rx.CurFreqMHz);
    audio_.RestoreUnlessSquelched();
    Notify();
}

void Radio::SwitchAgc(int agc) {
    states_.rx.CurAGC = static_cast<int16_t>(agc);
    SetAGC(agc);
    Notify();
}

void Radio::SwitchStep(int32_t stepHz) {
    auto& rx = states_.rx;
    rx.CurStepHz = stepHz;
    const double snapped = MiniRules::SnapToStepWithin(rx.CurFreqMHz, stepHz, cfg_.MinFreq, cfg_.MaxFreq);
    // A frequency already on the new grid is not tuned again, so such a step change sends no
    // tuning.
    if (snapped != rx.CurFreqMHz) TuneTo(snapped);
    Notify();
}

// ---- Shift, data modes, calibration ----

void Radio::SetShift(int16_t shiftHz) {
    auto& rx = states_.rx;
    rx.PBTValue = shiftHz;
    // The shift has no command of its own: it reaches the receiver as part of the tuning words.
    TuneReceiver(rx.CurFilterNumber, rx.ActiveBFO, rx.CurFreqMHz);
    StoreVfoState();
}

// The option is an index into DataModes, or kDataOptionNone, which drops only the offset and keeps
// mode, filter and AGC. Any other number is refused before the audio is muted.
bool Radio::SetDataMode(int option) {
    const bool none = option == kDataOptionNone;
    if (!none && (option < 0 || option >= static_cast<int>(DataModes.size()))) return false;
    auto& rx = states_.rx;
    audio_.SendAudioLevels(0);
    if (none) {
        rx.DataOffset = 0;
    } else {
        const DataModeRow& row = DataModes[option];
        rx.DataOffset = row.offsetHz;
        GetSetModeData(QString::fromLatin1(row.mode));
        FixAGC(3);
        // The mute is already on, and the filter list's handler would mute, retune and restore
        // a second time: the filter goes once, the retune inside the one mute, the audio back
        // once.
        rx.CurFilterNumber = static_cast<int16_t>(row.filterNumber);
        ApplyFilterOnce();
    }
    TuneReceiver(rx.CurFilterNumber, rx.ActiveBFO, rx.CurFreqMHz);
    StoreVfoState();
    rx.DataModeIndex = none ? kNoDataMode : option;
    audio_.SendAudioLevels(1);
    Notify();
    return true;
}

void Radio::DropDataOffset() {
    auto& rx = states_.rx;
    rx.DataOffset = 0;
    rx.DataModeIndex = kNoDataMode;
    // The offset is part of the tuning words, so tuning to the same frequency again is what
    // removes it from the receiver.
    TuneTo(rx.CurFreqMHz);
}

void Radio::SetCalibration(bool autoTable, double fixedHz) {
    auto& rx = states_.rx;
    rx.UseAutoOffset = autoTable;
    // The fixed value is ignored while the table is in use, so an earlier one survives for a later
    // switch back. Nothing is sent here; the next tune uses the choice.
    if (!autoTable) rx.FixedOffset = RoundToInt16(fixedHz);
}

void Radio::ApplyBeatNote() {
    // Only a CW tune uses it, so it is taken whatever the mode.
    states_.rx.ActiveBFO = RoundToInt16(cfg_.CWBFOValue);
}

// ---- The two VFOs ----

void Radio::ToggleVfo() {
    auto& rx = states_.rx;
    // The active VFO must change before the string is applied, because Apply stores its result in
    // the string of the current one; the other order would overwrite the VFO being left.
    rx.CurVfo = OtherVfo(rx.CurVfo);
    // A VFO holding nothing it can apply (empty, or kept damaged) is still the active one now.
    if (const QString s = rx.VfoStrings[VfoIndex(rx.CurVfo)]; s.isEmpty() || !StringToVFO(s)) Notify();
}

void Radio::CopyVfo(int from) {
    auto& v = states_.rx.VfoStrings;
    if (from != 0 && from != 1) return;
    // The copy leaves both strings equal, so applying the source is right whichever VFO is active.
    // If the text does not parse, the receiver keeps its setting.
    v[OtherVfo(from)] = v[from];
    StringToVFO(v[from]);
}

void Radio::ExchangeVfos() {
    auto& v = states_.rx.VfoStrings;
    // The strings trade places while CurVfo stays, so the active VFO now holds the other's setting
    // and that is what gets applied.
    std::swap(v[0], v[1]);
    StringToVFO(v[VfoIndex(states_.rx.CurVfo)]);
}

// ---- A scanned channel ----

void Radio::TuneChannel(double freqMHz, const QString& mode, int filterNumber) {
    auto& rx = states_.rx;
    // An empty mode or a negative filter number means keep the present one. When neither changes,
    // the channel is only tuned, with no mute, which keeps a scan through like channels quick.
    const bool newMode = !mode.isEmpty() && rx.CurModeName != mode;
    const int filter = filterNumber >= 0 ? filterNumber : rx.CurFilterNumber;
    const bool newFilter = filter != rx.CurFilterNumber;
    // The switch is muted until the tune that completes it, as a mode press is.
    if (newMode || newFilter) audio_.SendAudioLevels(0);
    if (newMode) {
        GetSetModeData(mode);
        rx.PrevModeName = mode;
    }
    if (newFilter) {
        rx.CurFilterNumber = static_cast<int16_t>(filter);
        ApplyFilterOnce();
    }
    // With store off, the passing channels do not replace the setting in the active VFO's string.
    TuneTo(freqMHz, {.store = false});
    if (newMode || newFilter) audio_.SendAudioLevels(1);
}

// ---- Start-up ----

void Radio::BeginStartUp() {
    auto& rx = states_.rx;
    rx.DataModeIndex = kNoDataMode;
    // Set before the audio and link parts begin, so that StoreVfoState already holds back anything
    // they lead to.
    rx.StartingUp = true;
    rx.UseAutoOffset = true;
    rx.FixedOffset = RoundToInt16(cfg_.Offset2);
    audio_.BeginStartUp();
    link_.BeginStartUp();
}

void Radio::EndStartUp() {
    // The flag must fall first, as StoreVfoState returns at once while it is set.
    states_.rx.StartingUp = false;
    StoreVfoState();
}

// ---- The band scope's sweep ----

void Radio::BeginSweep(double centreMHz, std::optional<int> filterNumber, bool forceAm, bool mute) {
    // Prepares the receiver for a sweep: filter, AGC and if wanted AM, then the first tune. A mute
    // made here lasts beyond this method; PutBackAfterSweep or EndSweeps restores the audio.
    auto& rx = states_.rx;
    if (mute) audio_.SendAudioLevels(0);
    TakeFrequency(centreMHz);
    if (filterNumber) TakeFilter(*filterNumber);
    SendCommand(Commands::Filter(rx.CurFilterNumber));
    // Goes straight to the receiver without changing CurAGC, so the state still holds the
    // operator's AGC during the sweep.
    SendCommand(Commands::Agc(3));
    if (forceAm && rx.CurModeName != u"AM") {
        TakeMode(QStringLiteral("AM"));
        SendMode(rx.CurModeName);
        SetPBTSign(rx.CurModeName);
    }
    TuneReceiver(rx.CurFilterNumber, rx.ActiveBFO, rx.CurFreqMHz);
}

// One sweep point: only the tuning is sent, with no history entry, VFO store or announcement, so
// many points can follow each other quickly.
void Radio::SweepTo(double freqMHz) {
    const auto& rx = states_.rx;
    TakeFrequency(freqMHz);
    TuneReceiver(rx.CurFilterNumber, rx.ActiveBFO, rx.CurFreqMHz);
}

void Radio::PutBackAfterSweep(double freqMHz, const ReceiverSetting& saved, bool keepStep) {
    const auto& rx = states_.rx;
    audio_.SendAudioLevels(0);
    TakeFrequency(freqMHz);
    TakeMode(saved.Mode);
    SendMode(saved.Mode);
    // The mode's sign clears the shift; the operator's comes back with the mode.
    SetPBTSign(saved.Mode);
    TakeShift(saved.PBShift);
    TakeFilter(saved.FilterNumber);
    SendCommand(Commands::Filter(rx.CurFilterNumber));
    // Sends the saved AGC to replace the one BeginSweep sent.
    SetAGC(saved.AGC);
    if (!keepStep) TakeStep(saved.StepHz);
    // Every window shows the restored setting before the tune that completes it.
    Notify();
    TuneReceiver(rx.CurFilterNumber, rx.ActiveBFO, rx.CurFreqMHz);
    audio_.SendAudioLevels(1);
    StoreVfoState();
}

void Radio::EndSweeps() {
    // Releases the sweep's hold on the line so that the timer's signal polls can resume, provided
    // no other holder remains, and then restores the audio.
    link_.HoldMeterPoll(ReadingsHolder::Sweep, false);
    audio_.SendAudioLevels(1);
}
