#include "controls/audio_controls.h"
#include "controls/receiver_controls.h"
#include "core/commands.h"
#include "core/radio_fixture.h"
#include "core/tables.h"

#include <functional>

namespace {

struct PanelControls : RadioFixture {
    PanelControls() { port.TakeWritten(); }
    // The commands' letters, the mode and AGC with their digit.
    QStringList Letters() {
        QStringList out;
        for (const QString& c : Sent()) out << (c.startsWith('M') || c.startsWith('G') ? c : c.left(1));
        return out;
    }
    bool programSelecting = false;
    ReceiverControls panel{radio, [this] { return programSelecting; }};
    AudioControls audio{radio};
};

// What is already lit: the panel's press applies it again (the operator putting the receiver
// right), the receiver's verb sends nothing.
TEST_F(PanelControls, APressOnWhatIsLitAppliesItAgainWhereTheVerbSendsNothing) {
    struct Case {
        const char* name;
        std::function<void(PanelControls&)> press, verb;
        QStringList letters;
    };
    const int row = FilterRowFor(radio.State().CurFilterNumber);
    const std::vector<Case> cases = {
        {"mode",
         [](PanelControls& t) { t.panel.ModeButtonPressed(1); },
         [](PanelControls& t) { t.radio.SetMode("AM"); },
         {"M0", "W", "N", "V", "A"}},
        {"agc",
         [](PanelControls& t) { t.panel.AgcButtonPressed(2); },
         [](PanelControls& t) { t.radio.SetAgc(2); },
         {"G2"}},
        {"filter row",
         [row](PanelControls& t) { t.panel.FilterListSelected(row); },
         [](PanelControls& t) { t.radio.SetFilter(t.radio.State().CurFilterNumber); },
         {"W", "N", "V", "A"}},
        {"step row",
         [](PanelControls& t) { t.panel.StepListSelected(StepIndexFor(100)); },
         [](PanelControls& t) { t.radio.SetStep(100); },
         {"N"}},
    };
    ctx.cfg.MuteVolume = ctx.cfg.MuteLine = false;  // the mute's own commands left out of the rows
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.press(*this);
        EXPECT_EQ(Letters(), c.letters);
        c.verb(*this);
        EXPECT_TRUE(Sent().isEmpty());
    }
}

// A row the program selects while it shows a list (its clicks suppressed) runs nothing; a row
// or button past the ends is ignored.
TEST_F(PanelControls, PicksTheProgramMakesAndPicksPastTheEndsRunNothing) {
    programSelecting = true;
    panel.FilterListSelected(0);
    panel.StepListSelected(0);
    programSelecting = false;
    panel.FilterListSelected(Tables::kFilterCount);
    panel.StepListSelected(-1);
    panel.FilterButtonPressed(6);
    panel.ModeButtonPressed(5);
    EXPECT_TRUE(Sent().isEmpty());
}

// A click on a level knob puts the squelch back in force and ends the mute without sending the
// level again; a double-click takes it to its floor.
TEST_F(PanelControls, LevelKnobGesturesFollowTheirRules) {
    audio.MutePressed();
    ASSERT_TRUE(radio.Audio().State().Muted);
    Sent();
    audio.LevelKnobChanged(0, 5);
    const QStringList turned = Sent();
    audio.LevelKnobClicked(0, 5);
    EXPECT_FALSE(radio.Audio().State().Muted);
    EXPECT_TRUE(Sent().isEmpty()) << "the turn already sent it";
    ctx.cfg.MinSpeakerVolume = 12.6;
    audio.LevelKnobDoubleClicked(0);
    EXPECT_EQ(Sent(), QStringList{Describe(Commands::Level(Commands::Output::Speaker, 8))});  // knob 1.26 * 6.3
    EXPECT_EQ(turned, QStringList{Describe(Commands::Level(Commands::Output::Speaker, 32))});
}

}  // namespace
