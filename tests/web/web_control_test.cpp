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
        ctx.bands.Bands.push_back({"49m", "SWBC", 5.9, 6.2});
        ctx.bands.BandCount = 1;
        port.TakeWritten();
    }
    bool Apply(const char* message) {
        const WebParse parse = ParseWebMessage(message, web.Limits());
        return parse.command && web.Apply(*parse.command);
    }
    QJsonObject State() const { return QJsonDocument::fromJson(web.StateJson()).object(); }

    WebControl web{radio};
};

TEST_F(WebControlTest, ChangesGoThroughThePanelsProcedures) {
    // What the panel's own procedures send, on a twin of the receiver.
    Context twinCtx = ctx;
    RecordingPort twinPort;
    twinPort.Open("twin", 1200);
    Radio twin(twinCtx, twinPort, clock);

    ASSERT_TRUE(Apply(R"({"t":"mode","mode":"USB"})"));
    twin.ModeButtonPressed(3);
    ASSERT_TRUE(Apply(R"({"t":"agc","agc":3})"));
    twin.FixAGC(3);
    ASSERT_TRUE(Apply(R"({"t":"stepsize","step":1000})"));
    twin.StepListSelected(static_cast<int>(std::find(Tables::StepValues.begin(), Tables::StepValues.end(), 1000) -
                                           Tables::StepValues.begin()));
    ASSERT_TRUE(Apply(R"({"t":"step","n":-2})"));
    twin.StepFrequency(-2000);
    twin.UpdateFrequency();
    twin.StoreVfoState();
    EXPECT_EQ(Sent(), DescribeAll(twinPort.TakeWritten()));
    EXPECT_EQ(ctx.rx.VfoStrings, twinCtx.rx.VfoStrings);
    EXPECT_EQ(ctx.rx.CurStepHz, 1000);
}

TEST_F(WebControlTest, DigitsTuneByTheirPlaceAndBandsByTheTable) {
    ASSERT_TRUE(Apply(R"({"t":"tune","hz":9580000})"));
    ASSERT_TRUE(Apply(R"({"t":"digit","place":2,"n":1})"));
    EXPECT_EQ(ctx.rx.FreqDigits, "09680000");
    ASSERT_TRUE(Apply(R"({"t":"digit","place":7,"n":-3})"));
    EXPECT_EQ(ctx.rx.FreqDigits, "09679997");
    port.TakeWritten();
    ASSERT_TRUE(Apply(R"({"t":"band","band":1})"));
    EXPECT_NEAR(ctx.rx.CurFreqMHz, 6.05, 1e-9);  // the band's centre
    EXPECT_FALSE(Sent().isEmpty());
}

TEST_F(WebControlTest, NothingOutOfRangeReachesTheReceiver) {
    ctx.cfg.MaxFreq = 10;
    for (const char* message :
         {R"({"t":"tune","hz":10000001})", R"({"t":"tune","hz":5000})", R"({"t":"band","band":2})",
          R"({"t":"filter","width":1234})", R"({"t":"volume","level":2})"})
        EXPECT_FALSE(Apply(message)) << message;
    EXPECT_TRUE(Sent().isEmpty());
    // A step past the top is refused by the procedure itself: the frequency stays.
    ASSERT_TRUE(Apply(R"({"t":"tune","hz":9999000})"));
    ASSERT_TRUE(Apply(R"({"t":"digit","place":3,"n":1})"));
    EXPECT_EQ(ctx.rx.FreqDigits, "09999000");
}

TEST_F(WebControlTest, ATapOnTheWaterfallTunesTheSignalInAsTheProgramsOwnWaterfallDoes) {
    struct Case {
        const char* mode;
        const char* tap;
        double expectMHz;
    };
    ctx.cfg.CWBFOValue = 700;
    for (const Case c :
         {Case{"CW", R"({"t":"tap","audio":1000})", 7.0997}, Case{"USB", R"({"t":"tap","audio":1500})", 7.1015},
          Case{"LSB", R"({"t":"tap","audio":1500})", 7.0985}}) {
        SCOPED_TRACE(c.mode);
        ctx.rx.CurModeName = QString::fromLatin1(c.mode);
        radio.SetMode(ctx.rx.CurModeName);
        ASSERT_TRUE(Apply(R"({"t":"tune","hz":7100000})"));
        port.TakeWritten();
        ASSERT_TRUE(Apply(c.tap));
        EXPECT_NEAR(ctx.rx.CurFreqMHz, c.expectMHz, 1e-9);
        EXPECT_EQ(Sent().filter(QRegularExpression("^N ")).size(), 1);
    }
    // Only the page in control may tap.
    EXPECT_TRUE(IsControlCommand(WebCommand::Kind::AudioTap));
}

TEST_F(WebControlTest, StateShowsWhatThePanelShowsWithTheStation) {
    web.stationAt = [](double mhz) { return mhz > 9.5 && mhz < 9.6 ? QStringLiteral("Radio Test") : QString(); };
    ASSERT_TRUE(Apply(R"({"t":"tune","hz":9580000})"));
    // Half scale on average, with the panel's averaged needle hidden.
    ctx.cfg.SMeterNeedle2 = false;
    port.Receive(QByteArray("X\x0f\xa0\r", 4));  // 4000
    port.Receive(QByteArray("X\x17\x70\r", 4));  // 6000
    const QJsonObject s = State();
    EXPECT_EQ(s["t"].toString(), "state");
    EXPECT_EQ(s["hz"].toDouble(), 9580000);
    EXPECT_EQ(s["mode"].toString(), ctx.rx.CurModeName);
    EXPECT_EQ(s["filter"].toInt(), FilterWidthOf(ctx.rx.CurFilterNumber));
    EXPECT_EQ(s["agc"].toInt(), ctx.rx.CurAGC);
    EXPECT_EQ(s["step"].toInt(), ctx.rx.CurStepHz);
    EXPECT_NEAR(s["needle"].toDouble(), 5, 0.01);
    EXPECT_EQ(s["station"].toString(), "Radio Test");
    const QJsonObject tables = QJsonDocument::fromJson(web.BandsJson()).object();
    EXPECT_EQ(tables["bands"].toArray().size(), 1);
    EXPECT_EQ(tables["filters"].toArray().size(), 34);
}

}  // namespace
