#include "core/radio_link.h"

#include "core/commands.h"

#include <algorithm>

namespace {
constexpr int kRxCutAbove = 2048;
constexpr int kRxKeep = 1024;
}  // namespace

QString PresenceProblem(Presence presence) {
    switch (presence) {
    case Presence::Answering: break;
    case Presence::Silent: return QStringLiteral("The receiver does not answer");
    case Presence::Absent: return QStringLiteral("The receiver is not connected");
    }
    return {};
}

RadioLink::RadioLink(LinkState& state, const ReceiverState& rx, const SettingsFields& cfg, const QString& portOverride,
                     SerialPort& port, const Clock& clock, RadioNotifier& notifier)
    : state_(state),
      rx_(rx),
      cfg_(cfg),
      portOverride_(portOverride),
      port_(port),
      clock_(clock),
      notifier_(notifier),
      slot_([this](const QByteArray& c, quint64 request) { Write(c, request); },
            [this] { return port_.BytesToWrite(); }) {
    port_.onReceived = [this](const QByteArray& chunk) { ProcessInput(chunk); };
    port_.onBytesWritten = [this] { slot_.Poll(); };
    port_.onClosed = [this] { LinkLost(); };
    port_.onDeviceAppeared = [this] { TryReconnect(); };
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

void RadioLink::StopReconnecting() {
    reconnecting_ = false;
    reconnect_.stop();
    port_.StopWatching();
}

void RadioLink::RetryLater() {
    if (!reconnecting_ || closingDown_) return;
    // The device is watched so that it is set up as soon as it is back; the timer stays as the
    // fallback for a device whose return the system does not announce.
    reconnect_.start();
    port_.WatchForDevice(DeviceForPort());
}

void RadioLink::LinkLost() {
    slot_.Discard();
    // Nothing sent can be answered now; whether the receiver is there is for the next link.
    ForgetRequests();
    SetSilent(false);
    // The meter rests while nothing can answer.
    MeterRests();
    if (Changed) Changed();
    AnnouncePresence();
    RetryLater();
}

void RadioLink::TryReconnect() {
    if (!reconnecting_ || closingDown_ || port_.IsOpen()) {
        reconnect_.stop();
        port_.StopWatching();
        return;
    }
    baud_ = 1200;
    if (!port_.Open(DeviceForPort(), baud_)) return;  // tried again on the next tick or change
    reconnect_.stop();
    port_.StopWatching();
    if (Changed) Changed();
    AnnouncePresence();
    // The receiver may have been switched off meanwhile, or be another one: it is given the
    // state the display shows, as after its power-up banner.
    ReceiverAnnounced();
}

void RadioLink::ReceiverAnnounced() {
    emit notifier_.receiverAnnounced();
    // The setup goes out command by command, none replaced or dropped by a later one, whatever
    // waits before it: a receiver that just powered up knows only what this sequence gives it.
    const Unmerged unmerged(*this);
    SendCommand(Commands::Version());
    SendCommand(Commands::Version());
    if (GiveSetup) GiveSetup();
    state_.DSPStarted = true;
}

void RadioLink::SendCommand(const QByteArray& text) { Send(text, Asker::Other); }

void RadioLink::SendTune(const QByteArray& command, double freqMHz) {
    if (Sending()) lastTunedMHz_ = freqMHz;
    SendCommand(command);
}

void RadioLink::SendTurnedLevel(const QByteArray& command) {
    if (!port_.IsOpen()) return;
    slot_.SendTurnedLevel(command);
}

double RadioLink::TunedMHz() const { return lastTunedMHz_ >= 0 ? lastTunedMHz_ : rx_.CurFreqMHz; }

quint64 RadioLink::RequestReading(Asker who) { return Send(Commands::Reading(), who); }

quint64 RadioLink::Send(const QByteArray& text, Asker who) {
    if (!Sending()) return 0;  // lost without a word, as on a missing port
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
        queuedRequests_.insert(request, {who, text[0], TunedMHz()});
    }
    slot_.SendOther(text, request);
    return request;
}

qint64 RadioLink::NowMs() const { return clock_.NowMs(); }

void RadioLink::Write(const QByteArray& command, quint64 request) {
    if (!port_.IsOpen()) return;
    port_.Write(command + '\r');
    if (request == 0) return;
    const auto asked = queuedRequests_.find(request);
    if (asked == queuedRequests_.end()) return;
    awaited_.push_back({request, *asked, NowMs() + MsToCarry(port_.BytesToWrite())});
    queuedRequests_.erase(asked);
    if (!replyTimer_.isActive()) replyTimer_.start();
}

RadioLink::Awaited RadioLink::TakeAnswered(char kind) {
    auto ofKind = [kind](bool givenUp) {
        return [kind, givenUp](const Awaited& a) { return a.asked.kind == kind && a.asked.givenUp == givenUp; };
    };
    // A request still waited for takes the reply before one given up: the given-up one's reply
    // is the one that was lost, or it would have come first. Only when none of the kind is
    // waited for is the reply a given-up request's late answer, which nobody waits for.
    auto it = std::find_if(awaited_.begin(), awaited_.end(), ofKind(false));
    if (it == awaited_.end()) it = std::find_if(awaited_.begin(), awaited_.end(), ofKind(true));
    if (it == awaited_.end()) {
        // Nobody asked: it is of the frequency the receiver is on.
        Awaited none;
        none.asked.freqMHz = TunedMHz();
        return none;
    }
    // The receiver answers in order: a request of the other kind sent before this one and still
    // unanswered never will be.
    const Awaited answered = *it;
    awaited_.erase(awaited_.begin(), it + 1);
    if (awaited_.empty()) replyTimer_.stop();
    return answered;
}

void RadioLink::GiveUp(quint64 request) {
    if (request == 0) return;
    if (const auto queued = queuedRequests_.find(request); queued != queuedRequests_.end()) {
        // Still to be sent: it goes all the same, and its answer must find it on the line.
        queued->givenUp = true;
        return;
    }
    const auto it =
        std::find_if(awaited_.begin(), awaited_.end(), [request](const Awaited& a) { return a.request == request; });
    if (it != awaited_.end()) it->asked.givenUp = true;
    CheckQuiet();
}

bool RadioLink::AwaitsAnswers() const {
    return std::any_of(awaited_.begin(), awaited_.end(), [](const Awaited& a) { return !a.asked.givenUp; });
}

void RadioLink::CheckReplies() {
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

void RadioLink::Heard() {
    missedReadings_ = 0;
    SetSilent(false);
}

void RadioLink::SetSilent(bool silent) {
    if (silent == silent_) return;
    silent_ = silent;
    if (silent) {
        // The meter rests while nothing answers, rather than showing the last reading for ever.
        MeterRests();
    }
    emit notifier_.receiverSilentChanged(silent);
    AnnouncePresence();
}

void RadioLink::AnnouncePresence() {
    const Presence now = CurrentPresence();
    if (now == announcedPresence_) return;
    announcedPresence_ = now;
    emit notifier_.presenceChanged(now);
}

void RadioLink::MeterRests() {
    state_.SMeterValue = 0;
    strength_.Clear();
}

void RadioLink::ForgetRequests() {
    meterPollHeld_ = false;
    queuedRequests_.clear();
    awaited_.clear();
    missedReadings_ = 0;
    replyTimer_.stop();
    CheckQuiet();
}

void RadioLink::DiscardInput() {
    auto& link = state_;
    // A reply cut short and thrown away: its request will not be answered.
    if (link.RxRemainder.startsWith('X')) TakeAnswered('X');
    link.RxRemainder.clear();
    link.RxBuffer.clear();
}

void RadioLink::WhenQuiet(int boundMs, std::function<void()> next) {
    quietWaits_.push_back({NowMs() + std::max(boundMs, 0), std::move(next)});
    if (!quietPoll_.isActive()) quietPoll_.start();
}

void RadioLink::CheckQuiet() {
    if (quietWaits_.empty()) {
        quietPoll_.stop();
        return;
    }
    const bool quiet = !LineBusy() && !AwaitsAnswers();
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

// Ten bits a byte on the 8N1 line.
qint64 RadioLink::MsToCarry(qint64 bytes) const { return (bytes * 10000 + baud_ - 1) / baud_; }

int RadioLink::MsUntilLineFree() const {
    // A waiting tuning command has at least its poll to wait.
    const qint64 ms = MsToCarry(LineBacklog());
    return static_cast<int>(std::max<qint64>(ms, slot_.Holding() ? TuneSlot::kPollMs : 0));
}

void RadioLink::DiscardOutput() {
    meterPollHeld_ = false;
    for (const quint64 request : slot_.Discard()) queuedRequests_.remove(request);
    // What the port still held is gone with it, requests included: only those that have left
    // the line can be answered.
    const qint64 now = NowMs();
    std::erase_if(awaited_, [now](const Awaited& a) { return a.lineDoneMs > now; });
    if (awaited_.empty()) replyTimer_.stop();
    port_.DiscardOutput();
}

QString RadioLink::DeviceForPort() const {
    if (!portOverride_.isEmpty()) return portOverride_;
    const int n = std::clamp<int>(state_.PortNumber, 1, 4);
    return cfg_.PortDevice[n - 1];
}

void RadioLink::OpenPort(const QString& speed, std::function<void()> then) {
    if (port_.IsOpen()) port_.Close();
    bool ok = false;
    int baud = speed.toInt(&ok);
    if (!ok || baud <= 0) baud = 1200;
    slot_.Discard();
    ForgetRequests();
    baud_ = baud;
    // A missing device leaves the program working without one, trying it again meanwhile.
    if (port_.Open(DeviceForPort(), baud)) {
        reconnect_.stop();
        port_.StopWatching();
    } else {
        RetryLater();
    }
    if (Changed) Changed();
    AnnouncePresence();
    // What follows waits for the event loop to run once (the port's own events), not for the
    // next whole second: the receiver answers nothing to an open.
    QTimer::singleShot(0, &notifier_, [then = std::move(then)] {
        if (then) then();
    });
}

void RadioLink::StartLink(std::function<void()> then) {
    OpenPort(QStringLiteral("1200"), [this, then = std::move(then)] {
        state_.DSPStarted = false;
        if (Started) Started();
        SendCommand(Commands::Version());
        SendCommand(Commands::Version());
        if (then) then();
    });
}

void RadioLink::ProcessInput(const QByteArray& chunk) {
    auto& link = state_;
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
        link.FirmwareText =
            QStringLiteral("Firmware v") + QString::fromLatin1(v.left(1)) + u'.' + QString::fromLatin1(v.mid(1));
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

QByteArray RadioLink::ProcessPacket(const QByteArray& s) {
    if (s.size() <= 2) return s;
    auto& link = state_;
    int32_t value = static_cast<uint8_t>(s[1]) * 256 + static_cast<uint8_t>(s[2]);
    const double max = cfg_.SMeterMax;
    if (value > max) value = max > 0 ? static_cast<int32_t>(std::min(max, 65535.0)) : 0;
    const Awaited answered = TakeAnswered('X');
    Heard();
    link.SMeterValue = value;
    if (answered.asked.who != Asker::Scope) strength_.Take(value, answered.asked.freqMHz);
    if (TakeReading) TakeReading(value);
    emit notifier_.readingArrived(value);
    emit notifier_.readingAnswered(answered.request, answered.asked.who, value, answered.asked.freqMHz);
    return s.mid(3);
}
