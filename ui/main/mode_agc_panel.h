#pragma once
// The mode buttons (frame "Mode") and the AGC buttons (frame "AGC").

#include "core/radio.h"

#include <QWidget>
#include <array>

class FrameGroup;
class PanelButton;
class ToolTips;

class ModeAgcPanel : public QWidget {
    Q_OBJECT
public:
    ModeAgcPanel(Radio& radio, ToolTips& tips, QWidget* parent = nullptr);

    void MarkModeButton(int index);  // 1..4 red, the others black; 0 marks none
    void MarkAgcButton(int index);   // 1..3 red, the others black

    PanelButton* ModeButton(int index) const { return modeButtons_.at(index); }  // 1..4
    PanelButton* Tiny(int index) const { return agcButtons_.at(index); }         // 1..3

private:
    FrameGroup* modeFrame_;
    FrameGroup* agcFrame_;
    std::array<PanelButton*, 5> modeButtons_{};
    std::array<PanelButton*, 4> agcButtons_{};
};
