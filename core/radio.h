#pragma once
// The receiver procedures: tuning, state, and the selector handlers whose commands the
// receiver must see in a fixed order. Windows call these and show what the notifier says
// changed. What goes to the receiver and comes back goes through the link (Link()); the
// audio, squelch and meter handlers are Audio().

#include "core/pause.h"
#include "core/radio_audio.h"
#include "core/radio_link.h"
#include "core/radio_notifier.h"
#include "core/receiver_state.h"
#include "core/serial_port.h"

#include <QByteArray>
#include <array>
#include <functional>
#include <optional>

// The eight-digit Hz text of a frequency in MHz (at least eight digits, zero-padded).
QString EightDigits(double freqMHz);
// One display's eight digits after a refresh. A digit whose visibility is Keep keeps it;
// a Hidden digit also keeps its old value.
struct DigitRow {
    enum Visibility : int8_t { Keep, Shown, Hidden };
    std::array<int, 8> value{};
    std::array<Visibility, 8> visibility{};
};
// Refresh rule of a display: with Suppress0 the three leading digits may blank while still zero.
DigitRow ComputeDigitRow(const QString& digits, bool suppress0);
// What the display shows of the VFO that is not active: its mode and its eight digits.
struct OtherVfoShown {
    QString mode;
    QString digits;
};
// The VFO string of the VFO not in use, and what the display shows of it.
const QString& OtherVfoString(const ReceiverState& rx);
OtherVfoShown OtherVfoOf(const ReceiverState& rx);
// The averaged needle's value: the mean of the last five readings (needle positions 0..10).
double AveragedNeedle(const AudioState& audio);

// What a tune does once the receiver is tuned: the active VFO's string is stored (as after
// every change the operator makes; a held button's repeats store nothing), and the new state
// goes into the frequency history where the control that tuned enters it.
struct TuneEffects {
    bool store = true;
    bool history = false;
};

class Radio {
public:
    Radio(Context& ctx, SerialPort& port, const Clock& clock);

    Context& ctx() { return ctx_; }
    // What changed in the receiver state; subscribe to it rather than being fed by a window.
    RadioNotifier& Notifier() { return notifier_; }
    // The receiver link: everything sent and received, in order.
    RadioLink& Link() { return link_; }
    const RadioLink& Link() const { return link_; }

    // Hooks for the services the receiver feeds but does not own (history, database hand-off,
    // main timer), so the receiver can be built and tested without them.
    std::function<void(const QString&)> StorToFifo;
    std::function<void(double)> SendToDatabase;
    std::function<void()> EnableMainTimer;

    // While one lives, the procedures change the state and the display but send nothing: for a
    // caller that applies the whole state to the receiver right after them.
    class Quiet {
    public:
        explicit Quiet(Radio& radio) : radio_(radio) { radio_.link_.HoldSending(true); }
        ~Quiet() { radio_.link_.HoldSending(false); }
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;

    private:
        Radio& radio_;
    };
    void SetMode(const QString& name);
    QString SetAGC(int agc);
    Pauser& pauser() { return pauser_; }
    // Emits a signal for each field that changed since the last look.
    void Notify();

    // Tuning
    // The one way to tune. Below MinFreq the frequency is pulled up to it and nothing is shown
    // or sent (the next step starts from there); otherwise every window shows it, the receiver
    // is tuned, the database program is told when "SyncToDB" is on, and the effects follow. The
    // upper limit is the caller's: a typed or asked frequency is checked where it is entered.
    void TuneTo(double freqMHz, TuneEffects effects = {});
    // The frequency of a whole setting being applied (a memory, a band, a scanned channel),
    // taken before the mode and filter that go with it and sent by the tune that ends the
    // application.
    void TakeFrequency(double freqMHz) { ctx_.rx.CurFreqMHz = freqMHz; }
    // Which limit refuses a step: MaxFreq, whatever the step's direction (the knob, the
    // buttons, the keys), or the one the step goes towards (a digit click).
    enum class StepLimit { Upper, Ahead };
    // A step from the frequency on the display, then the tune. A step that would reach its
    // limit is refused: the frequency stays, and is tuned again.
    void StepBy(int32_t amountHz, TuneEffects effects = {}, StepLimit limit = StepLimit::Upper);
    void TuneReceiver(int filterNumber, int beatHz, double freqMHz);
    void UpdateFrequency();
    // The display part of UpdateFrequency: every window's digits show the frequency, and
    // nothing is sent.
    void ShowFrequency();
    void StepFrequency(int32_t amountHz, StepLimit limit = StepLimit::Upper);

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
    // Sends CurFilterNumber once, for a handler that mutes and retunes around it itself; the
    // panels show it at the handler's next announcement.
    void ApplyFilterOnce();
    void FilterListSelected(int row);
    void StepListSelected(int row);
    void SetFilterButtons();
    void SelectFilterProfile(const QString& name);
    int SetAutoFilter(const QString& name);

    // Audio, squelch and meter
    RadioAudio& Audio() { return audio_; }

private:
    // Every command of the procedures goes through the link's one queue.
    void SendCommand(const QByteArray& text) { link_.SendCommand(text); }

    // What the notifier last announced.
    struct Announced {
        double freq = -1;
        QString mode;
        int filter = -1, agc = -1, step = -1, pbt = 0, speaker = -1, line = -1, vfo = -1;
        double dataOffset = 0, squelch = -1;
        double speakerKnob = -1, lineKnob = -1;
        bool muted = false, squelchOpen = true, link = false;
        QString band;
    };

    Context& ctx_;
    RadioAudio audio_;
    Pauser pauser_;
    RadioNotifier notifier_;
    RadioLink link_;
    Announced announced_;
};
