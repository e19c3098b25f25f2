#pragma once
// The squelch frame (knob and open/closed lamp) and the level frame (line and speaker knobs
// and the mute button).

#include "core/radio.h"

#include <QWidget>
#include <array>

class FrameGroup;
class PanelButton;
class QFrame;
class RotaryKnob;
class ToolTips;

class AudioPanel : public QWidget {
    Q_OBJECT
public:
    AudioPanel(Radio& radio, ToolTips& tips, QWidget* parent = nullptr);

    // The knobs' ends: level knobs from their floor to 10, squelch from 0 to its maximum.
    void SetKnobRanges(double speakerMin, double lineMin, double squelchMax);
    void ShowLevelKnobs(double speaker, double line);
    void ShowSquelchKnob(double position);
    void ShowMuted(bool muted);
    void ShowSquelchOpen(bool open);
    // While the receiver is not there the lamp is unlit: there is no signal to open or close on.
    void ShowReceiverPresent(bool present);
    static constexpr quint32 kOpenColour = 0x00FF00;
    static constexpr quint32 kClosedColour = 0x0000FF;
    static constexpr quint32 kUnlitColour = 0x404040;

    RotaryKnob* Knob(int i) const { return knobs_.at(i); }  // 0 speaker, 1 line, 2 squelch
    PanelButton* MuteButton() const { return mute_; }
    QFrame* SquelchColor() const { return squelchColor_; }
    FrameGroup* LevelFrame() const { return levelFrame_; }

private:
    FrameGroup* squelchFrame_;
    FrameGroup* levelFrame_;
    std::array<RotaryKnob*, 3> knobs_{};
    PanelButton* mute_;
    QFrame* squelchColor_;
    bool squelchOpen_ = true;
    bool receiverPresent_ = true;
};
