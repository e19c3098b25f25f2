#include "ui/main/tuning_panel.h"

#include "controls/tuning_controls.h"

#include "ui/widgets/frame_group.h"
#include "ui/widgets/panel_button.h"
#include "ui/widgets/rotary_knob.h"

#include <QLabel>
#include <QScrollBar>

TuningPanel::TuningPanel(QWidget* parent) : QWidget(parent) {
    setFixedSize(250, 126);
    frame_ = new FrameGroup(QStringLiteral("Tune"), this);
    frame_->setGeometry(rect());

    knob_ = new RotaryKnob(frame_);
    // It turns while a button is held on it or as it is dragged round, from code, not by itself.
    knob_->SetHoldMode(true);
    knob_->SetEndless(true);
    knob_->SetDegreesPerUnit(TuningControls::kKnobDegreesPerUnit);
    // The position keeps counting while the knob is held, and parks at 10^10 after a
    // double-click; the ends only keep it a finite number.
    knob_->SetMinimum(-1e15);
    knob_->SetMaximum(1e15);
    knob_->SetDiameter(78);
    knob_->setGeometry(8, 18, 78, 78);
    knob_->SetPosition(kKnobRest);
    knob_->setAccessibleName(QStringLiteral("Tuning knob"));

    const char* const knobSweepCaptions[] = {"<", ">"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new PanelButton(QString::fromLatin1(knobSweepCaptions[i]), frame_);
        b->setGeometry(14 + i * 34, 100, 32, 20);
        b->setAccessibleName(i == 0 ? QStringLiteral("Knob sweep down") : QStringLiteral("Knob sweep up"));
        knobSweep_[i] = b;
    }

    // Picture buttons: arrows stand for their pictures.
    const QString upDownCaptions[] = {QStringLiteral("\u25B2"), QStringLiteral("\u25BC")};
    for (int i = 0; i < 2; ++i) {
        auto* b = new PanelButton(upDownCaptions[i], frame_);
        b->setGeometry(94, 18 + i * 52, 55, 43);
        b->setAccessibleName(i == 0 ? QStringLiteral("Step up") : QStringLiteral("Step down"));
        upDown_[i] = b;
    }

    const QString sweepCaptions[] = {QStringLiteral("\u25C0\u25C0"), QStringLiteral("\u25A0"),
                                     QStringLiteral("\u25B6\u25B6")};
    for (int i = 0; i < 3; ++i) {
        auto* b = new PanelButton(sweepCaptions[i], frame_);
        b->setGeometry(158 + i * 29, 24, 27, 24);
        const char* const names[] = {"Sweep down", "Stop sweep", "Sweep up"};
        b->setAccessibleName(QString::fromLatin1(names[i]));
        sweep_[i] = b;
    }

    speedLabel_ = new QLabel(QStringLiteral("Speed"), frame_);
    speedLabel_->setGeometry(158, 62, 85, 16);
    speedLabel_->setAlignment(Qt::AlignCenter);
    speed_ = new QScrollBar(Qt::Horizontal, frame_);
    speed_->setRange(0, 11);
    speed_->setPageStep(1);
    speed_->setFocusPolicy(Qt::TabFocus);
    speed_->setAccessibleName(QStringLiteral("Tuning speed"));
    // Up and the wheel turned up go faster, as on the level knobs (a scroll bar's keys run the
    // other way by default).
    speed_->setInvertedControls(false);
    speed_->setGeometry(158, 80, 85, 18);
}
