// What the audio spectrum and waterfall cost, and how late a sound shows; what a band-scope
// pass's names and peaks cost when the pass ends.
//
// The picture is the one the "Audio Spectrum" window shows, fed in real time from a timer with
// what the sound input hands on (20 ms blocks of 16-bit mono at 12 kHz: a keyed tone, a steady
// carrier and noise). With --x it runs on an X server of its own (Xvfb) and the processor time
// of the X server is measured too (user + system, /proc/<pid>/stat); without, on the offscreen
// platform. It prints the shares of a core, the time from the block that completes a frame to
// the paint of its row, and the cost of a band-scope pass's end: the stations on the air in its
// range (from a list of 30000), its peaks, the waterfall of 2000 kept passes and the table.
//
//   bench_audio_waterfall [--seconds S] [--x] [--rows N]

#include "bench_support.h"
#include "platform/web_audio_capture.h"
#include "scope/scope_names.h"
#include "scope/sweep_history.h"
#include "spectrum/audio_spectrum.h"
#include "ui/scope/scope_names_panel.h"
#include "ui/widgets/audio_waterfall.h"
#include "ui/widgets/scope_names.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <unistd.h>

namespace {
using namespace bench;
constexpr int kBlockMs = WebAudioCapture::kFrameMs;
constexpr int kBlockSamples = WebAudioCapture::kRate * kBlockMs / 1000;

// The sound: a tone keyed on and off at 10 words a minute's pace, a carrier and noise.
class Sound {
public:
    QByteArray Next() {
        QByteArray pcm(kBlockSamples * 2, '\0');
        auto* out = reinterpret_cast<int16_t*>(pcm.data());
        for (int i = 0; i < kBlockSamples; ++i, ++n_) {
            const double t = static_cast<double>(n_) / WebAudioCapture::kRate;
            const bool keyed = static_cast<int>(t * 8) % 3 != 0;
            const double v = (keyed ? 0.3 * std::sin(2 * std::numbers::pi * 700 * t) : 0) +
                             0.2 * std::sin(2 * std::numbers::pi * 1850 * t) + noise_(random_);
            out[i] = static_cast<int16_t>(std::clamp(v, -1.0, 1.0) * 32767);
        }
        return pcm;
    }

private:
    long n_ = 0;
    std::mt19937 random_{38};
    std::normal_distribution<double> noise_{0, 0.02};
};

// The time from the block that completed a frame to the paint that shows its row.
class PaintWatch : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && pending >= 0) {
            lags.push_back(NowMs() - pending);
            pending = -1;
        }
        return false;
    }
    double pending = -1;
    QList<double> lags;
};

double Percentile(QList<double> v, double p) {
    if (v.isEmpty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min<qsizetype>(v.size() - 1, static_cast<qsizetype>(p * (v.size() - 1) + 0.5))];
}

void ScopePassEnd(int rows) {
    FrequencyList list;
    std::mt19937 random(6);
    for (int n = 0; n < 30000; ++n) {
        MemEntry e;
        e.Name = QStringLiteral("Station %1").arg(n);
        e.Frequency = 2.3 + (n % 5500) * 0.005;
        e.Start = QStringLiteral("%1").arg(random() % 24, 2, 10, QChar('0')) + QStringLiteral("00");
        e.End = QStringLiteral("%1").arg(random() % 24, 2, 10, QChar('0')) + QStringLiteral("00");
        list.MemArray.push_back(e);
    }
    ScopeState s;
    s.StartFreq = 9.5;
    s.EndFreq = 10.0;
    s.SampleStep = 0.001;
    for (int i = 1; i <= kScopeSamples; ++i) s.Samples[i].Raw = static_cast<int16_t>(200 + random() % 3000);
    SweepHistory history;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (int k = 0; k < rows; ++k) history.Add(s, now);
    QWidget window;
    ScopeNamesPanel panel(20, &window);
    QWidget plot(&window);
    plot.setFixedSize(kPlotWidth, kPlotHeight);
    ScopeStationMarks marks(&plot);
    window.show();
    QList<double> ms;
    for (int run = 0; run < 30; ++run) {
        QElapsedTimer t;
        t.start();
        history.Add(s, now);
        panel.Waterfall()->Draw(history, 10000);
        marks.Show(StationsOnAirIn(list, s.StartFreq, s.EndFreq, now), s.StartFreq, s.SampleStep);
        panel.ShowPeaks(StrongestPeaks(s, ScopeNamesPanel::kPeaks, marks.Stations()), false);
        window.repaint();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("scope pass end (%d passes kept, 30000 entries): median %.2f ms, max %.2f ms (a frame: 16.7 ms)\n",
                static_cast<int>(history.Passes().size()), Percentile(ms, 0.5), Percentile(ms, 1.0));
}
}  // namespace

int main(int argc, char** argv) {
    bool x = false;
    for (int i = 1; i < argc; ++i) x = x || QByteArray(argv[i]) == "--x";
    XServer server;
    if (x) {
        if (!server.Start()) return Fail("bench_audio_waterfall", "Xvfb did not start");
        qputenv("DISPLAY", server.Display().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"seconds", "Seconds measured (10).", "S", "10"});
    parser.addOption({"x", "On an X server of its own, measured too."});
    parser.addOption({"rows", "Rows a second (25).", "N", "25"});
    parser.process(app);
    const int seconds = std::max(1, parser.value("seconds").toInt());

    AudioWaterfall picture;
    AudioSpectrum spectrum(WebAudioCapture::kRate, parser.value("rows").toInt());
    picture.SetMarks({200, 2300, 1250, 700.0});
    PaintWatch watch;
    picture.installEventFilter(&watch);
    double blockAt = 0;
    QList<double> frameMs;
    bool framed = false;
    spectrum.onFrame = [&](const std::vector<float>& db) {
        picture.AddFrame(db, spectrum.BinHz());
        framed = true;
        watch.pending = blockAt;
    };
    picture.show();
    Sound sound;
    QTimer feed;
    feed.setTimerType(Qt::PreciseTimer);
    QObject::connect(&feed, &QTimer::timeout, [&] {
        const QByteArray block = sound.Next();
        blockAt = NowMs();
        framed = false;
        spectrum.Feed(block);
        if (framed) frameMs.push_back(NowMs() - blockAt);
    });
    // A second to settle (the window shown, the first frames), then the measured span.
    feed.start(kBlockMs);
    QTimer::singleShot(1000, [&] {
        const double hz = static_cast<double>(sysconf(_SC_CLK_TCK));
        const double p0 = CpuTicks(getpid()), s0 = x ? CpuTicks(server.Pid()) : 0, t0 = NowMs();
        const int frames0 = picture.Frames();
        watch.lags.clear();
        frameMs.clear();
        QTimer::singleShot(seconds * 1000, [&, hz, p0, s0, t0, frames0] {
            const double span = (NowMs() - t0) / 1000.0;
            const double program = 100.0 * (CpuTicks(getpid()) - p0) / hz / span;
            const double xServer = x ? 100.0 * (CpuTicks(server.Pid()) - s0) / hz / span : 0;
            std::printf("audio waterfall on %s: %.1f rows/s, program %.2f %% + X server %.2f %% = %.2f %% of a core\n",
                        x ? "Xvfb" : "offscreen", (picture.Frames() - frames0) / span, program, xServer,
                        program + xServer);
            std::printf("  a block that completes a frame, its transform and row: median %.3f ms, max %.3f ms\n",
                        Percentile(frameMs, 0.5), Percentile(frameMs, 1.0));
            // A sample waits at most a block in the sound input and a frame's hop in the
            // transform before it is in a frame; then the row is painted.
            const double wait = kBlockMs + 1000.0 / spectrum.FramesPerSecond();
            std::printf(
                "  block to painted row: median %.2f ms, p95 %.2f ms, max %.2f ms; with the input's block and the "
                "hop: at most %.1f ms\n",
                Percentile(watch.lags, 0.5), Percentile(watch.lags, 0.95), Percentile(watch.lags, 1.0),
                wait + Percentile(watch.lags, 1.0));
            feed.stop();
            ScopePassEnd(2000);
            app.quit();
        });
    });
    return app.exec();
}
