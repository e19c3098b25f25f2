#pragma once
// Says what changed in the receiver state, so that every window, the network server and the
// scanner subscribe to what they show or serve instead of being fed by the main window; it is
// the one way out of Radio. A subscriber reads the rest of what it shows from the state.
// Radio emits a state signal only for a field that really changed since it last looked, so a
// handler that passes through several procedures still announces each change once.

#include <QObject>
#include <QString>

// Who asked the receiver for a reading: its answer goes to that one.
enum class Asker { Other, Meter, Scope, Scanner };

// Whether the receiver is there, as the line shows it: it answers (or has not been asked yet),
// it takes commands but leaves requests unanswered, or its device is closed or gone. Every
// surface tells this one state rather than guessing from the port or its own timeouts.
enum class Presence { Answering, Silent, Absent };

class RadioNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void frequencyChanged(double freqMHz);
    // The digits are to show the current frequency: after every tune and whenever the display
    // must be drawn again at the same frequency (typed digits taken back, the format changed).
    void frequencyShown();
    void modeChanged(const QString& modeName);
    void filterChanged(int filterNumber);
    // The six filter buttons' widths (the mode's profile) were set again.
    void filterButtonsChanged();
    void agcChanged(int agc);
    void stepChanged(int stepHz);
    // The passband shift or the data offset: what the passband picture draws.
    void shiftChanged(int pbtHz, double dataOffsetHz);
    // The data offset's label text as the string that set it wrote it ("" when there is none).
    void dataOffsetShown(const QString& text);
    // A mode was chosen for which the data modes do not apply: their frame closes.
    void dataModesClosed();
    // Speaker and line levels (0..63) and the mute; also when only a knob's position moved.
    void levelsChanged(int speaker, int line, bool muted);
    void squelchChanged(double level);
    void squelchOpenChanged(bool open);
    // Every signal-strength reply, as read (0..SMeterMax).
    void readingArrived(int reading);
    // The same reply matched to the request it answers (0 when nobody asked), with the one who
    // asked and the frequency the receiver was tuned to when asked.
    void readingAnswered(quint64 request, Asker asker, int reading, double freqMHz);
    // The receiver left requests unanswered (true) or answered again (false).
    void receiverSilentChanged(bool silent);
    // The receiver's presence changed; emitted once for each change.
    void presenceChanged(Presence presence);
    // The receiver announced itself (its power-up banner) or its device came back: whatever
    // holds it ends now, just before it is given the state the display shows.
    void receiverAnnounced();
    void vfoChanged(int vfo);
    // The band the frequency lies in, as the band label shows it.
    void bandChanged(const QString& label);
    // The serial device opened or went away.
    void linkChanged(bool up);
    // The receiver's version reply arrived ("Firmware v1.06").
    void firmwareChanged(const QString& text);
};
