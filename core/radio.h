#pragma once
// The receiver procedures: tuning, state, and the selector and audio handlers whose commands
// the receiver must see in a fixed order. Windows call these and show the results through
// RadioView. What goes to the receiver and comes back goes through the link (Link()).

#include "core/pause.h"
#include "core/radio_link.h"
#include "core/radio_notifier.h"
#include "core/radio_view.h"
#include "core/receiver_state.h"
#include "core/serial_port.h"

#include <QByteArray>
#include <functional>
#include <optional>

enum class TuneWindow { Main, Mini };

// The eight-digit Hz text of a frequency in MHz (at least eight digits, zero-padded).
QString EightDigits(double freqMHz);
// Refresh rule of a display: with Suppress0 the three leading digits may blank while still zero.
DigitRow ComputeDigitRow(const QString& digits, bool suppress0);

// Fields of a VFO state string; nothing when it has fewer than eight.
struct VfoFields {
    double freqMHz = 0;
    QString mode;
    int16_t filterWidth = 0;
    double agc = 0;
    double stepHz = 0;
    int16_t pbt = 0;
    double dataOffset = 0;
    double squelch = 0;
    QString dataOffsetText;  // field 7 as written
};
std::optional<VfoFields> ParseVfoString(const QString& s);

class Radio {
public:
    Radio(Context& ctx, SerialPort& port, const Clock& clock);

    Context& ctx() { return ctx_; }
    // What changed in the receiver state; subscribe to it rather than being fed by a window.
    RadioNotifier& Notifier() { return notifier_; }
    // The receiver link: everything sent and received, in order.
    RadioLink& Link() { return link_; }
    const RadioLink& Link() const { return link_; }
    void SetView(RadioView* main) { view_ = main ? main : &nullView_; }
    void SetMiniView(RadioView* mini) { miniView_ = mini ? mini : &nullView_; }

    // Seams for the parts that come later (history, database hand-off, main timer).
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
    // Every command of the procedures goes through the link's one queue.
    void SendCommand(const QByteArray& text) { link_.SendCommand(text); }
    void SendLevel(char letter, int level);
    // A level the operator turned: the newest waits while the line is busy (a drag turns faster
    // than the line carries levels).
    void SendTurnedLevel(char letter, int level);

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
    Pauser pauser_;
    RadioNotifier notifier_;
    RadioLink link_;
    Announced announced_;
    RadioView nullView_;
    RadioView* view_ = &nullView_;
    RadioView* miniView_ = &nullView_;
};
