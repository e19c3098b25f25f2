#include "core/radio.h"

#include "core/mini_rules.h"

#include "core/commands.h"
#include "core/tables.h"
#include "core/text_format.h"
#include "core/tuning_encoder.h"

#include <algorithm>
#include <cmath>

namespace {
int ModeIndexOf(const QString& name) {
    for (int i = 1; i <= 4; ++i)
        if (name == QLatin1String(Tables::ModeNames[i])) return i;
    return 0;
}

int ValidFilter(int n) { return n >= 0 && n < Tables::kFilterCount ? n : 0; }


int OtherVfo(int cur) { return cur == 0 ? 1 : 0; }
int VfoIndex(int cur) { return cur == 1 ? 1 : 0; }
}  // namespace

QString EightDigits(double freqMHz) {
    int64_t hz = RoundHalfEven(freqMHz * 1000000.0);
    if (hz < 0) hz = 0;
    return ZeroPad(QString::number(hz), std::max<int>(8, QString::number(hz).size()));
}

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

std::optional<VfoFields> ParseVfoString(const QString& s) {
    const QStringList parts = s.split(u',');
    if (parts.size() < 8) return std::nullopt;
    VfoFields f;
    f.freqMHz = LenientNumber(parts[0]);
    f.mode = parts[1];
    const auto width = StrictInteger(parts[2], INT16_MIN, INT16_MAX);
    f.filterWidth = width ? static_cast<int16_t>(*width) : 0;
    f.agc = LenientNumber(parts[3]);
    f.stepHz = LenientNumber(parts[4]);
    f.pbt = RoundToInt16(LenientNumber(parts[5]));
    f.dataOffsetText = parts[6];
    f.dataOffset = LenientNumber(parts[6]);
    f.squelch = LenientNumber(parts.mid(7).join(u','));
    return f;
}

Radio::Radio(Context& ctx, SerialPort& port, const Clock& clock)
    : ctx_(ctx), pauser_(clock), link_(ctx, port, clock, notifier_) {
    link_.GiveSetup = [this] { RadioSetup(); };
    link_.Started = [this] {
        if (EnableMainTimer) EnableMainTimer();
    };
    link_.TakeReading = [this](int32_t reading) { OnReading(reading); };
    link_.RestMeter = [this] {
        view().ShowNeedle(0, 0);
        view().ShowNeedle(1, 0);
    };
    link_.Changed = [this] { Notify(); };
}

void Radio::Notify() {
    const auto& rx = ctx_.rx;
    const auto& a = ctx_.audio;
    auto& n = announced_;
    const bool link = link_.LinkUp();
    if (link != n.link) emit notifier_.linkChanged(n.link = link);
    if (rx.CurModeName != n.mode) emit notifier_.modeChanged(n.mode = rx.CurModeName);
    if (rx.CurFilterNumber != n.filter) emit notifier_.filterChanged(n.filter = rx.CurFilterNumber);
    if (rx.CurAGC != n.agc) emit notifier_.agcChanged(n.agc = rx.CurAGC);
    if (rx.CurStepHz != n.step) emit notifier_.stepChanged(n.step = rx.CurStepHz);
    if (rx.PBTValue != n.pbt || rx.DataOffset != n.dataOffset)
        emit notifier_.shiftChanged(n.pbt = rx.PBTValue, n.dataOffset = rx.DataOffset);
    const int speaker = RoundToInt16(ctx_.cfg.SpeakerVolume), line = RoundToInt16(ctx_.cfg.LineVolume);
    if (speaker != n.speaker || line != n.line || a.Muted != n.muted)
        emit notifier_.levelsChanged(n.speaker = speaker, n.line = line, n.muted = a.Muted);
    if (rx.SquelchLevel != n.squelch) emit notifier_.squelchChanged(n.squelch = rx.SquelchLevel);
    if (a.SquelchOpen != n.squelchOpen) emit notifier_.squelchOpenChanged(n.squelchOpen = a.SquelchOpen);
    if (rx.CurVfo != n.vfo) emit notifier_.vfoChanged(n.vfo = rx.CurVfo);
    if (rx.CurFreqMHz != n.freq) emit notifier_.frequencyChanged(n.freq = rx.CurFreqMHz);
}

void Radio::SetMode(const QString& name) {
    auto& rx = ctx_.rx;
    if (name == u"AM") {
        rx.ModeFactor = 0, rx.ActiveBFO = 0;
    } else if (name == u"USB") {
        rx.ModeFactor = 1, rx.ActiveBFO = 0;
    } else if (name == u"LSB") {
        rx.ModeFactor = -1, rx.ActiveBFO = 0;
    } else if (name == u"CW") {
        rx.ModeFactor = -1, rx.ActiveBFO = RoundToInt16(ctx_.cfg.CWBFOValue);
    }
    const QByteArray cmd = Commands::Mode(name);
    if (!cmd.isEmpty()) SendCommand(cmd);
}

QString Radio::SetAGC(int agc) {
    const QByteArray cmd = Commands::Agc(agc);
    if (cmd.isEmpty()) return QString();
    SendCommand(cmd);
    return QString::fromLatin1(Tables::AGCNames[agc]);
}

// ---- Tuning ----

void Radio::TuneReceiver(int filterNumber, int beatHz, double freqMHz) {
    const auto& rx = ctx_.rx;
    const auto& cfg = ctx_.cfg;
    TuneInputs in;
    in.freqMHz = freqMHz;
    in.filterNumber = filterNumber;
    in.beatHz = beatHz;
    in.mode = rx.CurModeName;
    in.pbtHz = rx.PBTValue;
    in.dataOffsetHz = rx.DataOffset;
    in.calibrationHz = CalibrationOffset(freqMHz, rx.UseAutoOffset, cfg.AutoOffsets, rx.FixedOffset);
    in.minFreqMHz = cfg.MinFreq;
    if (const auto words = ComputeTuneWords(in)) {
        link_.SendTune(Commands::Tune(*words), freqMHz);
    }
}

void Radio::UpdateFrequency(TuneWindow window) {
    auto& rx = ctx_.rx;
    const auto& cfg = ctx_.cfg;
    if (rx.CurFreqMHz < cfg.MinFreq || std::isnan(rx.CurFreqMHz)) {
        rx.CurFreqMHz = cfg.MinFreq;
        rx.FreqDigits = EightDigits(cfg.MinFreq);
        return;
    }
    ShowFrequency(window);
    TuneReceiver(rx.CurFilterNumber, rx.ActiveBFO, rx.CurFreqMHz);
    if (cfg.SyncToDB && SendToDatabase) SendToDatabase(rx.CurFreqMHz + 40);
    Notify();
}

void Radio::ShowFrequency(TuneWindow window) {
    auto& rx = ctx_.rx;
    const auto& cfg = ctx_.cfg;
    const QStringList other = rx.VfoStrings[OtherVfo(rx.CurVfo)].split(u',');
    const QString otherMode = other.value(1);
    const QString otherDigits = EightDigits(LenientNumber(other.value(0)));
    if (window == TuneWindow::Main) {
        view().ShowOtherVfoMode(otherMode);
        if (cfg.DisplaySlide) view().UpdateScale();
    }
    rx.FreqDigits = EightDigits(rx.CurFreqMHz);
    const DigitRow own = ComputeDigitRow(rx.FreqDigits, cfg.Suppress0);
    if (window == TuneWindow::Main) {
        const DigitRow otherRow = ComputeDigitRow(otherDigits, cfg.Suppress0);
        view().ShowDigits(own, &otherRow);
    } else {
        miniView_->ShowDigits(own, nullptr);
    }
}

void Radio::StepFrequency(int32_t amountHz) {
    auto& rx = ctx_.rx;
    rx.CurFreqMHz = LenientNumber(rx.FreqDigits) / 1000000.0;
    rx.PrevFreqMHz = rx.CurFreqMHz;
    rx.CurFreqMHz = rx.CurFreqMHz + amountHz / 1000000.0;
    if (rx.CurFreqMHz >= ctx_.cfg.MaxFreq) rx.CurFreqMHz = rx.PrevFreqMHz;
    rx.FreqDigits = EightDigits(rx.CurFreqMHz);
}

// ---- State ----

QString Radio::BuildVfoString() const {
    const auto& rx = ctx_.rx;
    const QStringList fields = {PlainNumber(rx.CurFreqMHz),
                                rx.CurModeName.trimmed(),
                                QString::number(FilterWidthOf(rx.CurFilterNumber)),
                                QString::number(rx.CurAGC),
                                QString::number(rx.CurStepHz),
                                QString::number(rx.PBTValue),
                                PlainNumber(rx.DataOffset),
                                PlainNumber(rx.SquelchLevel)};
    return fields.join(u',');
}

bool Radio::StringToVFO(const QString& s) {
    const auto f = ParseVfoString(s);
    if (!f) return false;
    auto& rx = ctx_.rx;
    auto& flags = ctx_.flags;
    if (rx.StoreToHistory && StorToFifo) StorToFifo(s);

    rx.CurStepHz = RoundToInt32(f->stepHz);
    view().ShowStepLabel(StepLabelFor(rx.CurStepHz));
    flags.SuppressClicks = true;
    view().ShowStepRow(StepIndexFor(rx.CurStepHz));
    flags.SuppressClicks = false;

    SendAudioLevels(0);
    rx.CurFreqMHz = f->freqMHz;
    GetSetModeData(f->mode);
    rx.PrevModeName = f->mode;
    rx.CurFilterNumber = FilterNumberForWidth(f->filterWidth);
    if (rx.StartingUp) {
        // The start-up keeps its sequence as it stands: the list's handler runs.
        SelectFilterRow(FilterRowFor(rx.CurFilterNumber));
    } else {
        // Later (a memory, the other VFO, the history, a schedule, a scanned channel) the
        // handler would mute again, retune at the old shift and restore the audio half way, a
        // stale burst and 24 bytes the receiver does not need: the filter goes once, here, and
        // the one retune below comes inside the mute.
        ApplyFilterOnce();
    }

    FixAGC(RoundToInt16(f->agc));

    rx.PBTValue = f->pbt;

    rx.DataOffset = f->dataOffset;
    view().ShowDataOffset(f->dataOffset == 0 ? QString() : QStringLiteral("+Off ") + f->dataOffsetText);

    SetSquelchKnob(f->squelch);
    ShowSquelchSetting();
    UpdateFrequency(TuneWindow::Main);
    SendAudioLevels(1);
    StoreVfoState();
    Notify();
    return true;
}

void Radio::GetSetModeData(const QString& name) {
    view().MarkModeButton(0);
    ctx_.rx.CurModeName = name;
    view().ShowModeLabel(name);
    SetMode(name);
    SelectFilterProfile(name);
    SetFilterButtons();
    view().ShowFilterFrameCaption(name + QStringLiteral(" Filters "));
    SetPBTSign(name);
    view().MarkModeButton(ModeIndexOf(name));
}

void Radio::SetPBTSign(const QString& name) {
    auto& rx = ctx_.rx;
    if (name == u"AM" || name == u"USB")
        rx.PBTSign = 1;
    else if (name == u"LSB" || name == u"CW")
        rx.PBTSign = -1;
    else
        return;
    rx.PBTValue = 0;
}

void Radio::RadioSetup() {
    auto& rx = ctx_.rx;
    // The mode data resets the passband shift for a mode change; here the mode does not change,
    // and the receiver must get the shift the display shows.
    const int16_t pbt = rx.PBTValue;
    GetSetModeData(rx.CurModeName);
    rx.PBTValue = pbt;
    if (EnableMainTimer) EnableMainTimer();
    SendCommand(Commands::Filter(rx.CurFilterNumber));
    view().ShowFilterLabel(FilterWidthOf(rx.CurFilterNumber));
    FixAGC(rx.CurAGC);
    rx.FreqDigits = EightDigits(rx.CurFreqMHz);
    UpdateFrequency(TuneWindow::Main);
}

void Radio::StoreVfoState() {
    auto& rx = ctx_.rx;
    if (rx.StartingUp) return;
    rx.VfoStrings[VfoIndex(rx.CurVfo)] = BuildVfoString();
    Notify();
    if (!ctx_.cfg.ShowBandName) {
        view().ShowBandLabel(QString());
        return;
    }
    if (ctx_.bands.BandCount <= 0) return;
    view().ShowBandLabel(BandLabelFor(ctx_.bands, rx.CurFreqMHz));
}

// ---- Mode, filter, AGC and step ----

void Radio::ModeButtonPressed(int index) {
    if (index < 1 || index > 4) return;
    auto& rx = ctx_.rx;
    const auto& cfg = ctx_.cfg;
    const QString name = QString::fromLatin1(Tables::ModeNames[index]);
    SendAudioLevels(0);
    GetSetModeData(name);
    rx.DataOffset = 0;
    // The offset is gone: so is its indication (the "+Off" label and the lit "Data" button).
    view().ShowDataOffset(QString());
    if (name != u"USB") view().HideDataModes();
    bool filterSent = false;
    if (cfg.AutoModeBW) {
        const bool fromWideOrCw = rx.PrevModeName == u"CW" || rx.PrevModeName == u"AM";
        if (name == u"AM" || name == u"CW" || fromWideOrCw) {
            rx.CurFilterNumber = SetAutoFilter(name);
            filterSent = true;
        }
    }
    if (cfg.UseDefaultStep) {
        if (name == u"AM")
            rx.CurStepHz = cfg.AMDefStep;
        else if (name == u"CW")
            rx.CurStepHz = cfg.CWDefStep;
        else
            rx.CurStepHz = cfg.SSBDefStep;
    }
    rx.PrevModeName = name;
    view().ShowFilterLabel(FilterWidthOf(rx.CurFilterNumber));
    if (cfg.UseDefaultStep) {
        ctx_.flags.SuppressClicks = true;
        view().ShowStepRow(StepIndexFor(rx.CurStepHz));
        ctx_.flags.SuppressClicks = false;
        view().ShowStepLabel(StepLabelFor(rx.CurStepHz));
    }
    // The list follows the filter, but its handler would send the filter, the tuning and the
    // audio levels a second time within this one press: move it quietly and send the filter
    // once, here.
    ShowFilterRowQuietly(FilterRowFor(rx.CurFilterNumber));
    if (!filterSent) SendCommand(Commands::Filter(rx.CurFilterNumber));
    view().ShowModeLabel(name);
    view().ShowFilterFrameCaption(name + QStringLiteral(" Filters"));
    TuneReceiver(rx.CurFilterNumber, rx.ActiveBFO, rx.CurFreqMHz);
    if (!ctx_.flags.BandTuning) SendAudioLevels(1);
    view().MarkModeButton(index);
    StoreVfoState();
    SetFilterButtons();
}

void Radio::FixAGC(int agc) {
    ctx_.rx.CurAGC = static_cast<int16_t>(agc);
    const QString label = SetAGC(agc);
    view().ShowAgc(label, agc >= 1 && agc <= 3 ? agc : 0);
    if (!ctx_.flags.MiniActive) StoreVfoState();
    Notify();
}

void Radio::FilterButtonPressed(int k) {
    if (k < 0 || k > 5) return;
    auto& rx = ctx_.rx;
    std::array<bool, 6> red{};
    red[k] = true;
    view().ShowFilterButtons(ctx_.cfg.Button, red);
    rx.CurFilterNumber = FilterNumberForWidth(ctx_.cfg.Button[k]);
    // What the list's handler would do follows here, once.
    ShowFilterRowQuietly(FilterRowFor(rx.CurFilterNumber));
    view().ShowFilterLabel(FilterWidthOf(rx.CurFilterNumber));
    SendAudioLevels(0);
    SendCommand(Commands::Filter(rx.CurFilterNumber));
    TuneReceiver(rx.CurFilterNumber, rx.ActiveBFO, rx.CurFreqMHz);
    StoreVfoState();
    SendAudioLevels(1);
}

void Radio::ShowFilterRowQuietly(int row) {
    auto& flags = ctx_.flags;
    const bool suppressed = flags.SuppressClicks;
    flags.SuppressClicks = true;
    view().ShowFilterRow(row);
    flags.SuppressClicks = suppressed;
}

void Radio::ApplyFilterOnce() {
    const int16_t filter = ctx_.rx.CurFilterNumber;
    ShowFilterRowQuietly(FilterRowFor(filter));
    view().ShowFilterLabel(FilterWidthOf(filter));
    SetFilterButtons();
    SendCommand(Commands::Filter(filter));
}

void Radio::SelectFilterRow(int row) {
    view().ShowFilterRow(row);
    FilterListSelected(row);
}

void Radio::FilterListSelected(int row) {
    if (ctx_.flags.SuppressClicks) return;
    if (row < 0 || row >= Tables::kFilterCount) return;
    auto& rx = ctx_.rx;
    rx.CurFilterNumber = FilterNumberForWidth(RoundToInt16(LenientNumber(FilterListRows()[row].text)));
    view().ShowFilterLabel(FilterWidthOf(rx.CurFilterNumber));
    SetFilterButtons();
    SendAudioLevels(0);
    SendCommand(Commands::Filter(rx.CurFilterNumber));
    TuneReceiver(rx.CurFilterNumber, rx.ActiveBFO, rx.CurFreqMHz);
    StoreVfoState();
    SendAudioLevels(1);
}

void Radio::StepListSelected(int row) {
    if (ctx_.flags.SuppressClicks) return;
    if (row < 0 || row >= static_cast<int>(Tables::StepValues.size())) return;
    auto& rx = ctx_.rx;
    const auto& cfg = ctx_.cfg;
    rx.CurStepHz = Tables::StepValues[row];
    view().ShowStepLabel(StepLabelFor(rx.CurStepHz));
    rx.CurFreqMHz = MiniRules::SnapToStepWithin(rx.CurFreqMHz, rx.CurStepHz, cfg.MinFreq, cfg.MaxFreq);
    if (cfg.MinFreq <= rx.CurFreqMHz && rx.CurFreqMHz <= cfg.MaxFreq) {
        UpdateFrequency(TuneWindow::Main);
        StoreVfoState();
    }
}

void Radio::SetFilterButtons() {
    std::array<bool, 6> red{};
    const int width = FilterWidthOf(ctx_.rx.CurFilterNumber);
    for (int k = 0; k < 6; ++k) red[k] = ctx_.cfg.Button[k] == width;
    view().ShowFilterButtons(ctx_.cfg.Button, red);
}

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
    for (int k = 0; k < 6; ++k) ctx_.cfg.Button[k] = ctx_.cfg.FilterProfiles[k][column];
}

int Radio::SetAutoFilter(const QString& name) {
    const auto& cfg = ctx_.cfg;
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

// ---- Audio, squelch and meter ----

namespace {
QByteArray LevelCommand(char letter, int level) {
    return Commands::Level(letter == 'V' ? Commands::Output::Speaker : Commands::Output::Line, level);
}
}  // namespace

void Radio::SendLevel(char letter, int level) { SendCommand(LevelCommand(letter, level)); }

void Radio::SendTurnedLevel(char letter, int level) { link_.SendTurnedLevel(LevelCommand(letter, level)); }

void Radio::SendAudioLevels(int which) {
    const auto& cfg = ctx_.cfg;
    if (ctx_.audio.Muted) return;
    if (which == 1) {
        SendLevel('V', RoundToInt16(cfg.SpeakerVolume));
        SendLevel('A', RoundToInt16(cfg.LineVolume));
    } else if (which == 0) {
        if (cfg.MuteVolume) SendLevel('V', 0);
        if (cfg.MuteLine) SendLevel('A', 0);
    }
}

double Radio::ClampLevelKnob(int index, double position) const {
    const double min = index == 0 ? ctx_.audio.SpeakerKnobMin : ctx_.audio.LineKnobMin;
    if (std::isnan(position)) position = min;
    return std::clamp(position, std::min(min, 10.0), 10.0);
}

void Radio::SetLevelKnobs(double speakerMin, double speakerPos, double lineMin, double linePos) {
    auto& a = ctx_.audio;
    a.SpeakerKnobMin = speakerMin;
    a.LineKnobMin = lineMin;
    a.SpeakerKnob = ClampLevelKnob(0, speakerPos);
    a.LineKnob = ClampLevelKnob(1, linePos);
    view().ShowLevelKnobs(a.SpeakerKnob, a.LineKnob);
}

void Radio::LevelKnobChanged(int index, double position) {
    auto& a = ctx_.audio;
    position = ClampLevelKnob(index, position);
    const int level = static_cast<int>(RoundHalfEven(position * 6.3));
    // While the squelch holds the audio closed the level is only stored; it goes out when the
    // squelch opens, so turning a knob never opens the audio on noise.
    const bool send = a.SquelchOpen;
    if (index == 0) {
        a.SpeakerKnob = position;
        if (send) SendTurnedLevel('V', level);
        ctx_.cfg.SpeakerVolume = level;
    } else {
        a.LineKnob = position;
        if (send) SendTurnedLevel('A', level);
        ctx_.cfg.LineVolume = level;
    }
    Notify();
}

void Radio::LevelKnobClicked(int index, double position) {
    // The turn that ends in this click has already sent its level (a wheel notch or a drag
    // reports both): send it again only when the click itself moved the knob.
    const double current = index == 0 ? ctx_.audio.SpeakerKnob : ctx_.audio.LineKnob;
    if (ClampLevelKnob(index, position) != current) LevelKnobChanged(index, position);
    SetSquelchKnob(ctx_.rx.SquelchLevel);
    ShowSquelchSetting();
    ctx_.audio.Muted = false;
    view().ShowMuted(false);
}

void Radio::LevelKnobDoubleClicked(int index) {
    const double min = index == 0 ? ctx_.cfg.MinSpeakerVolume : ctx_.cfg.MinLineVolume;
    // The knob stops at its lower end, so the floor level is what gets sent.
    const double pos = ClampLevelKnob(index, min / 10);
    (index == 0 ? ctx_.audio.SpeakerKnob : ctx_.audio.LineKnob) = pos;
    view().ShowLevelKnobs(ctx_.audio.SpeakerKnob, ctx_.audio.LineKnob);
    LevelKnobChanged(index, pos);
}

void Radio::LevelFrameDoubleClicked() {
    const bool muted = ctx_.audio.Muted;
    LevelKnobDoubleClicked(0);
    LevelKnobDoubleClicked(1);
    ctx_.audio.Muted = muted;
}

void Radio::SetSquelchKnob(double position) {
    const double max = ctx_.cfg.SquelchMax;
    if (std::isnan(position)) position = 0;
    ctx_.audio.SquelchKnob = std::clamp(position, 0.0, std::max(0.0, max));
    view().ShowSquelchKnob(ctx_.audio.SquelchKnob);
}

void Radio::SquelchKnobChanged(double position) {
    SetSquelchKnob(position);
    ShowSquelchSetting();
}

void Radio::SquelchKnobClicked(double position) {
    SetSquelchKnob(position);
    ShowSquelchSetting();
    StoreVfoState();
}

void Radio::SquelchKnobDoubleClicked() {
    SetSquelchKnob(0);
    ShowSquelchSetting();
    StoreVfoState();
}

void Radio::SquelchFrameDoubleClicked() {
    SetSquelchKnob(0);
    ShowSquelchSetting();
}

void Radio::MutePressed() {
    auto& a = ctx_.audio;
    if (a.Muted) {
        a.Muted = false;
        view().ShowMuted(false);
        SendAudioLevels(1);
    } else {
        SendAudioLevels(0);
        a.Muted = true;
        view().ShowMuted(true);
    }
    Notify();
}

void Radio::ShowSquelchSetting() {
    const double pos = ctx_.audio.SquelchKnob;
    ctx_.rx.SquelchLevel = pos;
    const double max = ctx_.cfg.SquelchMax;
    if (ctx_.cfg.UseSMeter) view().ShowNeedle(2, max > 0 ? 10 * pos / max : 0);
    Notify();
}

double Radio::FindAverage(double x) {
    auto& a = ctx_.audio;
    a.AverageSlot = a.AverageSlot >= 5 || a.AverageSlot < 1 ? 1 : a.AverageSlot + 1;
    a.AverageRing[a.AverageSlot] = x;
    double sum = 0;
    for (int i = 1; i <= 5; ++i) sum += a.AverageRing[i];
    return sum / 5;
}

void Radio::OnReading(int32_t reading) {
    const auto& cfg = ctx_.cfg;
    auto& a = ctx_.audio;
    const double s = cfg.SMeterMax > 0 ? 10.0 * reading / cfg.SMeterMax : 0;
    view().ShowNeedle(0, cfg.SMeterNeedle1 ? s : 0);
    view().ShowNeedle(1, cfg.SMeterNeedle2 ? FindAverage(s) : 0);
    // A sweep's readings are of other frequencies, and the sweep decides what the outputs do.
    if (ctx_.flags.ScopeSweeping) {
    } else if (a.SquelchKnob >= reading) {
        if (a.SquelchOpen) {
            a.SquelchOpen = false;
            view().ShowSquelchOpen(false);
            SendAudioLevels(0);
        }
    } else if (!a.SquelchOpen) {
        a.SquelchOpen = true;
        view().ShowSquelchOpen(true);
        SendAudioLevels(1);
    }
    Notify();
}
