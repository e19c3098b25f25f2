#pragma once
// The slide rule under the digits with its nudge buttons "<" and ">" at the ends.

#include <QWidget>
#include <array>

class PanelButton;
class SlideRule;

class SlideRulePanel : public QWidget {
    Q_OBJECT
public:
    explicit SlideRulePanel(QWidget* parent = nullptr);

    // The scale's size follows the screen's twips per pixel; the buttons keep to its ends.
    void SetTwipsPerPixel(double x, double y);

    SlideRule* PicSlide() const { return slide_; }
    PanelButton* CmdSlide(int i) const { return cmdSlide_.at(i); }  // 0 "<", 1 ">"

private:
    void Arrange();

    SlideRule* slide_;
    std::array<PanelButton*, 2> cmdSlide_{};
};
