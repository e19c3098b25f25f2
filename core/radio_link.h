#pragma once
// The receiver link: the one way commands reach the receiver (through the ordered queue) and
// the one way its replies come back (matched to the requests they answer, in order). It knows
// whether the device is open and whether the receiver answers, and tries a lost device again.
// What the receiver announces (its banner, its readings) goes to the owner of the receiver
// state through the hooks below before anyone else hears of it on the notifier.

#include "core/clock.h"
#include "core/radio_notifier.h"
#include "core/receiver_state.h"
#include "core/serial_port.h"
#include "core/signal_average.h"
#include "core/tune_slot.h"
#include "settings/settings_fields.h"

#include <QByteArray>
#include <QHash>
#include <QTimer>
#include <deque>
#include <functional>
#include <vector>

// Why nothing that needs the receiver's answers can run with it in this state ("" when answering).
QString PresenceProblem(Presence presence);

// Who holds the receiver's readings for a run of its own: the band scope's sweep steps it
// through other frequencies, the scanner through its channels.
enum class ReadingsHolder { Nobody, Sweep, Scanner };

class RadioLink {
public:
    // It keeps state, reads the receiver's (the frequency a reading is of) and the settings
    // (the ports' devices, the meter's scale), and opens portOverride when one is named.
    RadioLink(LinkState& state, const ReceiverState& rx, const SettingsFields& cfg, const QString& portOverride,
              SerialPort& port, const Clock& clock, RadioNotifier& notifier);

    // The link's buffers, the last reading, the firmware's text and the chosen port, to be read.
    const LinkState& State() const { return state_; }
    // The settings the line follows (the port, the keep-alive at the end), to be read.
    const SettingsFields& Settings() const { return cfg_; }

    // What the link needs of the receiver state's owner.
    // The receiver announced itself (its power-up banner) or the device came back: it gets the
    // state the display shows.
    std::function<void()> GiveSetup;
    // The link was opened at the start, just before the version is asked.
    std::function<void()> Started;
    // A signal-strength reply, before it is announced.
    std::function<void(int32_t)> TakeReading;
    // The link went up or down: the owner announces what changed.
    std::function<void()> Changed;

    // Every command goes through SendCommand, in order, through the one queue.
    void SendCommand(const QByteArray& text);
    // A tuning command to freqMHz: readings asked after it are of that frequency.
    void SendTune(const QByteArray& command, double freqMHz);
    // A level the operator turned: the newest waits while the line is busy (a drag turns faster
    // than the line carries levels).
    void SendTurnedLevel(const QByteArray& command);
    // Asks for the signal strength on behalf of `who`: the answer comes as readingAnswered with
    // the returned request (0 when nothing was sent).
    quint64 RequestReading(Asker who);
    // The asker stopped waiting for this request's answer (0: none). The receiver may still
    // answer it, but a reply is never credited to a request given up while a later one of its
    // kind awaits its own: one lost reply costs its own request only.
    void GiveUp(quint64 request);
    // While one lives (the start-up, the power-up setup) nothing sent is merged with anything:
    // the receiver gets every command exactly as sent.
    class Unmerged {
    public:
        explicit Unmerged(RadioLink& link) : link_(link) { link_.slot_.HoldMerging(true); }
        ~Unmerged() { link_.slot_.HoldMerging(false); }
        Unmerged(const Unmerged&) = delete;
        Unmerged& operator=(const Unmerged&) = delete;

    private:
        RadioLink& link_;
    };
    // While held (nested), everything sent is lost without a word, as on a missing port.
    void HoldSending(bool hold) { held_ += hold ? 1 : -1; }

    QString DeviceForPort() const;
    // The port of the Port menu (1..4) the next open uses.
    void SetPortNumber(int port) { state_.PortNumber = static_cast<int16_t>(port); }
    // The start-up: no firmware known until the receiver answers.
    void BeginStartUp() { state_.FirmwareText.clear(); }
    void OpenPort(const QString& speed, std::function<void()> then = {});
    // Opens the device at 1200 baud and asks the receiver for its version.
    void StartLink(std::function<void()> then = {});
    void ProcessInput(const QByteArray& chunk);
    QByteArray ProcessPacket(const QByteArray& s);
    // Whether the serial device is open. While it is not, the device is tried again as soon as
    // it reappears, and every kReconnectMs; once it is back the receiver is given its whole state.
    bool LinkUp() const { return port_.IsOpen(); }
    SerialPort& Port() const { return port_; }
    static constexpr int kReconnectMs = 2000;
    QTimer& ReconnectTimer() { return reconnect_; }
    // The program is ending: the device is not tried again.
    void StopReconnecting();
    // The orderly end, as the shutdown marks it: Ending from its start (nothing new starts),
    // ClosingDown once the port is closed (nothing reconnects, nobody reports the receiver gone).
    bool Ending() const { return ending_; }
    bool ClosingDown() const { return closingDown_; }
    void MarkEnding() { ending_ = true; }
    void MarkClosedDown() { closingDown_ = true; }
    // Whether the heartbeat asks for the signal strength: as the panel wants it, but never while
    // a sweep or a scan holds the line's readings or waits to take them. It follows from who
    // holds them, so whoever lets go last leaves the poll as the panel wants it, whatever came
    // between (a sweep that gave way to a scan, the end).
    bool MeterPolling() const { return meterPolling_ && readingsHeldBy_ == ReadingsHolder::Nobody && pollHolds_ == 0; }
    // The panel's wish: on from the main window's load, off from the end on.
    void SetMeterPolling(bool on) { meterPolling_ = on; }
    // The poll waits for `who` before it holds the readings (a sweep settling the receiver for
    // its first step), though another may still take them first. Each lets go of its own wait.
    void HoldMeterPoll(ReadingsHolder who, bool hold) {
        const unsigned bit = 1u << static_cast<unsigned>(who);
        pollHolds_ = hold ? pollHolds_ | bit : pollHolds_ & ~bit;
    }
    // One holder at a time, so that neither a sweep nor a scan steps the receiver under the
    // other: false, and nothing changes, while another holds the readings.
    bool TakeReadings(ReadingsHolder who) {
        if (readingsHeldBy_ != ReadingsHolder::Nobody && readingsHeldBy_ != who) return false;
        readingsHeldBy_ = who;
        return true;
    }
    // Only the holder lets go.
    void ReleaseReadings(ReadingsHolder who) {
        if (readingsHeldBy_ == who) readingsHeldBy_ = ReadingsHolder::Nobody;
    }
    ReadingsHolder ReadingsHeldBy() const { return readingsHeldBy_; }
    // Runs `next` once the line has carried everything and every request sent has its answer
    // (or was given up), or after boundMs at the latest.
    void WhenQuiet(int boundMs, std::function<void()> next);
    // A request not answered this long after it left the line is given up.
    static constexpr int kReplyBoundMs = 1000;
    // Readings given up in a row before the receiver counts as silent (one version request).
    static constexpr int kSilentAfterReadings = 3;
    // Answering, silent or absent: the one answer to whether the receiver is there. Silent: it
    // takes the commands but answers none, until its first reply.
    Presence CurrentPresence() const {
        if (!port_.IsOpen()) return Presence::Absent;
        return silent_ ? Presence::Silent : Presence::Answering;
    }
    // The mean of the latest readings of the tuned frequency, from every reading but a sweep's
    // (those are of other frequencies); empty while nothing answers.
    const SignalAverage& Strength() const { return strength_; }
    // Gives up the requests whose answers are overdue; the reply timer calls it.
    void CheckReplies();
    // Received bytes not read as a reply yet are dropped, and with them the request they answer.
    void DiscardInput();
    // Bytes the port and the kernel still hold for the line.
    qint64 LineBacklog() const { return port_.BytesToWrite(); }
    // Whether anything is on the line or waits in the slot for it (a tuning command, a turned level).
    bool LineBusy() const { return slot_.Holding() || LineBacklog() > 0; }
    // About how long until the line is free, from what it still holds and its rate: a hint for
    // when to look again, 0 when it is free.
    int MsUntilLineFree() const;
    // Drops what waits to be sent (the port's queue and the slot).
    void DiscardOutput();

private:
    void Write(const QByteArray& command, quint64 request);
    quint64 Send(const QByteArray& text, Asker who);
    bool Sending() const { return port_.IsOpen() && held_ == 0; }
    qint64 NowMs() const;
    // How long the line takes to carry that many bytes, rounded up.
    qint64 MsToCarry(qint64 bytes) const;
    void Heard();
    void SetSilent(bool silent);
    // Emits presenceChanged when the presence differs from the one last announced.
    void AnnouncePresence();
    void MeterRests();
    void ForgetRequests();
    void CheckQuiet();
    void LinkLost();
    // The device is tried again on the timer and whenever it reappears.
    void RetryLater();
    void TryReconnect();
    void ReceiverAnnounced();
    double TunedMHz() const;

    LinkState& state_;
    const ReceiverState& rx_;
    const SettingsFields& cfg_;
    const QString& portOverride_;
    SerialPort& port_;
    const Clock& clock_;
    RadioNotifier& notifier_;
    TuneSlot slot_;
    int baud_ = 1200;
    int held_ = 0;
    QTimer reconnect_;
    bool reconnecting_ = true;
    bool ending_ = false;
    bool closingDown_ = false;
    bool meterPolling_ = false;
    ReadingsHolder readingsHeldBy_ = ReadingsHolder::Nobody;
    unsigned pollHolds_ = 0;  // one bit for each holder that holds the poll off
    // The last bytes received, so that a banner split over any number of chunks is found.
    QByteArray bannerTail_;
    QByteArray versionTail_;

    // Requests asked and still in the queue, and those on the line awaiting their answer in
    // the order they were sent: the receiver answers in that order.
    struct Asked {
        Asker who = Asker::Other;
        char kind = 'X';
        double freqMHz = 0;
        bool givenUp = false;  // its answer goes to nobody, and counts only towards silence
    };
    struct Awaited {
        quint64 request = 0;
        Asked asked;
        qint64 lineDoneMs = 0;  // when its last byte has left the line
    };
    // The oldest awaited request of the kind not given up; the ones before it went unanswered.
    Awaited TakeAnswered(char kind);
    bool AwaitsAnswers() const;
    QHash<quint64, Asked> queuedRequests_;
    std::deque<Awaited> awaited_;
    quint64 nextRequest_ = 0;
    double lastTunedMHz_ = -1;
    int missedReadings_ = 0;
    bool silent_ = false;
    Presence announcedPresence_ = Presence::Absent;
    SignalAverage strength_;
    bool meterPollHeld_ = false;  // a meter poll waits for the run of tunes before it to go
    QTimer replyTimer_;
    struct QuietWait {
        qint64 untilMs;
        std::function<void()> next;
    };
    std::vector<QuietWait> quietWaits_;
    QTimer quietPoll_;
};
