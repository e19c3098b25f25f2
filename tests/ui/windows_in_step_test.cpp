// The main window and the Mini window open together: whatever changes the receiver state, both
// show it at once.

#include "corlan_fixture.h"

#include "core/mini_rules.h"
#include "core/tables.h"
#include "remote/radio_rig_control.h"
#include "scanner/radio_scan_receiver.h"
#include "ui/main/display_panel.h"
#include "ui/main/filter_step_panel.h"
#include "ui/main/mode_agc_panel.h"
#include "ui/main/tuning_panel.h"
#include "ui/main/tuning_wiring.h"
#include "ui/mini/mini.h"
#include "ui/widgets/panel_button.h"
#include "ui/widgets/seven_segment_digit.h"

#include <QLabel>
#include <QListWidget>

#include <functional>

namespace {

// Text colour of a button that stands for the current choice. The checks compare it both ways, so
// a button left red after the choice has moved on fails too.
const QColor kRed(255, 0, 0);

// Puts the Mini on the fixture's radio and settings and gives it the main window's own controls
// and typing objects, so a change made from either side ends in one receiver state that both must
// follow.
struct InStep : CorlanFixture {
    void SetUp() override {
        Load();
        strip = std::make_unique<Mini>(radio, ctx.cfg, ctx.buttons, Window().Wiring().Controls(),
                                       Window().Shared().Typing(), clock, [] {});
        strip->show();
        port.TakeWritten();
    }
    // The Mini goes first, while the window and radio it was built on still stand.
    void TearDown() override { strip.reset(); }

    // Reads the digits from left to right, with a space for a hidden one. isHidden() asks whether
    // the digit itself was hidden, so the result does not depend on its window being on screen.
    static QString Shown(const std::function<SevenSegmentDigit*(int)>& led) {
        QString s;
        for (int i = 0; i < 8; ++i) s += !led(i)->isHidden() ? QString::number(led(i)->Value()) : QStringLiteral(" ");
        return s;
    }
    QString MainDigits() {
        return Shown([this](int i) { return Window().Display().LED(i); });
    }
    QString MiniDigits() {
        return Shown([this](int i) { return strip->LED(i); });
    }
    // The eight digits of the tuned frequency with Suppress0's blanks.
    QString Expected() const {
        QString s = EightDigits(radio.State().CurFreqMHz);
        // At most the first three places are blanked, and the first other digit ends it: 0.5 MHz
        // is 00500000 and loses two zeros, while 0.005 MHz is 00005000 and loses three, keeping
        // the fourth.
        for (int i = 0; i < 3 && s[i] == u'0'; ++i) s[i] = u' ';
        return s;
    }

    // Every indicator of mode, filter, AGC and step on both windows against the state.
    void ExpectBothShowTheState() {
        const auto& rx = radio.State();
        const QString width = QString::number(FilterWidthOf(rx.CurFilterNumber));
        const QString agc = QString::fromLatin1(Tables::AGCNames[rx.CurAGC]);
        DisplayPanel& d = Window().Display();
        EXPECT_EQ(d.Label(1)->text(), rx.CurModeName);
        EXPECT_EQ(d.Label(2)->text(), agc);
        EXPECT_EQ(d.Label(3)->text(), StepLabelFor(rx.CurStepHz));
        EXPECT_EQ(d.Label(4)->text(), width);
        // Each button must be red exactly when its table name is the current mode. Button numbers
        // are used directly as indexes into ModeNames, starting at 1.
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(Window().ModeAgc().ModeButton(i)->TextColor() == kRed,
                      rx.CurModeName == QLatin1String(Tables::ModeNames[i]))
                << i;
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(Window().ModeAgc().Tiny(i)->TextColor() == kRed, i == rx.CurAGC) << i;
        FilterStepPanel& f = Window().FilterStep();
        // Stops the helper before the null item is read. An ASSERT leaves just this function; the
        // calling test goes on to its next source.
        ASSERT_NE(f.BWList()->currentItem(), nullptr);
        EXPECT_EQ(f.BWList()->currentItem()->text().trimmed(), width);
        EXPECT_EQ(f.StepList()->currentRow(), StepIndexFor(rx.CurStepHz));
        // The six buttons take their widths from the settings, so none may be red when the current
        // width is not among them.
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(f.BWButton(k)->TextColor() == kRed, QString::number(ctx.cfg.Button[k]) == width) << k;
        // The Mini orders its labels differently: filter, AGC, step are 2, 3, 4 here, but 4, 2, 3
        // on the main display.
        EXPECT_EQ(strip->Label(1)->text(), rx.CurModeName);
        EXPECT_EQ(strip->Label(2)->text(), width);
        EXPECT_EQ(strip->Label(3)->text(), agc);
        EXPECT_EQ(strip->Label(4)->text(), StepLabelFor(rx.CurStepHz));
    }

    std::unique_ptr<Mini> strip;
};

// One way of changing the receiver. The fixture is passed in because the table's lambdas capture
// nothing.
struct Source {
    const char* name;
    std::function<void(InStep&)> apply;
};

TEST_F(InStep, ATuneFromEitherWindowOrANetworkClientShowsOnBothDigitRows) {
    // Expected() blanks leading zeros, so the displays must be set to do the same.
    ctx.cfg.Suppress0 = true;
    const Source sources[] = {
        {"Mini up",
         [](InStep& t) {
             QTest::mousePress(t.strip->UpDn(0), Qt::LeftButton);
             QTest::mouseRelease(t.strip->UpDn(0), Qt::LeftButton);
         }},
        {"main up",
         [](InStep& t) {
             QTest::mousePress(t.Window().Tuning().UpDown(0), Qt::LeftButton);
             QTest::mouseRelease(t.Window().Tuning().UpDown(0), Qt::LeftButton);
         }},
        {"main digit",
         [](InStep& t) {
             // The third digit from the left, the 100 kHz place.
             QTest::mousePress(t.Window().Display().LED(2), Qt::LeftButton);
             QTest::mouseRelease(t.Window().Display().LED(2), Qt::LeftButton);
         }},
        {"network", [](InStep& t) { RadioRigControl(t.radio).SetFrequencyHz(9580000); }},
    };
    for (const Source& s : sources) {
        SCOPED_TRACE(s.name);
        const double before = radio.State().CurFreqMHz;
        s.apply(*this);
        // Without a real change the rows below would agree even if neither window had been told
        // anything.
        ASSERT_NE(radio.State().CurFreqMHz, before);
        EXPECT_EQ(MainDigits(), Expected());
        EXPECT_EQ(MiniDigits(), Expected());
    }
}

TEST_F(InStep, ModeFilterAgcAndStepFromAnySourceShowOnBothWindows) {
    const Source sources[] = {
        {"scan",
         [](InStep& t) {
             ScanChannel channel;
             channel.freqMHz = 9.58;
             channel.mode = "AM";
             channel.filterWidth = 6000;
             RadioScanReceiver(t.radio, t.ctx.buttons).Tune(channel);
         }},
        {"memory", [](InStep& t) { t.radio.StringToVFO("7.1,LSB,2400,3,1000,0,0,0"); }},
        {"network", [](InStep& t) { RadioRigControl(t.radio).SetMode("USB", 2700); }},
        {"Mini mode", [](InStep& t) { t.strip->Controls().ModePressed(MiniRules::kNextClickX + 1); }},
        {"Mini AGC and step",
         [](InStep& t) {
             t.strip->Controls().AgcPressed(0);
             t.strip->Controls().StepPressed(MiniRules::kNextClickX + 1);
         }},
        {"main mode", [](InStep& t) { QTest::mouseClick(t.Window().ModeAgc().ModeButton(4), Qt::LeftButton); }},
    };
    for (const Source& s : sources) {
        SCOPED_TRACE(s.name);
        // The sources change different settings, so the whole VFO string is compared instead of a
        // single field.
        const QString before = radio.BuildVfoString();
        s.apply(*this);
        ASSERT_NE(radio.BuildVfoString(), before);
        ExpectBothShowTheState();
    }
}

}  // namespace
