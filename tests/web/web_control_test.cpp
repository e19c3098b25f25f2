/*
 * Drives WebControl on a receiver whose port records what is sent. JSON messages go through
 * ParseWebMessage and Apply, and the results are read back from the receiver state, the recorded
 * output and the JSON that WebControl produces. Settings, bands, stations and buttons live in the
 * shared ctx, which tests alter between calls and expect the next call to follow. Where output
 * matters, earlier traffic is first cleared with TakeWritten(), so that what is left belongs to
 * the message under test.
 */
#include "controls/receiver_controls.h"
#include "core/main_timer.h"
#include "core/radio_fixture.h"
#include "core/tables.h"
#include "web/web_control.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace {

struct WebControlTest : RadioFixture {
    WebControlTest() {
        // The one band of the table, in MHz. BandCount is kept apart from the vector, so a test
        // that adds bands must raise it as well.
        ctx.bands.Bands.push_back({"49m", "SWBC", 5.9, 6.2});
        ctx.bands.BandCount = 1;
        port.TakeWritten();
    }
    // False covers two refusals: the parser gave no command, or WebControl turned the command
    // down. The limits are asked for on each call, so a setting changed in mid-test counts from
    // the next message.
    bool Apply(const char* message) {
        const WebParse parse = ParseWebMessage(message, web.Limits());
        return parse.command && web.Apply(*parse.command);
    }
    QJsonObject State() const { return QJsonDocument::fromJson(web.StateJson()).object(); }

    // Must stay above web: members are built in the order they are declared, and web is handed
    // this timer's Utc().
    MainTimer mainTimer{radio, clock, ctx.arming};
    WebControl web{radio, ctx.bands, ctx.freqList, ctx.buttons, mainTimer.Utc()};
};

TEST_F(WebControlTest, ChangesGoThroughThePanelsProcedures) {
    // What the panel's own procedures send, on a twin of the receiver.
    TestStores twinStores = ctx;
    RecordingPort twinPort;
    twinPort.Open("twin", 1200);
    // The twin has its own copy of the stores and its own port, so the two streams cannot mix, but
    // it shares the clock, so timing cannot set them apart.
    Radio twin(twinStores.ForRadio(), twinPort, clock, radio.States());

    ASSERT_TRUE(Apply(R"({"t":"mode","mode":"USB"})"));
    ReceiverControls(twin).ModeButtonPressed(3);
    ASSERT_TRUE(Apply(R"({"t":"agc","agc":3})"));
    ReceiverControls(twin).AgcButtonPressed(3);
    ASSERT_TRUE(Apply(R"({"t":"stepsize","step":1000})"));
    // The list procedure takes a row while the message carries the step in Hz, so the row of 1000
    // is looked up in the table.
    ReceiverControls(twin).StepListSelected(static_cast<int>(
        std::find(Tables::StepValues.begin(), Tables::StepValues.end(), 1000) - Tables::StepValues.begin()));
    // The count is in steps of the size just chosen: -2 at 1000 Hz is the twin's -2000 Hz. Sent
    // before the stepsize message it would move by another amount.
    ASSERT_TRUE(Apply(R"({"t":"step","n":-2})"));
    twin.StepBy(-2000);
    EXPECT_EQ(Sent(), DescribeAll(twinPort.TakeWritten()));
    EXPECT_EQ(radio.State().VfoStrings, twin.State().VfoStrings);
    EXPECT_EQ(radio.State().CurStepHz, 1000);
}

// A page that sends what the receiver is already set to (a page reloaded, two pages in step)
// puts nothing on the line.
TEST_F(WebControlTest, ChoicesAlreadySoSendNothing) {
    // The messages are built from the current state, so the test holds whatever the receiver
    // starts with. They still count as accepted; they just send nothing.
    const QByteArray filter = QByteArray::number(FilterWidthOf(radio.State().CurFilterNumber));
    for (const QByteArray& message :
         {QByteArray(R"({"t":"mode","mode":")") + radio.State().CurModeName.toLatin1() + R"("})",
          QByteArray(R"({"t":"filter","width":)") + filter + "}",
          QByteArray(R"({"t":"agc","agc":)") + QByteArray::number(radio.State().CurAGC) + "}",
          QByteArray(R"({"t":"stepsize","step":)") + QByteArray::number(radio.State().CurStepHz) + "}"}) {
        EXPECT_TRUE(Apply(message.constData())) << message.constData();
        EXPECT_TRUE(Sent().isEmpty()) << message.constData();
    }
}

TEST_F(WebControlTest, DigitsTuneByTheirPlaceAndBandsByTheTable) {
    ASSERT_TRUE(Apply(R"({"t":"tune","hz":9580000})"));
    ASSERT_TRUE(Apply(R"({"t":"digit","place":2,"n":1})"));
    EXPECT_EQ(radio.State().FreqDigits, "09680000");
    // Places count from the left, so 2 is 100 kHz and 7 is 1 Hz. Taking 3 from 09680000 borrows
    // through the higher digits and gives 09679997.
    ASSERT_TRUE(Apply(R"({"t":"digit","place":7,"n":-3})"));
    EXPECT_EQ(radio.State().FreqDigits, "09679997");
    port.TakeWritten();
    // Bands are numbered from 1. The centre is (5.9 + 6.2) / 2 = 6.05 MHz.
    ASSERT_TRUE(Apply(R"({"t":"band","band":1})"));
    EXPECT_NEAR(radio.State().CurFreqMHz, 6.05, 1e-9);  // the band's centre
    EXPECT_FALSE(Sent().isEmpty());
}

TEST_F(WebControlTest, NothingOutOfRangeReachesTheReceiver) {
    // The setting is in MHz and the message in Hz, so 10000001 is one over the top. The lowest
    // frequency, 5000, is itself refused, and band 2 does not exist in a table of one.
    ctx.cfg.MaxFreq = 10;
    for (const char* message :
         {R"({"t":"tune","hz":10000001})", R"({"t":"tune","hz":5000})", R"({"t":"band","band":2})",
          R"({"t":"filter","width":1234})", R"({"t":"volume","level":2})"})
        EXPECT_FALSE(Apply(message)) << message;
    EXPECT_TRUE(Sent().isEmpty());
    // A step past the top is refused by the procedure itself: the frequency stays.
    ASSERT_TRUE(Apply(R"({"t":"tune","hz":9999000})"));
    // Place 3 is 10 kHz, so this asks for 9999000 + 10000 = 10009000 Hz, above the 10 MHz top.
    // Apply still returns true, because the message itself was in order.
    ASSERT_TRUE(Apply(R"({"t":"digit","place":3,"n":1})"));
    EXPECT_EQ(radio.State().FreqDigits, "09999000");
}

TEST_F(WebControlTest, ATapOnTheWaterfallTunesTheSignalInAsTheProgramsOwnWaterfallDoes) {
    struct Case {
        const char* mode;
        const char* tap;
        double expectMHz;
    };
    // In CW the tap is measured from this pitch: 700 - 1000 = -300 Hz, giving 7.0997 MHz. USB adds
    // the audio frequency to the dial and LSB subtracts it.
    ctx.cfg.CWBFOValue = 700;
    for (const Case c :
         {Case{"CW", R"({"t":"tap","audio":1000})", 7.0997}, Case{"USB", R"({"t":"tap","audio":1500})", 7.1015},
          Case{"LSB", R"({"t":"tap","audio":1500})", 7.0985}}) {
        SCOPED_TRACE(c.mode);
        radio.SetMode(QString::fromLatin1(c.mode));
        // Each case starts again from 7.1 MHz, since the tap before it moved the receiver.
        ASSERT_TRUE(Apply(R"({"t":"tune","hz":7100000})"));
        port.TakeWritten();
        ASSERT_TRUE(Apply(c.tap));
        EXPECT_NEAR(radio.State().CurFreqMHz, c.expectMHz, 1e-9);
        // A tap must tune in one go, with no frequency in between.
        EXPECT_EQ(Sent().filter(QRegularExpression("^N ")).size(), 1);
    }
    // Only the page in control may tap.
    EXPECT_TRUE(IsControlCommand(WebCommand::Kind::AudioTap));
}

TEST_F(WebControlTest, StateShowsWhatThePanelShowsWithTheStation) {
    // Names a station just between 9.5 and 9.6 MHz, so the name in the state shows that the tuned
    // frequency was passed here in MHz.
    web.stationAt = [](double mhz) { return mhz > 9.5 && mhz < 9.6 ? QStringLiteral("Radio Test") : QString(); };
    ASSERT_TRUE(Apply(R"({"t":"tune","hz":9580000})"));
    // Half scale on average, with the panel's averaged needle hidden.
    ctx.cfg.SMeterNeedle2 = false;
    // A reading is two bytes, high byte first, between the X and the carriage return: 0x0fa0 is
    // 4000 and 0x1770 is 6000. Their mean of 5000 puts the needle at 5.
    port.Receive(QByteArray("X\x0f\xa0\r", 4));  // 4000
    port.Receive(QByteArray("X\x17\x70\r", 4));  // 6000
    const QJsonObject s = State();
    EXPECT_EQ(s["t"].toString(), "state");
    EXPECT_EQ(s["hz"].toDouble(), 9580000);
    EXPECT_EQ(s["mode"].toString(), radio.State().CurModeName);
    EXPECT_EQ(s["filter"].toInt(), FilterWidthOf(radio.State().CurFilterNumber));
    EXPECT_EQ(s["agc"].toInt(), radio.State().CurAGC);
    EXPECT_EQ(s["step"].toInt(), radio.State().CurStepHz);
    EXPECT_NEAR(s["needle"].toDouble(), 5, 0.01);
    EXPECT_EQ(s["station"].toString(), "Radio Test");
    const QJsonObject tables = QJsonDocument::fromJson(web.BandsJson()).object();
    EXPECT_EQ(tables["bands"].toArray().size(), 1);
    EXPECT_EQ(tables["filters"].toArray().size(), 34);
}

TEST_F(WebControlTest, TypedEntryTunesAsThePanelsAndSaysWhyNot) {
    QStringList history;
    radio.StorToFifo = [&history](const QString& s) { history << s; };
    // Enter() answers with the refusal text, so an empty answer means the frequency was taken.
    EXPECT_EQ(web.Enter("7.1M"), "");
    EXPECT_NEAR(radio.State().CurFreqMHz, 7.1, 1e-9);
    EXPECT_FALSE(history.isEmpty()) << "a typed frequency goes into the history, as on the keypad";
    port.TakeWritten();
    EXPECT_EQ(web.Enter("35M"), "35 MHz is out of range (0.005 to 30 MHz)");
    EXPECT_TRUE(Sent().isEmpty());
    EXPECT_NEAR(radio.State().CurFreqMHz, 7.1, 1e-9);
}

TEST_F(WebControlTest, OnAirStationsByFrequencyAndMemoriesTuneAsTheirClicks) {
    auto entry = [](const char* name, double mhz, const char* start, const char* end) {
        MemEntry e;
        e.Name = QString::fromLatin1(name);
        e.Frequency = mhz;
        e.Mode = QStringLiteral("AM");
        e.Start = QString::fromLatin1(start);
        e.End = QString::fromLatin1(end);
        return e;
    };
    // Stored out of frequency order on purpose, so that sorting by frequency and position in the
    // list cannot be confused.
    ctx.freqList.MemArray.push_back(entry("Late", 9.58, "2200", "2300"));
    ctx.freqList.MemArray.push_back(entry("High", 15.1, "0000", "2400"));
    ctx.freqList.MemArray.push_back(entry("Low", 6.07, "1100", "0100"));  // through midnight
    // The heartbeat takes the program's minute on its second tick.
    ctx.cfg.TimeZone = 0;
    // At 1200 UTC Late (2200 to 2300) is off the air, High runs all day, and Low is on because its
    // end, 0100, falls on the next day.
    clock.now = QDateTime(QDate(2026, 6, 1), QTime(12, 0, 30));
    mainTimer.Tick();
    mainTimer.Tick();
    ASSERT_EQ(mainTimer.Utc().UtcHHMM, "1200");
    const QJsonArray stations = QJsonDocument::fromJson(web.OnAirJson()).object()["stations"].toArray();
    ASSERT_EQ(stations.size(), 2);
    EXPECT_EQ(stations[0].toObject()["name"].toString(), "Low");
    // The number is the entry's place in MemArray counted from 1, not its place in the sorted
    // answer. A page sends it back in a station message, so it has to survive filtering and
    // sorting.
    EXPECT_EQ(stations[0].toObject()["n"].toInt(), 3);
    EXPECT_EQ(stations[1].toObject()["name"].toString(), "High");
    // Within a band of the table (the fixture's 49 m band holds the low one).
    const QJsonObject inBand = QJsonDocument::fromJson(web.OnAirJson(1)).object();
    ASSERT_EQ(inBand["stations"].toArray().size(), 1);
    EXPECT_EQ(inBand["stations"].toArray()[0].toObject()["name"].toString(), "Low");
    EXPECT_EQ(inBand["total"].toInt(), 1);

    int tuned = 0;
    web.tuneToEntry = [&tuned](int n) { tuned = n; };
    EXPECT_TRUE(Apply(R"({"t":"station","n":2})"));
    EXPECT_EQ(tuned, 2);
    EXPECT_FALSE(Apply(R"({"t":"station","n":4})")) << "no such entry";

    ctx.cfg.BankNumber = 1;
    // Eight buttons to a bank, counted from 1, put the first button of bank 1 at 1 * 8 + 1 = 9.
    // The page sees it as button 1.
    ctx.buttons[9].VfoString = QStringLiteral("6.07,AM,6000,2,1000,0,0,0");
    const QJsonArray buttons = QJsonDocument::fromJson(web.ButtonsJson()).object()["buttons"].toArray();
    ASSERT_EQ(buttons.size(), 8);
    EXPECT_TRUE(buttons[0].toObject()["set"].toBool());
    EXPECT_FALSE(buttons[1].toObject()["set"].toBool());
    EXPECT_TRUE(Apply(R"({"t":"memory","button":1})"));
    EXPECT_NEAR(radio.State().CurFreqMHz, 6.07, 1e-9);
    port.TakeWritten();
    EXPECT_FALSE(Apply(R"({"t":"memory","button":2})")) << "an empty button";
    EXPECT_TRUE(Sent().isEmpty());
}

TEST_F(WebControlTest, BandsAreNamedAsThePanelsLabelAndNoTwoAlike) {
    ctx.bands.Bands.push_back({"40m", "Ham 40 Meter CW", 7.0, 7.125});
    ctx.bands.Bands.push_back({"40m", "Ham 40 Meter Phone LSB", 7.125, 7.3});
    ctx.bands.Bands.push_back({"MW", "BCB Medium Wave Broadcast AM", 0.525, 1.705});
    ctx.bands.BandCount = 4;
    QStringList labels;
    for (const auto& b : QJsonDocument::fromJson(web.BandsJson()).object()["bands"].toArray())
        labels << b.toObject()["label"].toString();
    // 49m and MW are unique and stay short. The two 40m entries gain words from their
    // descriptions, enough to tell CW from LSB.
    EXPECT_EQ(labels, QStringList({"49m", "40m Ham CW", "40m Ham LSB", "MW"}));
}

TEST_F(WebControlTest, SquelchAndStrengthAsTheMeterShowsThem) {
    ctx.cfg.SMeterMax = 10000;
    EXPECT_TRUE(State()["db"].isNull()) << "no reading yet";
    // Half of the 10000 maximum puts the mark at 5 and the threshold at 5000, so the reading of
    // 1000 (0x03e8) leaves the squelch closed.
    ASSERT_TRUE(Apply(R"({"t":"squelch","level":0.5})"));
    port.Receive(QByteArray("X\x03\xe8\r", 4));  // 1000, below the squelch
    QJsonObject s = State();
    EXPECT_NEAR(s["squelchMark"].toDouble(), 5, 0.01);
    EXPECT_FALSE(s["squelchOpen"].toBool());
    // Strength is relative to full scale: 20 * log10(1000 / 10000) = -20 dB.
    EXPECT_NEAR(s["db"].toDouble(), -20, 0.05);
    ASSERT_TRUE(Apply(R"({"t":"squelch","level":0})"));
    port.Receive(QByteArray("X\x03\xe8\r", 4));
    EXPECT_TRUE(State()["squelchOpen"].toBool());
}

}  // namespace
