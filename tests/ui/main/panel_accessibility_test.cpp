// What a screen reader finds in the main window: every control named, the painted parts with
// their readings, and the frequency's name and value following a tune.
#include "ui/corlan_tuning_fixture.h"

#include "ui/aux_window_buttons.h"
#include "ui/main/audio_panel.h"
#include "ui/main/button_rows.h"
#include "ui/main/data_modes_panel.h"
#include "ui/main/display_panel.h"
#include "ui/main/tuning_panel.h"
#include "ui/scheduler/sked_wiring.h"
#include "ui/secondary_windows.h"
#include "ui/widgets/accessible_reading.h"
#include "ui/widgets/analog_meter.h"
#include "ui/widgets/panel_button.h"
#include "ui/widgets/passband_picture.h"
#include "ui/widgets/rotary_knob.h"
#include "ui/widgets/slide_rule.h"

#include <QAccessible>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest/QTest>

namespace {

// The texts are copied out of the accessible interface during the walk; the object pointer serves
// to recognise a widget and to test its class.
struct Read {
    QAccessible::Role role;
    QString name;
    QString value;
    QString description;
    QObject* object;
};

// Kept at file level because the listener captures nothing. It outlives each test, so SetUp
// empties it before listening starts.
QList<std::pair<QObject*, QAccessible::Event>> gEvents;

struct PanelAccessibility : TuningWindow {
    void SetUp() override {
        // The listener goes in after the base set-up, so the events of that set-up are not
        // recorded.
        TuningWindow::SetUp();
        gEvents.clear();
        // The offscreen platform has no screen reader's bus: what would go there is heard here.
        ListenToReadings([](QAccessibleEvent& e) { gEvents.append({e.object(), e.type()}); });
    }
    void TearDown() override { ListenToReadings(nullptr); }
    // The tree below the main window, as a screen reader walks it.
    QList<Read> Tree() {
        QList<Read> all;
        // A std::function, since the lambda has to call itself by name to go down the tree.
        std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* i) {
            // An invisible element ends the walk for its whole branch: its children are left out
            // even if they would count as visible themselves.
            if (!i || i->state().invisible) return;
            all.append({i->role(), i->text(QAccessible::Name), i->text(QAccessible::Value),
                        i->text(QAccessible::Description), i->object()});
            for (int c = 0; c < i->childCount(); ++c) walk(i->child(c));
        };
        walk(QAccessible::queryAccessibleInterface(&Window()));
        return all;
    }
    // The object must have an accessible interface, as the result is used without a null check.
    static QString NameOf(QObject* o) { return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Name); }
    static QString ValueOf(QObject* o) { return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Value); }
    // Matches the exact pair of object and event type; it says nothing about how often or in what
    // order the events came.
    bool Announced(QObject* o, QAccessible::Event type) { return gEvents.contains({o, type}); }
};

TEST_F(PanelAccessibility, TheFrequencysNameAndValueFollowATuneWithAnEvent) {
    TuneTo(7.1);
    QWidget* frequency = Window().Display().FrequencyReading();
    // The whole tree is walked, rather than asking the widget directly, to show that a reader
    // starting at the window gets to the frequency.
    const QList<Read> tree = Tree();
    const auto found = std::find_if(tree.begin(), tree.end(), [&](const Read& r) { return r.object == frequency; });
    ASSERT_NE(found, tree.end()) << "the frequency is in the tree under the window";
    EXPECT_EQ(found->name, "Frequency 7.100000 MHz");
    EXPECT_EQ(found->value, "7.100000 MHz");

    // Drops the events of the first tune, so that those found below can only come from the second.
    gEvents.clear();
    TuneTo(9.58);
    EXPECT_EQ(NameOf(frequency), "Frequency 9.580000 MHz");
    EXPECT_EQ(ValueOf(frequency), "9.580000 MHz");
    EXPECT_TRUE(Announced(frequency, QAccessible::NameChanged));
    EXPECT_TRUE(Announced(frequency, QAccessible::ValueChanged));

    EXPECT_EQ(NameOf(Window().Display().LED(1)), "1 Mhz digit");
    // The digit's name is fixed by its place, while its value includes the decimal point lit
    // beside it: at 9.58 MHz this digit reads "9.".
    EXPECT_EQ(ValueOf(Window().Display().LED(1)), "9.");

    // In kHz, and while a frequency is typed the reading is what the digits show.
    ctx.cfg.KHZ = true;
    // The flag is written directly here instead of through the format menu, so the test calls the
    // adjustment itself before it tunes again.
    Window().AdjForKHZ();
    TuneTo(9.58);
    EXPECT_EQ(ValueOf(frequency), "9580.000 kHz");
    QTest::keyClicks(&Window(), "12");
    // Typed digits fill the eight places from the left and the open ones read as dashes, so "12"
    // leaves six dashes and no decimal point. Escape drops the entry and brings back the tuned
    // frequency.
    EXPECT_EQ(ValueOf(frequency), "12------ kHz");
    QTest::keyClick(&Window(), Qt::Key_Escape);
    EXPECT_EQ(ValueOf(frequency), "9580.000 kHz");
}

TEST_F(PanelAccessibility, MeterKnobsSlideRulePassbandAndLampReadTheirLevels) {
    AnalogMeter* meter = Window().Display().Meter();
    EXPECT_EQ(NameOf(meter), "Relative Strength");
    // 4.25 is exact in binary, so it lies truly halfway between two tenths, and the expected 4.3
    // fixes that a tie rounds up.
    meter->SetNeedle(0, 4.25);
    EXPECT_EQ(ValueOf(meter), "4.3 of 10");  // as printed, to a tenth
    EXPECT_TRUE(Announced(meter, QAccessible::ValueChanged));

    RotaryKnob* speaker = Window().Audio().Knob(0);
    QAccessibleInterface* knob = QAccessible::queryAccessibleInterface(speaker);
    EXPECT_EQ(knob->role(), QAccessible::Dial);
    EXPECT_EQ(knob->text(QAccessible::Name), "Speaker Volume");
    ASSERT_NE(knob->valueInterface(), nullptr);
    EXPECT_DOUBLE_EQ(knob->valueInterface()->currentValue().toDouble(), speaker->Position());
    EXPECT_DOUBLE_EQ(knob->valueInterface()->maximumValue().toDouble(), 10);
    gEvents.clear();
    speaker->setFocus(Qt::TabFocusReason);
    QTest::keyClick(speaker, Qt::Key_Up);
    // The interface fetched before the key press is used again here, so it has to read the knob's
    // present position and not one kept from earlier.
    EXPECT_DOUBLE_EQ(knob->valueInterface()->currentValue().toDouble(), speaker->Position());
    EXPECT_TRUE(Announced(speaker, QAccessible::ValueChanged));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Window().Tuning().TuneKnob())->valueInterface(), nullptr)
        << "the tuning knob holds no level";

    TuneTo(9.583);
    EXPECT_EQ(ValueOf(Window().PicSlide()), "9.583 MHz");
    EXPECT_EQ(NameOf(Window().PicSlide()), "Slide rule");
    EXPECT_EQ(ValueOf(Window().PBSPic()), "Shift 0 Hz, width 4800 Hz");
    EXPECT_EQ(NameOf(Window().Audio().SquelchColor()), "Squelch lamp");
    EXPECT_FALSE(ValueOf(Window().Audio().SquelchColor()).isEmpty());
}

TEST_F(PanelAccessibility, EveryButtonIsNamedInWordsAndDescribedByItsTip) {
    int buttons = 0;
    for (const Read& r : Tree()) {
        // Only the program's own painted buttons are counted and checked; other widgets with the
        // button role are passed over.
        if (r.role != QAccessible::Button || !qobject_cast<PanelButton*>(r.object)) continue;
        ++buttons;
        qsizetype letters = 0;
        for (QChar c : r.name) letters += c.isLetter();
        // A name passes with two letters or more, such as "Stop sweep", or when all of it is an
        // integer, such as "5". A lone letter or an arrow sign fails, as it tells a listener
        // nothing.
        bool number = false;
        r.name.toInt(&number);
        EXPECT_TRUE(letters >= 2 || number) << r.name.toStdString();
    }
    // A lower bound, so that a tree with few or no buttons cannot pass the loop above for want of
    // anything to check.
    EXPECT_GE(buttons, 40);
    PanelButton* stop = Window().Tuning().Sweep(1);
    EXPECT_EQ(NameOf(stop), "Stop sweep");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(stop)->text(QAccessible::Description), "Stop");
    const QString up =
        QAccessible::queryAccessibleInterface(Window().Tuning().UpDown(0))->text(QAccessible::Description);
    EXPECT_TRUE(up.startsWith(u"Left Click to Move UP")) << up.toStdString();
    EXPECT_EQ(NameOf(Window().Lower().ToggleVFO()), "VFO A");
    // The data modes' options, which show no caption of their own.
    Window().DataButton()->click();
    // The tree has to be walked again after the click, because the first walk skipped whatever was
    // invisible then.
    for (const Read& r : Tree())
        if (r.role == QAccessible::RadioButton) {
            EXPECT_FALSE(r.name.isEmpty());
        }
    EXPECT_EQ(NameOf(Window().DataModes().OfsOption(5)), "850 Rtty reversed");
}

// Each is read as a window with its title, and its boxes by their names.
TEST_F(PanelAccessibility, TheOtherWindowsAreReadAsWindowsWithNamedBoxes) {
    for (const QString& name :
         {QString::fromLatin1(AuxWindowButtons::kKeypad), QString::fromLatin1(AuxWindowButtons::kBand),
          SkedWiring::kSkedWindow, SkedWiring::kWaveWindow}) {
        SCOPED_TRACE(name.toStdString());
        QWidget* w = Window().Windows().Show(name);
        ASSERT_NE(w, nullptr);
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(w);
        EXPECT_EQ(window->role(), QAccessible::Window);
        EXPECT_EQ(window->text(QAccessible::Name), w->windowTitle());
        // isVisibleTo asks whether the box would show whenever its window does, so boxes hidden
        // inside the window are exempt.
        for (QLineEdit* box : w->findChildren<QLineEdit*>())
            if (box->isVisibleTo(w)) {
                EXPECT_FALSE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name).isEmpty())
                    << box->text().toStdString();
            }
        // Closed before the next round, so that one window at a time is open.
        Window().Windows().Close(name);
    }
}

}  // namespace
