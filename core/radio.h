#pragma once
// The receiver procedures: tuning, state, and the selector handlers whose commands the
// receiver must see in a fixed order. Windows call these and show what the notifier says
// changed. What goes to the receiver and comes back goes through the link (Link()); the
// audio, squelch and meter handlers are Audio().

#include "core/band_table.h"
#include "core/radio_audio.h"
#include "core/radio_link.h"
#include "core/radio_notifier.h"
#include "core/receiver_state.h"
#include "core/serial_port.h"
#include "core/tuning_encoder.h"
#include "settings/settings_fields.h"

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

// What the receiver model works with beside its own state: the settings (its verbs follow the
// options, and it keeps the levels and the filter buttons' widths there), the band table (the
// band name shown) and a device named for this run alone.
struct RadioStores {
    SettingsFields& settings;
    const BandTable& bands;
    const QString& portOverride;
};

class Radio {
public:
    // It starts from the state the settings loaded (start).
    Radio(const RadioStores& stores, SerialPort& port, const Clock& clock, const RadioStates& start = {});

    // The receiver's state, to be read; the verbs below change it.
    const ReceiverState& State() const { return states_.rx; }
    // The receiver's, audio's and link's state together, as the settings save them.
    const RadioStates& States() const { return states_; }
    // The settings the receiver reads (the options its verbs follow), to be read.
    const SettingsFields& Settings() const { return cfg_; }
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

    // ---- Receiver verbs ----
    // Each works out the final state first and sends only what changes, in the receiver's
    // order with the audio muted around the one retune; when nothing changes nothing is sent.
    // Every change is heard through the notifier. They know nothing of the windows.

    // Whether a verb whose setting is already so sends it once more: a press on the panel's lit
    // button or row applies it again (the operator's way to put the receiver right).
    enum class Again { Skip, Send };
    // The mode with the operator's rules for a mode change (the mode's automatic filter and
    // default step when those options are on). False for a mode the receiver lacks.
    bool SetMode(const QString& name, Again again = Again::Skip);
    // The mode with a passband filter of the caller's choosing: a network client's mode. One
    // mode and filter change and one retune, or only the filter's when the mode is already so.
    bool SetModeAndFilter(const QString& name, int filterNumber);
    // The passband filter (0..33); false for one the receiver lacks.
    bool SetFilter(int filterNumber, Again again = Again::Skip);
    // The AGC (1 slow, 2 medium, 3 fast); false for another value.
    bool SetAgc(int agc, Again again = Again::Skip);
    // The tuning step (one of the step list's); the frequency moves down to a multiple of it.
    // False for a step the list lacks.
    bool SetStep(int32_t stepHz, Again again = Again::Skip);
    // The passband shift in Hz, sent with a retune and stored.
    void SetShift(int16_t shiftHz);
    // A data mode (its offset, sense, AGC and filter with one retune inside the mute), or none
    // (kDataOptionNone: the offset goes, with a retune inside the mute). False for another.
    bool SetDataMode(int option);
    // The data offset dropped with a retune (no mute).
    void DropDataOffset();
    // The calibration: the per-MHz table (autoTable) or a fixed offset in Hz. It enters the
    // next tune.
    void SetCalibration(bool autoTable, double fixedHz = 0);
    // The CW beat note of the options, in force from the next tune.
    void ApplyBeatNote();
    // The other VFO becomes the active one, and its stored state is applied.
    void ToggleVfo();
    // One VFO's string copied into the other (from 0: A to B; 1: B to A), then the copy applied;
    // or the two exchanged and the active one applied.
    void CopyVfo(int from);
    void ExchangeVfos();
    // A scanned range channel: mode and filter only where they differ (muted until the tune
    // that completes the switch), then the one retune; the VFO string is not rewritten for a
    // channel that only passes. A filter of -1 keeps the filter.
    void TuneChannel(double freqMHz, const QString& mode, int filterNumber);
    // The start-up: the state the load begins from, and its end (the active VFO's string is
    // stored from then on).
    void BeginStartUp();
    void EndStartUp();

    // State taken without sending, for a caller that sends in an order of its own (a band's
    // application, the start-up): it is announced at the caller's next verb or StoreVfoState().
    // The mode now in force is the one the next mode change comes from.
    void MarkModeSettled() { states_.rx.PrevModeName = states_.rx.CurModeName; }
    void TakeStep(int32_t stepHz) { states_.rx.CurStepHz = stepHz; }
    void TakeShift(int16_t shiftHz) { states_.rx.PBTValue = shiftHz; }

    // Tuning
    // The one way to tune. Below MinFreq the frequency is pulled up to it and nothing is shown
    // or sent (the next step starts from there); otherwise every window shows it, the receiver
    // is tuned, the database program is told when "SyncToDB" is on, and the effects follow. The
    // upper limit is the caller's: a typed or asked frequency is checked where it is entered.
    // A frequency the receiver cannot be tuned to in the present mode (its tuning words do not
    // fit) is refused: nothing changes or is sent, the notifier says so, and the answer is false.
    bool TuneTo(double freqMHz, TuneEffects effects = {});
    // The frequency of a whole setting being applied (a memory, a band, a scanned channel),
    // taken before the mode and filter that go with it and sent by the tune that ends the
    // application.
    void TakeFrequency(double freqMHz) { states_.rx.CurFreqMHz = freqMHz; }
    // Which limit refuses a step: MaxFreq, whatever the step's direction (the knob, the
    // buttons, the keys), or the one the step goes towards (a digit click).
    enum class StepLimit { Upper, Ahead };
    // A step from the frequency on the display, then the tune. A step that would reach its
    // limit is refused: the frequency stays, and is tuned again. False as TuneTo's.
    bool StepBy(int32_t amountHz, TuneEffects effects = {}, StepLimit limit = StepLimit::Upper);
    // Every window's digits show the frequency, and nothing is sent.
    void ShowFrequency();
    void StepFrequency(int32_t amountHz, StepLimit limit = StepLimit::Upper);

    // State
    QString BuildVfoString() const;
    // A whole receiver setting as one change (a memory, the other VFO, the history, a schedule,
    // a band): mode, filter, AGC, shift, offset and squelch with one retune inside the mute.
    // False (nothing applied or sent) when the string has fewer than eight fields. A recall from
    // the history or a scanned memory does not enter the history again (toHistory false).
    bool StringToVFO(const QString& s, bool toHistory = true);
    // The same for a setting already read (a frequency list entry); the "+Off" label shows
    // offsetText, or the offset itself when there is none.
    void Apply(const ReceiverSetting& setting, const QString& offsetText = {});
    // The whole state the display shows, sent to a receiver that has just announced itself (or
    // come back) and at the start.
    void RadioSetup();
    void StoreVfoState();

    // The filter buttons' widths: the operator's profile for the mode (SelectFilterProfile), shown
    // on the panel (SetFilterButtons).
    void SetFilterButtons();
    void SelectFilterProfile(const QString& name);

    // ---- The compact window's quick changes ----
    // The strip steps through modes, filters, AGCs and steps one press at a time, with rules of
    // its own: a mode brings no default step, and the audio comes back after the retune only
    // while the squelch is open (a closed one keeps it silent until a reading opens it). Each
    // is one change, announced through the notifier.

    // The mode sent with its automatic filter when that option names one, then the filter
    // (unless the automatic one went already) and the retune, inside the mute.
    void SwitchMode(const QString& name);
    // The filter and the retune inside the mute.
    void SwitchFilter(int filterNumber);
    // The AGC sent even when it is so already: loading the strip puts the receiver right.
    void SwitchAgc(int agc);
    // The step; the frequency is retuned only when it moves onto the step's grid.
    void SwitchStep(int32_t stepHz);

    // Audio, squelch and meter
    RadioAudio& Audio() { return audio_; }

    // ---- The band scope's sweep ----
    // The receiver taken over for a pass: muted when mute, held at the centre with the sweep's
    // filter (the receiver's own when there is none) and fast AGC, in AM when forceAm, and
    // tuned there once. Nothing is shown or stored: the setting put back is the caller's.
    void BeginSweep(double centreMHz, std::optional<int> filterNumber, bool forceAm, bool mute);
    // One step of a pass: the receiver tuned there and nothing else.
    void SweepTo(double freqMHz);
    // The setting taken when Sweep was pressed put back at freqMHz, muted around its one tune,
    // announced and stored. keepStep leaves the step to the Mini window while it stands in for
    // the panel.
    void PutBackAfterSweep(double freqMHz, const ReceiverSetting& saved, bool keepStep);
    // The sweeps are over: they hold the signal poll no longer (it runs again unless a scan holds
    // the readings) and the outputs get their levels back.
    void EndSweeps();

private:
    // The steps the verbs are made of; callers outside use the verbs.
    // Sends the mode and sets its beat frequency; the mode's name is the caller's to keep.
    void SendMode(const QString& name);
    QString SetAGC(int agc);
    // Emits a signal for each field that changed since the last look.
    void Notify();
    // False when the tuning words cannot be worked out: nothing is sent and the notifier says so.
    bool TuneReceiver(int filterNumber, int beatHz, double freqMHz);
    void SetPBTSign(const QString& name);
    // The AGC taken and sent as it is, whatever its value (a list entry's or a setting's).
    void FixAGC(int agc);
    int SetAutoFilter(const QString& name);
    void TakeMode(const QString& name) { states_.rx.CurModeName = name; }
    void TakeFilter(int filterNumber) { states_.rx.CurFilterNumber = static_cast<int16_t>(filterNumber); }
    // The frequency in CurFreqMHz shown and tuned (pulled up to MinFreq first, unsent, when below).
    void UpdateFrequency();
    // A mode's own settings: its command and beat note, its filter profile and buttons, and the
    // shift's sign (a mode with a sign of its own starts at no shift).
    void GetSetModeData(const QString& name);

    // Sends CurFilterNumber once, for a procedure that mutes and retunes around it itself;
    // the panels show it at its next announcement.
    void ApplyFilterOnce();
    // The tuning words for a frequency at the present mode, shift and calibration.
    std::optional<TuneWords> WordsFor(int filterNumber, int beatHz, double freqMHz) const;
    // A mode change: the mode, then one filter (the caller's, or the operator's automatic one
    // when there is none) and one retune, inside the mute.
    void ApplyMode(const QString& name, std::optional<int> filterNumber);
    // A filter change: the filter and one retune inside the mute.
    void ApplyFilter(int filterNumber);
    // The filter of a row of the filter list, as the list's handler takes it (the start-up
    // keeps that sequence).
    void ApplyFilterRow(int row);
    // The step list's rule: the step, and the frequency snapped down to a multiple of it.
    void ApplyStep(int32_t stepHz);
    // The end of the strip's mode and filter changes: the filter unless it went already, the
    // retune, the audio back unless the squelch holds it closed.
    void SwitchTail(bool sendFilter);
    // Whether a change to this mode brings the mode's automatic filter (the option on, and the
    // mode or the one it comes from wide or CW).
    bool TakesAutoFilter(const QString& name) const;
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

    friend class RadioAudio;
    SettingsFields& cfg_;
    const BandTable& bands_;
    RadioStates states_;
    RadioAudio audio_;
    RadioNotifier notifier_;
    RadioLink link_;
    Announced announced_;
};
