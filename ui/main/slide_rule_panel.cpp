/*
 * Lays a slide rule between two nudge buttons and fixes the panel's size to fit them, again after
 * each change of the rule's twips per pixel.
 */
#include "ui/main/slide_rule_panel.h"

#include "ui/widgets/panel_button.h"
#include "ui/widgets/slide_rule.h"

namespace {
constexpr int kButtonW = 40, kButtonH = 24, kGap = 4;
}

SlideRulePanel::SlideRulePanel(QWidget* parent) : QWidget(parent) {
    slide_ = new SlideRule(this);
    slide_->setObjectName(QStringLiteral("PicSlide"));
    const char* const captions[] = {"<", ">"};
    const char* const names[] = {"Scale down", "Scale up"};
    for (int i = 0; i < 2; ++i) {
        cmdSlide_[i] = new PanelButton(QString::fromLatin1(captions[i]), this);
        cmdSlide_[i]->setAccessibleName(QString::fromLatin1(names[i]));
    }
    slide_->setAccessibleName(QStringLiteral("Slide rule"));
    Arrange();
}

void SlideRulePanel::SetTwipsPerPixel(double x, double y) {
    slide_->SetTwipsPerPixel(x, y);
    Arrange();
}

// The taller of rule and buttons sets the height and the other is centred in it: a 200 by 40 rule
// gives a 288 by 40 panel, with the buttons 8 down and the second at x 248.
void SlideRulePanel::Arrange() {
    const QSize s = slide_->size();
    const int h = std::max(kButtonH, s.height());
    slide_->move(kButtonW + kGap, (h - s.height()) / 2);
    cmdSlide_[0]->setGeometry(0, (h - kButtonH) / 2, kButtonW, kButtonH);
    cmdSlide_[1]->setGeometry(kButtonW + kGap + s.width() + kGap, (h - kButtonH) / 2, kButtonW, kButtonH);
    setFixedSize(2 * (kButtonW + kGap) + s.width(), h);
}
