#include "core/radio.h"

#include "core/mini_rules.h"

#include "core/commands.h"
#include "core/tables.h"
#include "core/text_format.h"
#include "core/tuning_encoder.h"
#include "core/units.h"
#include "memories/database_messages.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kRxCutAbove = 2048;
constexpr int kRxKeep = 1024;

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
    int64_t hz = RoundHalfEven(freqMHz * kHzPerMHz);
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

Radio::Radio(Context& ctx, SerialPort& port, const Clock& clock)
    : ctx_(ctx),
      port_(port),
      pauser_(clock),
      slot_([this](const QByteArray& c, quint64 request) { Write(c, request); }, [this] { return port_.BytesToWrite(); }),
      clock_(clock) {
    port_.onReceived = [this](const QByteArray& chunk) { ProcessInput(chunk); };
    port_.onBytesWritten = [this] { slot_.Poll(); };
    port_.onClosed = [this] { LinkLost(); };
    reconnect_.setInterval(kReconnectMs);
    QObject::connect(&reconnect_, &QTimer::timeout, &notifier_, [this] { TryReconnect(); });
    // Fine enough that a silent receiver is named well within a second of its last chance.
    replyTimer_.setInterval(50);
    QObject::connect(&replyTimer_, &QTimer::timeout, &notifier_, [this] { CheckReplies(); });
    slot_.onFlushed = [this] {
        if (std::exchange(meterPollHeld_, false)) RequestReading(Asker::Meter);
    };
    quietPoll_.setInterval(TuneSlot::kPollMs);
    quietPoll_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&quietPoll_, &QTimer::timeout, &notifier_, [this] { CheckQuiet(); });
}

void Radio::StopReconnecting() {
    reconnecting_ = false;
    reconnect_.stop();
}

void Radio::LinkLost() {
    slot_.Discard();
    // Nothing sent can be answered now; whether the receiver is there is for the next link.
    ForgetRequests();
    SetSilent(false);
    // The meter rests while nothing can answer.
    ctx_.link.SMeterValue = 0;
    view().ShowNeedle(0, 0);
    view().ShowNeedle(1, 0);
    Notify();
    if (reconnecting_ && !ctx_.flags.ClosingDown) reconnect_.start();
}

void Radio::TryReconnect() {
    if (!reconnecting_ || ctx_.flags.ClosingDown || port_.IsOpen()) {
        reconnect_.stop();
        return;
    }
    baud_ = 1200;
    if (!port_.Open(DeviceForPort(), baud_)) return;  // tried again on the next tick
    reconnect_.stop();
    Notify();
    // The receiver may have been switched off meanwhile, or be another one: it is given the
    // state the display shows, as after its power-up banner.
    ReceiverAnnounced();
}

void Radio::ReceiverAnnounced() {
    // The receiver gets its setup exactly as listed, whatever waits before it.
    const Unmerged unmerged(*this);
    SendCommand(Commands::Version());
    SendCommand(Commands::Version());
    RadioSetup();
    ctx_.link.DSPStarted = true;
    emit notifier_.receiverRestarted();
}

// ---- Link ----

void Radio::SendCommand(const QByteArray& text) { Send(text, Asker::Other); }

quint64 Radio::RequestReading(Asker who) { return Send(Commands::Reading(), who); }

quint64 Radio::Send(const QByteArray& text, Asker who) {
    if (!port_.IsOpen() || quiet_ > 0) return 0;  // lost without a word, as on a missing port
    if (Commands::IsTune(text)) {
        slot_.SendTune(text);
        return 0;
    }
    quint64 request = 0;
    if (who == Asker::Meter && slot_.EndsInWaitingTune()) {
        // The meter's poll would pin the waiting tune in place, so that the next one of a run
        // (knob, network burst) queues behind it instead of taking its place: the poll goes
        // once that run has gone on the line, asked at the frequency it left the receiver on.
        meterPollHeld_ = true;
        return 0;
    }
    if (text == Commands::Reading() || text == Commands::Version()) {
        // The queue keeps the order, so the receiver is on the newest tune queued before this.
        request = ++nextRequest_;
        queuedRequests_.insert(request, {who, text[0], lastTunedMHz_ >= 0 ? lastTunedMHz_ : ctx_.rx.CurFreqMHz});
    }
    slot_.SendOther(text, request);
    return request;
}

qint64 Radio::NowMs() const { return clock_.Now().toMSecsSinceEpoch(); }

void Radio::Write(const QByteArray& command, quint64 request) {
    if (!port_.IsOpen()) return;
    port_.Write(command + '\r');
    if (request == 0) return;
    const auto asked = queuedRequests_.find(request);
    if (asked == queuedRequests_.end()) return;
    const qint64 lineMs = (port_.BytesToWrite() * 10000 + baud_ - 1) / baud_;
    awaited_.push_back({request, *asked, NowMs() + lineMs});
    queuedRequests_.erase(asked);
    if (!replyTimer_.isActive()) replyTimer_.start();
}

Radio::Awaited Radio::TakeAnswered(char kind) {
    const auto it = std::find_if(awaited_.begin(), awaited_.end(), [kind](const Awaited& a) { return a.asked.kind == kind; });
    if (it == awaited_.end()) {
        // Nobody asked (or the request was given up): it is of the frequency the receiver is on.
        Awaited none;
        none.asked.freqMHz = lastTunedMHz_ >= 0 ? lastTunedMHz_ : ctx_.rx.CurFreqMHz;
        return none;
    }
    // The receiver answers in order: a request of the other kind sent before this one and still
    // unanswered never will be.
    const Awaited answered = *it;
    awaited_.erase(awaited_.begin(), it + 1);
    if (awaited_.empty()) replyTimer_.stop();
    return answered;
}

void Radio::CheckReplies() {
    const qint64 now = NowMs();
    while (!awaited_.empty() && awaited_.front().lineDoneMs + kReplyBoundMs <= now) {
        const char kind = awaited_.front().asked.kind;
        awaited_.pop_front();
        // The version asked at the start (or from About) unanswered, or a run of readings.
        if (kind != 'X' || ++missedReadings_ >= kSilentAfterReadings) SetSilent(true);
    }
    if (awaited_.empty()) replyTimer_.stop();
    CheckQuiet();
}

void Radio::Heard() {
    missedReadings_ = 0;
    SetSilent(false);
}

void Radio::SetSilent(bool silent) {
    if (silent == silent_) return;
    silent_ = silent;
    if (silent) {
        // The meter rests while nothing answers, rather than showing the last reading for ever.
        ctx_.link.SMeterValue = 0;
        view().ShowNeedle(0, 0);
        view().ShowNeedle(1, 0);
    }
    emit notifier_.receiverSilentChanged(silent);
}

void Radio::ForgetRequests() {
    meterPollHeld_ = false;
    queuedRequests_.clear();
    awaited_.clear();
    missedReadings_ = 0;
    replyTimer_.stop();
    CheckQuiet();
}

void Radio::DiscardInput() {
    auto& link = ctx_.link;
    // A reply cut short and thrown away: its request will not be answered.
    if (link.RxRemainder.startsWith('X')) TakeAnswered('X');
    link.RxRemainder.clear();
    link.RxBuffer.clear();
}

void Radio::WhenQuiet(int boundMs, std::function<void()> next) {
    quietWaits_.push_back({NowMs() + std::max(boundMs, 0), std::move(next)});
    if (!quietPoll_.isActive()) quietPoll_.start();
}

void Radio::CheckQuiet() {
    if (quietWaits_.empty()) {
        quietPoll_.stop();
        return;
    }
    const bool quiet = !LineBusy() && awaited_.empty();
    const qint64 now = NowMs();
    std::vector<std::function<void()>> due;
    for (auto it = quietWaits_.begin(); it != quietWaits_.end();) {
        if (quiet || now >= it->untilMs) {
            due.push_back(std::move(it->next));
            it = quietWaits_.erase(it);
        } else {
            ++it;
        }
    }
    if (quietWaits_.empty()) quietPoll_.stop();
    for (auto& f : due)
        if (f) f();
}

int Radio::MsUntilLineFree() const {
    // Ten bits a byte on the 8N1 line; a waiting tuning command has at least its poll to wait.
    const qint64 ms = (LineBacklog() * 10000 + baud_ - 1) / baud_;
    return static_cast<int>(std::max<qint64>(ms, slot_.Holding() ? TuneSlot::kPollMs : 0));
}

void Radio::DiscardOutput() {
    meterPollHeld_ = false;
    for (const quint64 request : slot_.Discard()) queuedRequests_.remove(request);
    // What the port still held is gone with it, requests included: only those that have left
    // the line can be answered.
    const qint64 now = NowMs();
    std::erase_if(awaited_, [now](const Awaited& a) { return a.lineDoneMs > now; });
    if (awaited_.empty()) replyTimer_.stop();
    port_.DiscardOutput();
}

void Radio::Notify() {
    const auto& rx = ctx_.rx;
    const auto& a = ctx_.audio;
    auto& n = announced_;
    const bool link = port_.IsOpen();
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

QString Radio::DeviceForPort() const {
    if (!ctx_.PortOverride.isEmpty()) return ctx_.PortOverride;
    const int n = std::clamp<int>(ctx_.link.PortNumber, 1, 4);
    return ctx_.cfg.PortDevice[n - 1];
}

void Radio::OpenPort(const QString& speed, std::function<void()> then) {
    if (port_.IsOpen()) port_.Close();
    bool ok = false;
    int baud = speed.toInt(&ok);
    if (!ok || baud <= 0) baud = 1200;
    slot_.Discard();
    ForgetRequests();
    baud_ = baud;
    // A missing device leaves the program working without one, trying it again meanwhile.
    if (port_.Open(DeviceForPort(), baud))
        reconnect_.stop();
    else if (reconnecting_ && !ctx_.flags.ClosingDown)
        reconnect_.start();
    Notify();
    // What follows waits for the event loop to run once (the port's own events), not for the
    // next whole second: the receiver answers nothing to an open.
    QTimer::singleShot(0, &notifier_, [then = std::move(then)] {
        if (then) then();
    });
}

void Radio::StartLink(std::function<void()> then) {
    OpenPort(QStringLiteral("1200"), [this, then = std::move(then)] {
        ctx_.link.DSPStarted = false;
        if (EnableMainTimer) EnableMainTimer();
        SendCommand(Commands::Version());
        SendCommand(Commands::Version());
        if (then) then();
    });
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

void Radio::ProcessInput(const QByteArray& chunk) {
    auto& link = ctx_.link;
    static constexpr QByteArrayView kBanner("DSP START");
    // The banner is looked for in the tail of what came before together with this chunk, so
    // that it is found however the line splits it (at 1200 baud it comes a few bytes a chunk),
    // and every banner is followed by the setup: the receiver may be switched off and on again.
    QByteArray scan = bannerTail_ + chunk;
    const qsizetype banner = scan.lastIndexOf(kBanner);
    if (banner >= 0) scan = scan.mid(banner + kBanner.size());
    bannerTail_ = scan.right(kBanner.size() - 1);
    if (banner >= 0) {
        Heard();
        ReceiverAnnounced();
    }

    link.RxBuffer = link.RxRemainder + chunk;
    link.RxRemainder.clear();
    if (link.RxBuffer.size() > kRxCutAbove) link.RxBuffer = link.RxBuffer.right(kRxKeep);
    // Every version reply answers one version request, also two in one chunk or one split.
    const QByteArray versions = versionTail_ + chunk;
    versionTail_ = versions.right(2);
    for (qsizetype at = versions.indexOf("VER"); at >= 0; at = versions.indexOf("VER", at + 3)) {
        TakeAnswered('?');
        Heard();
    }
    const int ver = link.RxBuffer.indexOf("VER");
    if (ver >= 0) {
        const QByteArray v = link.RxBuffer.mid(ver + 4, 3);
        link.FirmwareText = QStringLiteral("Firmware v") + QString::fromLatin1(v.left(1)) + u'.' +
                            QString::fromLatin1(v.mid(1));
        emit notifier_.firmwareChanged(link.FirmwareText);
    }
    // Every complete reply of the chunk is handled, in order: a line that delivers several at
    // once must not leave the meter and the squelch deciding on readings that grow ever older.
    qsizetype from = 0;
    while (true) {
        const qsizetype x = link.RxBuffer.indexOf('X', from);
        if (x < 0) break;
        const QByteArray rest = ProcessPacket(link.RxBuffer.mid(x, 3));
        if (!rest.isEmpty()) {  // a reply whose value bytes are still on their way
            link.RxRemainder = link.RxBuffer.mid(x);
            break;
        }
        from = x + 3;
    }
}

QByteArray Radio::ProcessPacket(const QByteArray& s) {
    if (s.size() <= 2) return s;
    auto& link = ctx_.link;
    int32_t value = static_cast<uint8_t>(s[1]) * 256 + static_cast<uint8_t>(s[2]);
    const double max = ctx_.cfg.SMeterMax;
    if (value > max) value = max > 0 ? static_cast<int32_t>(std::min(max, 65535.0)) : 0;
    const Awaited answered = TakeAnswered('X');
    Heard();
    link.SMeterValue = value;
    link.ScopeReading = ctx_.flags.ScopeSweeping ? value : 0;
    OnReading(value);
    emit notifier_.readingArrived(value);
    emit notifier_.readingAnswered(answered.request, answered.asked.who, value, answered.asked.freqMHz);
    return s.mid(3);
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
        if (port_.IsOpen() && quiet_ == 0) lastTunedMHz_ = freqMHz;
        SendCommand(Commands::Tune(*words));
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
    if (cfg.SyncToDB && SendToDatabase) SendToDatabase(rx.CurFreqMHz + kRetuneHandOffOffsetMHz);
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

QString Radio::BuildVfoString() const { return VfoStringOf(ctx_.rx.Setting()); }

bool Radio::StringToVFO(const QString& s) {
    const auto f = ParseVfoString(s);
    if (!f) return false;
    auto& rx = ctx_.rx;
    auto& flags = ctx_.flags;
    if (rx.StoreToHistory && StorToFifo) StorToFifo(s);

    rx.CurStepHz = f->StepHz;
    view().ShowStepLabel(StepLabelFor(rx.CurStepHz));
    flags.SuppressClicks = true;
    view().ShowStepRow(StepIndexFor(rx.CurStepHz));
    flags.SuppressClicks = false;

    SendAudioLevels(0);
    rx.CurFreqMHz = f->FreqMHz;
    GetSetModeData(f->Mode);
    rx.PrevModeName = f->Mode;
    rx.CurFilterNumber = f->FilterNumber;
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

    FixAGC(f->AGC);

    rx.PBTValue = f->PBShift;

    rx.DataOffset = f->DataOffset;
    // The label shows the field as written, not as read.
    view().ShowDataOffset(f->DataOffset == 0 ? QString() : QStringLiteral("+Off ") + s.section(u',', 6, 6));

    SetSquelchKnob(f->Squelch);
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

void Radio::SendTurnedLevel(char letter, int level) {
    if (!port_.IsOpen()) return;
    slot_.SendTurnedLevel(LevelCommand(letter, level));
}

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
