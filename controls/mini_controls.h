#pragma once
// What the compact window's buttons do to the receiver: the stepping buttons for mode, AGC,
// step and filter, the speaker and line level buttons, its own mute, the database button and
// the up/down buttons with their press-and-hold. The waits of the hold are timers, never loops.

#include "core/radio.h"

#include <QObject>
#include <QTimer>

class MiniControls : public QObject {
    Q_OBJECT
public:
    static constexpr int kRepeatMs = 100;
    // The strip asks for the signal as often as the main window's heartbeat it stands in for.
    static constexpr int kSignalPollMs = 250;

    // The strip's positions in the mode, step and filter rows follow the receiver state,
    // whoever changes it; what the strip shows, it takes from the receiver's notifier.
    explicit MiniControls(Radio& radio, QObject* parent = nullptr);

    // The strip's fields taken from the current state (sends the AGC command again, as loading
    // the strip always has); the signal poll starts.
    void Load();
    // The strip goes: its hold, its poll and its mute end.
    void Stop();

    // Mouse-down on a stepping button, x in twips from its left edge.
    void ModePressed(double xTwips);
    void AgcPressed(double xTwips);
    void StepPressed(double xTwips);
    void FilterPressed(double xTwips);
    // Mouse-down on the speaker (0) or line (1) level button, y in twips from its top.
    void LevelPressed(int which, double yTwips);
    void LevelsReset();
    void MuteClicked();
    // The outputs back at their levels after a silence, unless the squelch holds them closed:
    // the readings that follow, still under the squelch, change nothing and so would never close
    // them again.
    void RestoreAudio();
    // The hand-off text the database button puts on the clipboard.
    QString DatabaseText() const;

    // Up/down: index 0 up, 1 down; button 1 left, 2 right (five steps at a time).
    void UpDownPressed(int index, int button);
    void UpDownReleased();

    QTimer& RepeatTimer() { return repeat_; }
    QTimer& DelayTimer() { return delay_; }
    // While the strip stands in for the main window the squelch still decides on readings and a
    // receiver that stops answering is still noticed: the strip keeps the signal poll going.
    QTimer& SignalPoll() { return signalPoll_; }

signals:
    // The strip's own mute button (its caption apart from the main window's).
    void muteChanged(bool muted);

private:
    void DelayElapsed();
    void RepeatTick();

    Radio& radio_;

    int modeIndex_ = 1;
    int stepIndex_ = 0;
    int filterPos_ = 0;
    bool muted_ = false;

    QTimer repeat_;  // the repeat while held
    QTimer delay_;   // the wait before the repeat starts
    QTimer signalPoll_;
    bool held_ = false;
    bool delayPending_ = false;
    int32_t repeatStep_ = 0;  // the held button's step, signed
};
