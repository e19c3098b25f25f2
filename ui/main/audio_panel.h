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
};
