/*
 * Builds four mode buttons and three AGC buttons, and links them to the radio in both directions.
 * A click only passes the button's number to the receiver controls; the mark moves when the
 * radio's notifier reports the new mode or AGC. The buttons therefore also follow changes made
 * elsewhere.
 */
#include "ui/main/mode_agc_panel.h"

#include "controls/receiver_controls.h"
#include "core/tables.h"
#include "ui/main/panel_style.h"
#include "ui/main/tool_tips.h"
#include "ui/widgets/frame_group.h"
#include "ui/widgets/panel_button.h"

namespace {
// Both tip lists start with an empty entry so that they share the 1-based button numbers.
const char* const kModeTips[] = {"", " AM Mode ", " LSB Mode ", " USB Mode ", " CW Mode "};
const char* const kAgcTips[] = {"", " Slow AGC ", " Medium AGC [Default] ", " Fast AGC "};
}  // namespace

ModeAgcPanel::ModeAgcPanel(Radio& radio, ToolTips& tips, QWidget* parent) : QWidget(parent) {
    setFixedSize(112, 196);
    modeFrame_ = new FrameGroup(QStringLiteral("Mode"), this);
    modeFrame_->setGeometry(0, 0, 112, 104);
    for (int i = 1; i <= 4; ++i) {
        auto* b = new PanelButton(QString::fromLatin1(Tables::ModeNames[i]), modeFrame_);
        // Two columns by two rows: button 3 gives column 0 and row 1, so it stands at x 8, y 60.
        b->setGeometry(8 + ((i - 1) % 2) * 50, 22 + ((i - 1) / 2) * 38, 46, 32);
        PanelStyle::Selector(b);
        tips.Bind(b, QString::fromLatin1(kModeTips[i]));
        // The radio is captured by reference and must outlive this panel.
        connect(b, &PanelButton::clicked, this, [&radio, i] { ReceiverControls(radio).ModeButtonPressed(i); });
        modeButtons_[i] = b;
    }

    agcFrame_ = new FrameGroup(QStringLiteral("AGC"), this);
    agcFrame_->setGeometry(0, 110, 112, 86);
    for (int i = 1; i <= 3; ++i) {
        auto* b = new PanelButton(QString::fromLatin1(Tables::AGCNames[i]), agcFrame_);
        b->setGeometry(7 + (i - 1) * 33, 30, 32, 40);
        PanelStyle::Selector(b);
        tips.Bind(b, QString::fromLatin1(kAgcTips[i]));
        connect(b, &PanelButton::clicked, this, [&radio, i] { ReceiverControls(radio).AgcButtonPressed(i); });
        agcButtons_[i] = b;
    }
    const RadioNotifier& n = radio.Notifier();
    connect(&n, &RadioNotifier::modeChanged, this, [this](const QString& name) {
        // A name that matches none of the four leaves 0, which clears every mark.
        int index = 0;
        for (int i = 1; i <= 4; ++i)
            if (name == QLatin1String(Tables::ModeNames[i])) index = i;
        MarkModeButton(index);
    });
    // Values outside 1 to 3 become 0, so an AGC setting without a button marks none.
    connect(&n, &RadioNotifier::agcChanged, this, [this](int agc) { MarkAgcButton(agc >= 1 && agc <= 3 ? agc : 0); });
}

void ModeAgcPanel::MarkModeButton(int index) {
    for (int i = 1; i <= 4; ++i) PanelStyle::MarkSelected(modeButtons_[i], i == index);
}

void ModeAgcPanel::MarkAgcButton(int index) {
    for (int i = 1; i <= 3; ++i) PanelStyle::MarkSelected(agcButtons_[i], i == index);
}
