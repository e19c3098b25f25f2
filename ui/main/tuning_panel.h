#pragma once
// The "Tune" frame: the tuning knob, the knob-sweep buttons, the up/down buttons, the sweep
// buttons and the speed slider. The controls are here with their captions; what they do
// (hold, sweeps, speed) belongs to the tuning controls, which connect to these widgets.

#include <QWidget>
#include <array>

class FrameGroup;
class PanelButton;
class QLabel;
class QScrollBar;
class RotaryKnob;

class TuningPanel : public QWidget {
    Q_OBJECT
public:
    explicit TuningPanel(QWidget* parent = nullptr);

    static constexpr double kKnobRest = 10000000;  // the knob's position after start-up

    RotaryKnob* TuneKnob() const { return knob_; }
    PanelButton* UpDown(int i) const { return upDown_.at(i); }        // 0 up, 1 down
    PanelButton* Sweep(int i) const { return sweep_.at(i); }          // 0 down, 1 stop, 2 up
    PanelButton* KnobSweep(int i) const { return knobSweep_.at(i); }  // 0 "<", 1 ">"
    QScrollBar* TSSpeed() const { return speed_; }
    QLabel* SpeedLabel() const { return speedLabel_; }  // "Speed", above the rate's scroll bar

private:
    FrameGroup* frame_;
    RotaryKnob* knob_;
    std::array<PanelButton*, 2> upDown_{};
    std::array<PanelButton*, 3> sweep_{};
    std::array<PanelButton*, 2> knobSweep_{};
    QScrollBar* speed_;
    QLabel* speedLabel_;
};
