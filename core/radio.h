#pragma once
// The receiver procedures: link, tuning, state, and the selector and audio handlers whose
// commands the receiver must see in a fixed order. Windows call these and show the results
// through RadioView.

#include "core/pause.h"
#include "core/radio_notifier.h"
#include "core/radio_view.h"
#include "core/receiver_state.h"
#include "core/serial_port.h"
#include "core/tune_slot.h"

#include <QByteArray>
#include <QHash>
#include <QTimer>
#include <deque>
#include <functional>

enum class TuneWindow { Main, Mini };

// The eight-digit Hz text of a frequency in MHz (at least eight digits, zero-padded).
QString EightDigits(double freqMHz);
// Refresh rule of a display: with Suppress0 the three leading digits may blank while still zero.
DigitRow ComputeDigitRow(const QString& digits, bool suppress0);

class Radio {
public:
    Radio(Context& ctx, SerialPort& port, const Clock& clock);

    Context& ctx() { return ctx_; }
    // What changed in the receiver state; subscribe to it rather than being fed by a window.
    RadioNotifier& Notifier() { return notifier_; }
    TuneSlot& Slot() { return slot_; }
    void SetView(RadioView* main) { view_ = main ? main : &nullView_; }
    void SetMiniView(RadioView* mini) { miniView_ = mini ? mini : &nullView_; }

    // Seams for the parts that come later (history, database hand-off, main timer).
    std::function<void(const QString&)> StorToFifo;
    std::function<void(double)> SendToDatabase;
    std::function<void()> EnableMainTimer;

    // Link. Every command goes through SendCommand, in order, through the one queue.
    void SendCommand(const QByteArray& text);
    // Asks for the signal strength on behalf of `who`: the answer comes as readingAnswered with
    // the returned request (0 when nothing was sent).
    quint64 RequestReading(Asker who);
    // While one lives (the start-up, the power-up setup) nothing sent is merged with anything:
    // the receiver gets every command exactly as sent.
    class Unmerged {
    public:
        explicit Unmerged(Radio& radio) : radio_(radio) { radio_.slot_.HoldMerging(true); }
        ~Unmerged() { radio_.slot_.HoldMerging(false); }
        Unmerged(const Unmerged&) = delete;
        Unmerged& operator=(const Unmerged&) = delete;

    private:
        Radio& radio_;
    };
    // While one lives, the procedures change the state and the display but send nothing: for a
    // caller that applies the whole state to the receiver right after them.
    class Quiet {
    public:
        explicit Quiet(Radio& radio) : radio_(radio) { ++radio_.quiet_; }
        ~Quiet() { --radio_.quiet_; }
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;

    private:
        Radio& radio_;
    };
    QString DeviceForPort() const;
    void OpenPort(const QString& speed, std::function<void()> then = {});
    void StartLink(std::function<void()> then = {});
    void SetMode(const QString& name);
    QString SetAGC(int agc);
    void ProcessInput(const QByteArray& chunk);
    // Whether the serial device is open. While it is not, the device is tried again every
    // kReconnectMs; once it is back the receiver is given its whole state.
    bool LinkUp() const { return port_.IsOpen(); }
    SerialPort& Port() const { return port_; }
    static constexpr int kReconnectMs = 2000;
    QTimer& ReconnectTimer() { return reconnect_; }
    // The program is ending: the device is not tried again.
    void StopReconnecting();
    QByteArray ProcessPacket(const QByteArray& s);
    Pauser& pauser() { return pauser_; }
    // Runs `next` once the line has carried everything and every request sent has its answer
    // (or was given up), or after boundMs at the latest.
    void WhenQuiet(int boundMs, std::function<void()> next);
    // A request not answered this long after it left the line is given up.
    static constexpr int kReplyBoundMs = 1000;
    // Readings given up in a row before the receiver counts as silent (one version request).
    static constexpr int kSilentAfterReadings = 3;
    // The receiver takes the commands but answers none; cleared by the first reply.
    bool ReceiverSilent() const { return silent_; }
    // Requests sent and not yet answered.
    int RepliesAwaited() const { return static_cast<int>(queuedRequests_.size() + awaited_.size()); }
    // Gives up the requests whose answers are overdue; the reply timer calls it.
    void CheckReplies();
    QTimer& ReplyTimer() { return replyTimer_; }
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
    // Emits a signal for each field that changed since the last look.
    void Notify();

    // Tuning
    void TuneReceiver(int filterNumber, int beatHz, double freqMHz);
    void UpdateFrequency(TuneWindow window = TuneWindow::Main);
    // The display part of UpdateFrequency: the digits, the other VFO and the scale show the
    // frequency, and nothing is sent.
    void ShowFrequency(TuneWindow window = TuneWindow::Main);
    void StepFrequency(int32_t amountHz);

    // State
    QString BuildVfoString() const;
    // False (nothing applied or sent) when the string has fewer than eight fields.
    bool StringToVFO(const QString& s);
    void GetSetModeData(const QString& name);
    void SetPBTSign(const QString& name);
    void RadioSetup();
    void StoreVfoState();

    // Mode, filter, AGC and step
    void ModeButtonPressed(int index);
    void FixAGC(int agc);
    void FilterButtonPressed(int k);
    void SelectFilterRow(int row);  // moves the list's selection as code does: runs the handler
    void ShowFilterRowQuietly(int row);  // moves it without the handler
    // Shows CurFilterNumber everywhere (list, label, buttons) and sends it once, for a handler
    // that mutes and retunes around it itself.
    void ApplyFilterOnce();
    void FilterListSelected(int row);
    void StepListSelected(int row);
    void SetFilterButtons();
    void SelectFilterProfile(const QString& name);
    int SetAutoFilter(const QString& name);

    // Audio, squelch and meter
    void SendAudioLevels(int which);
    void SetLevelKnobs(double speakerMin, double speakerPos, double lineMin, double linePos);
    void LevelKnobChanged(int index, double position);
    void LevelKnobClicked(int index, double position);
    void LevelKnobDoubleClicked(int index);
    void LevelFrameDoubleClicked();
    void SetSquelchKnob(double position);
    void SquelchKnobChanged(double position);
    void SquelchKnobClicked(double position);
    void SquelchKnobDoubleClicked();
    void SquelchFrameDoubleClicked();
    void MutePressed();
    void ShowSquelchSetting();
    double FindAverage(double x);
    void OnReading(int32_t reading);

private:
    RadioView& view() { return *view_; }
    void SendLevel(char letter, int level);
    // A level the operator turned: the newest waits while the line is busy (a drag turns faster
    // than the line carries levels).
    void SendTurnedLevel(char letter, int level);
    void Write(const QByteArray& command, quint64 request);
    quint64 Send(const QByteArray& text, Asker who);
    qint64 NowMs() const;
    void Heard();
    void SetSilent(bool silent);
    void ForgetRequests();
    void CheckQuiet();
    void LinkLost();
    void TryReconnect();
    void ReceiverAnnounced();

    // What the notifier last announced.
    struct Announced {
        double freq = -1;
        QString mode;
        int filter = -1, agc = -1, step = -1, pbt = 0, speaker = -1, line = -1, vfo = -1;
        double dataOffset = 0, squelch = -1;
        bool muted = false, squelchOpen = true, link = false;
    };
    double ClampLevelKnob(int index, double position) const;

    Context& ctx_;
    SerialPort& port_;
    Pauser pauser_;
    RadioNotifier notifier_;
    TuneSlot slot_;
    int baud_ = 1200;
    int quiet_ = 0;
    Announced announced_;
    QTimer reconnect_;
    bool reconnecting_ = true;
    // The last bytes received, so that a banner split over any number of chunks is found.
    QByteArray bannerTail_;
    QByteArray versionTail_;

    // Requests asked and still in the queue, and those on the line awaiting their answer in
    // the order they were sent: the receiver answers in that order.
    struct Asked {
        Asker who = Asker::Other;
        char kind = 'X';
        double freqMHz = 0;
    };
    struct Awaited {
        quint64 request = 0;
        Asked asked;
        qint64 lineDoneMs = 0;  // when its last byte has left the line
    };
    // The oldest awaited request of the kind; the ones before it went unanswered.
    Awaited TakeAnswered(char kind);
    const Clock& clock_;
    QHash<quint64, Asked> queuedRequests_;
    std::deque<Awaited> awaited_;
    quint64 nextRequest_ = 0;
    double lastTunedMHz_ = -1;
    int missedReadings_ = 0;
    bool silent_ = false;
    bool meterPollHeld_ = false;  // a meter poll waits for the run of tunes before it to go
    QTimer replyTimer_;
    struct QuietWait {
        qint64 untilMs;
        std::function<void()> next;
    };
    std::vector<QuietWait> quietWaits_;
    QTimer quietPoll_;
    RadioView nullView_;
    RadioView* view_ = &nullView_;
    RadioView* miniView_ = &nullView_;
};
