// The scan window on the main window: the channels each source gives, and the buttons that steer
// a running scan, with the receiver's readings fed through the recording port.
#include "ui/scan/frm_scan.h"

#include "memories/button_rules.h"
#include "ui/corlan_fixture.h"
#include "ui/scope/bscope.h"
#include "ui/secondary_windows.h"
#include "ui/widgets/panel_button.h"

#include <QCheckBox>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

constexpr double kSquelch = 100;
constexpr int kWaitMs = 10000;

struct FrmScanTest : CorlanFixture {
    FrmScanTest() {
        Load();
        // After the load, which sets the knob from the VFO string.
        radio.Audio().SetSquelchKnob(kSquelch);
        Sent();
    }
    FrmScan& Open() {
        Window().Windows().Show(FrmScan::kName);
        auto* scan = Window().Windows().Find<FrmScan>(FrmScan::kName);
        EXPECT_NE(scan, nullptr);
        // No settling pause: the tests answer each reading themselves.
        for (QSpinBox* box : scan->findChildren<QSpinBox*>()) box->setValue(0);
        return *scan;
    }
    template <typename T>
    static T* Named(FrmScan& scan, const QString& caption) {
        for (T* w : scan.findChildren<T*>())
            if (w->text() == caption) return w;
        ADD_FAILURE() << "no " << caption.toStdString();
        return nullptr;
    }
    static QPushButton* Button(FrmScan& scan, const QString& caption) { return Named<QPushButton>(scan, caption); }
    // The window says the scan stands on a signal.
    static bool ShowsSignal(FrmScan& scan) {
        const QList<QLabel*> labels = scan.findChildren<QLabel*>();
        return std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return l->text() == "Signal"; });
    }
    // A memory slot holding a station at f MHz.
    void Store(int slot, double f) {
        ctx.buttons[slot].VfoString = QStringLiteral("%1,AM,6000,2,5000,0,0,0").arg(f);
        ctx.buttons[slot].Label = QStringLiteral("slot %1").arg(slot);
    }
    static std::vector<int> Indexes(const std::vector<ScanChannel>& channels) {
        std::vector<int> out;
        for (const ScanChannel& c : channels) out.push_back(c.index);
        return out;
    }
    // The rows a scan moves to when each of its next channels answers nothing.
    std::vector<int> RowsPassed(FrmScan& scan, int channels) {
        std::vector<int> rows;
        for (int i = 0; i < channels; ++i) {
            const int at = scan.ChannelList()->currentRow();
            Answer(scan, 0);
            if (!QTest::qWaitFor([&] { return scan.ChannelList()->currentRow() != at; }, kWaitMs)) break;
            rows.push_back(scan.ChannelList()->currentRow());
        }
        return rows;
    }
    // Waits for the scanner's request on the line and answers it.
    void Answer(FrmScan& scan, int value) {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return scan.Engine().CurrentPhase() == ScanEngine::Phase::Reading && Sent().contains("X"); },
            kWaitMs));
        Reading(value);
    }
    // The range source, from and to in MHz (the window's first two fields).
    static void ChooseRange(FrmScan& scan, const QString& from, const QString& to) {
        Named<QRadioButton>(scan, "Range")->setChecked(true);
        const QList<QLineEdit*> fields = scan.findChildren<QLineEdit*>();
        ASSERT_GE(fields.size(), 2);
        fields[0]->setText(from);
        fields[1]->setText(to);
    }
    // Three channels from 10 MHz at 5 kHz, the scan on the first.
    void StartRange(FrmScan& scan) {
        ChooseRange(scan, "10.000", "10.010");
        scan.StartButton()->click();
        ASSERT_TRUE(scan.Engine().Running());
        ASSERT_EQ(scan.ChannelList()->count(), 3);
    }
};

TEST_F(FrmScanTest, EachSourceGivesItsChannelsAndBankOnlyTakesExactlyTheBanksEightSlots) {
    FrmScan& scan = Open();
    // Slots at both edges of bank 2 (17..24) and their neighbours in banks 1 and 3.
    for (int slot : {16, 17, 24, 25}) Store(slot, 5 + slot / 100.0);
    ctx.cfg.BankNumber = 2;
    ASSERT_EQ(SlotNumber(1, 2), 17);

    Named<QRadioButton>(scan, "Memories")->setChecked(true);
    EXPECT_EQ(Indexes(scan.ChosenChannels()), (std::vector<int>{16, 17, 24, 25}));
    Named<QCheckBox>(scan, "Current bank only")->setChecked(true);
    const auto bank = scan.ChosenChannels();
    EXPECT_EQ(Indexes(bank), (std::vector<int>{17, 24}));
    ASSERT_EQ(bank.size(), 2u);
    EXPECT_DOUBLE_EQ(bank[1].freqMHz, 5.24);
    EXPECT_EQ(bank[1].name, "slot 24");
    EXPECT_EQ(bank[1].row, 1);
    ctx.cfg.BankNumber = 7;  // the last bank ends at slot 64, the last there is
    Store(64, 7.5);
    EXPECT_EQ(Indexes(scan.ChosenChannels()), (std::vector<int>{64}));

    // A range from..to inclusive, in the chosen step; backwards gives nothing to start.
    ChooseRange(scan, "9.500", "9.520");
    const auto range = scan.ChosenChannels();
    ASSERT_EQ(range.size(), 5u);
    EXPECT_DOUBLE_EQ(range.front().freqMHz, 9.5);
    EXPECT_DOUBLE_EQ(range.back().freqMHz, 9.52);
    EXPECT_EQ(range.back().mode, "AM");
    ChooseRange(scan, "9.600", "9.520");
    scan.StartButton()->click();
    EXPECT_FALSE(scan.Engine().Running());
    EXPECT_EQ(radio.Link().ReadingsHeldBy(), ReadingsHolder::Nobody);
}

TEST_F(FrmScanTest, PauseHoldsTheChannelSkipLeavesAStopAndLockoutDropsTheChannelUntilTheWindowCloses) {
    FrmScan& scan = Open();
    StartRange(scan);
    EXPECT_EQ(radio.Link().ReadingsHeldBy(), ReadingsHolder::Scanner);
    EXPECT_FALSE(scan.StartButton()->isEnabled());

    Answer(scan, 0);  // 10.000 is quiet: on to 10.005
    ASSERT_TRUE(QTest::qWaitFor([&] { return scan.ChannelList()->currentRow() == 1; }, kWaitMs));
    QPushButton* pause = Button(scan, "Pause");
    pause->click();
    EXPECT_EQ(scan.Engine().CurrentPhase(), ScanEngine::Phase::Paused);
    EXPECT_EQ(pause->text(), "Resume");
    Sent();
    QTest::qWait(50);  // a paused scan asks the receiver nothing
    EXPECT_FALSE(Sent().contains("X"));
    EXPECT_EQ(scan.ChannelList()->currentRow(), 1);
    pause->click();
    EXPECT_EQ(pause->text(), "Pause");
    // The receiver answers the request the pause cut short; that reading is nobody's now.
    Reading(0);

    // A signal on 10.005 stops the scan there; Skip moves on although it is still heard.
    for (int i = 0; i < ScanEngine::kConfirmReadings; ++i) Answer(scan, 500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ShowsSignal(scan); }, kWaitMs));
    EXPECT_EQ(scan.ChannelList()->currentRow(), 1);
    Button(scan, "Skip")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return scan.ChannelList()->currentRow() == 2; }, kWaitMs));
    EXPECT_FALSE(ShowsSignal(scan));
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 10.01);

    // Locked out, 10.010 is left at once and passed by when the scan comes round again.
    Button(scan, "Lockout")->click();
    EXPECT_EQ(scan.ChannelList()->currentRow(), 0);
    EXPECT_EQ(RowsPassed(scan, 3), (std::vector<int>{1, 0, 1}));

    Button(scan, "Stop")->click();
    EXPECT_FALSE(scan.Engine().Running());
    EXPECT_EQ(radio.Link().ReadingsHeldBy(), ReadingsHolder::Nobody);
    EXPECT_TRUE(scan.StartButton()->isEnabled());
    // Kept while the window is open: a new scan passes 10.010 by too.
    StartRange(scan);
    EXPECT_EQ(RowsPassed(scan, 2), (std::vector<int>{1, 0}));
    scan.close();
    // Closed, the window forgets them: the next scan visits 10.010 again.
    FrmScan& reopened = Open();
    StartRange(reopened);
    EXPECT_EQ(RowsPassed(reopened, 2), (std::vector<int>{1, 2}));
    Button(reopened, "Stop")->click();
}

TEST_F(FrmScanTest, TheBandScopeRefusesASweepWhileTheScanHoldsTheReceiverAndSweepsAfterIt) {
    FrmScan& scan = Open();
    StartRange(scan);
    Window().findChild<PanelButton*>("CmdScope")->click();
    auto* scope = Window().Windows().Find<BScope>("BScope");
    ASSERT_NE(scope, nullptr);
    const double tuned = radio.State().CurFreqMHz;
    scope->CmdBS(0)->click();
    EXPECT_FALSE(scope->Sweep()->Running());
    EXPECT_NE(radio.Link().ReadingsHeldBy(), ReadingsHolder::Sweep);
    EXPECT_TRUE(scan.Engine().Running());
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, tuned);

    Button(scan, "Stop")->click();
    scope->CmdBS(0)->click();
    EXPECT_TRUE(scope->Sweep()->Running());
    clock.Advance(2000);  // past the settling pause
    ASSERT_TRUE(QTest::qWaitFor([&] { return radio.Link().ReadingsHeldBy() == ReadingsHolder::Sweep; }, kWaitMs));
    // And the other way round: no scan while the scope sweeps.
    scan.StartButton()->click();
    EXPECT_FALSE(scan.Engine().Running());
    scope->CmdBS(1)->click();
}

}  // namespace
