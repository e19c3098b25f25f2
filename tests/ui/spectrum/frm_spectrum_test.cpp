// The audio spectrum window on the main window: a tone fed as the sound input hands it shows
// at its pitch, and a click on it retunes so that it sounds where the mode wants it, checked
// by the bytes on the paced line.
#include "ui/spectrum/frm_spectrum.h"

#include "ui/corlan_fixture.h"
#include "ui/secondary_windows.h"
#include "ui/widgets/audio_waterfall.h"

#include <QAction>
#include <QComboBox>
#include <QSlider>
#include <cmath>
#include <numbers>

namespace {

QByteArray SinePcm(double hz, double seconds, double amplitude = 0.4) {
    const int n = static_cast<int>(WebAudioCapture::kRate * seconds);
    QByteArray pcm;
    pcm.reserve(n * 2);
    for (int i = 0; i < n; ++i) {
        const auto v = static_cast<int16_t>(
            std::lround(amplitude * 32767 * std::sin(2 * std::numbers::pi * hz * i / WebAudioCapture::kRate)));
        pcm.append(static_cast<char>(v & 0xFF)).append(static_cast<char>((v >> 8) & 0xFF));
    }
    return pcm;
}

struct FrmSpectrumTest : CorlanFixture {
    FrmSpectrumTest() {
        Load();
        Sent();
    }
    FrmSpectrum& Open() {
        Window().Windows().Show(FrmSpectrum::kName);
        auto* w = Window().Windows().Find<FrmSpectrum>(FrmSpectrum::kName);
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // Tuned as a test wants it, through the receiver's own procedures.
    void Tune(const char* mode, int filter, double mhz) {
        radio.SetModeAndFilter(QString::fromLatin1(mode), filter);
        radio.TuneTo(mhz);
        Sent();
    }
    static QPoint At(double audioHz) {
        return {static_cast<int>(std::lround(XOfAudioHz(audioHz, AudioWaterfall::kWidth, AudioSpectrum::kTopHz))),
                AudioWaterfall::kSpectrumHeight + 40};
    }
};

TEST_F(FrmSpectrumTest, OpensFromTheOptionsMenuAndWithoutInputSaysSoAndIgnoresClicks) {
    QAction* item = nullptr;
    for (QAction* a : Window().findChildren<QAction*>())
        if (a->text() == "Audio Spectrum") item = a;
    ASSERT_NE(item, nullptr);
    item->trigger();
    auto* shown = Window().Windows().Find<FrmSpectrum>(FrmSpectrum::kName);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->isVisible());
    FrmSpectrum& w = *shown;
    // No sound server here (it looks for an input again while it shows): the picture says why
    // it is empty, the panel is untouched.
    if (w.InputLook().isActive()) {
        EXPECT_EQ(w.Picture()->Notice(), FrmSpectrum::kNoInput);
        QTest::mouseClick(w.Picture(), Qt::LeftButton, {}, At(1500));
        EXPECT_TRUE(Sent().isEmpty());
        // It stops looking once hidden.
        w.hide();
        EXPECT_FALSE(w.InputLook().isActive());
        w.show();
    }
    // Sound arriving clears the notice.
    w.FeedPcm(SinePcm(1000, 0.2));
    EXPECT_TRUE(w.Picture()->Notice().isEmpty());
    EXPECT_GT(w.Picture()->Frames(), 0);
}

TEST_F(FrmSpectrumTest, AToneShowsAtItsPitchAndAClickPutsItOnTheBeatNote) {
    // CW with the 700 Hz beat, 750 Hz filter: a station heard at 1000 Hz lies 300 Hz below.
    ctx.cfg.CWBFOValue = 700;
    Tune("CW", 25, 7.0203);
    FrmSpectrum& w = Open();
    w.FeedPcm(SinePcm(1000, 0.5));
    const std::vector<float>& columns = w.Picture()->Columns();
    const auto peak = std::max_element(columns.begin(), columns.end()) - columns.begin();
    EXPECT_NEAR(AudioHzAtX(peak + 0.5, AudioWaterfall::kWidth, AudioSpectrum::kTopHz), 1000, 12);
    // The newest waterfall row is brightest at the tone.
    const QImage rows = w.Picture()->WaterfallImage();
    EXPECT_GT(qRed(rows.pixel(peak, 0)), qRed(rows.pixel(300, 0)));
    // The marks: the beat at 700 Hz and the filter's 750 Hz.
    const AudioWaterfall::Marks& marks = w.Picture()->CurrentMarks();
    ASSERT_TRUE(marks.beatHz);
    EXPECT_EQ(*marks.beatHz, 700);
    EXPECT_EQ(marks.highHz - marks.lowHz, 750);

    port.PaceBy(clock);
    // A click a little beside the tone still means it.
    QTest::mouseClick(w.Picture(), Qt::LeftButton, {}, At(1012));
    port.AdvanceUntilDrained();
    const QStringList sent = Sent();
    // 7.02 MHz in CW on the 750 Hz filter with the 700 Hz beat.
    EXPECT_TRUE(sent.contains("N 51 47 12 A9 60 C6")) << sent.join(" | ").toStdString();
    EXPECT_DOUBLE_EQ(radio.State().CurFreqMHz, 7.02);
    EXPECT_EQ(radio.State().VfoStrings[radio.State().CurVfo].section(',', 0, 0), "7.02");
}

TEST_F(FrmSpectrumTest, AClickMarksTheCarrierInTheSidebandModes) {
    struct Case {
        const char* mode;
        double audioHz;
        double expectMHz;
    };
    for (const Case c : {Case{"USB", 1500, 14.2015}, Case{"LSB", 1500, 14.1985}, Case{"AM", 2000, 14.202}}) {
        SCOPED_TRACE(c.mode);
        Tune(c.mode, 16, 14.2);
        FrmSpectrum& w = Open();
        w.FeedPcm(SinePcm(c.audioHz, 0.3));
        QTest::mouseClick(w.Picture(), Qt::LeftButton, {}, At(c.audioHz));
        EXPECT_NEAR(radio.State().CurFreqMHz, c.expectMHz, 1e-9);
        EXPECT_FALSE(Sent().filter(QRegularExpression("^N ")).isEmpty());
    }
}

TEST_F(FrmSpectrumTest, ContrastAndSpeedAreKeptInTheSettings) {
    FrmSpectrum& w = Open();
    w.ContrastSlider()->setValue(8);
    EXPECT_EQ(ctx.cfg.SpectrumContrast, 8);
    EXPECT_EQ(w.Picture()->Contrast(), 8);
    w.SpeedList()->setCurrentIndex(w.SpeedList()->findData(10));
    EXPECT_EQ(ctx.cfg.SpectrumSpeed, 10);
    EXPECT_EQ(w.Engine().FramesPerSecond(), 10);
    // A second of sound is ten rows at that speed.
    const int before = w.Picture()->Frames();
    w.FeedPcm(SinePcm(800, 1.0));
    EXPECT_NEAR(w.Picture()->Frames() - before, 10, 1);
}

}  // namespace
