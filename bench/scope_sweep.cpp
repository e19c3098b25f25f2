// How close a band-scope sweep comes to the serial line's limit.
//
// A full 500 kHz sweep on 9.8 MHz runs through the real serial port against the receiver
// simulator paced at 1200 baud (no reply delay). Each step is a tuning command (8 bytes), "X"
// (2 bytes) and the 4-byte reply: 14 bytes of 10 bits, 116.7 ms, so 506 steps cannot take less
// than 59.0 s. The figure is the wall time from the first step's request to the sweep's end,
// divided by that bound; the target is at most 1.03. It also prints the strongest samples, which
// should sit on the simulator's stations (9.58 and 10 MHz).
//
//   bench_scope_sweep [--baud N] [--rxsim PATH]

#include "bench_support.h"
#include "core/radio.h"
#include "platform/qt_serial_port.h"
#include "scope/radio_scope_receiver.h"
#include "settings/settings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kSteps = kScopeSamples - ScopeSweep::kFirstStep + 1;
constexpr int kBytesPerStep = 8 + 2 + 4;
constexpr int kBitsPerByte = 10;

struct TimedReceiver : RadioScopeReceiver {
    using RadioScopeReceiver::RadioScopeReceiver;
    void RequestReading() override {
        if (!clock.isValid()) clock.start();
        RadioScopeReceiver::RequestReading();
    }
    QElapsedTimer clock;
};

struct EndView : ScopeSweepView {
    void ShowSweeping(bool on) override {
        if (!on && ended) ended();
    }
    void ShowNoAnswer(int steps) override { unanswered = steps; }
    std::function<void()> ended;
    int unanswered = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption baudOption("baud", "Line rate of the simulator (1200).", "N", "1200");
    const QCommandLineOption simOption("rxsim", "The receiver simulator.", "PATH", RXSIM_PATH);
    parser.addOptions({baudOption, simOption});
    parser.process(app);
    const int baud = std::max(1, parser.value(baudOption).toInt());

    QProcess sim;
    sim.setProgram(parser.value(simOption));
    sim.setArguments({"--baud", QString::number(baud), "--no-banner", "--quiet-x"});
    sim.start();
    const std::optional<QString> started = bench::ReadLine(sim, 5000);
    if (!started) {
        std::fprintf(stderr, "bench_scope_sweep: cannot start %s\n", qPrintable(sim.program()));
        return 1;
    }
    const QString device = *started;
    // The log is not needed; reading it keeps the simulator from blocking on a full pipe.
    QObject::connect(&sim, &QProcess::readyReadStandardOutput, [&] { sim.readAllStandardOutput(); });

    SettingsFields cfg;
    ParseFilterProfiles(cfg);
    cfg.LastSweep = 0.5;
    const BandTable bands;
    const QString portOverride;
    SystemClock clock;
    QtSerialPort port;
    RadioStates start;
    start.rx.CurFreqMHz = 9.8;
    Radio radio({cfg, bands, portOverride}, port, clock, start);
    if (!port.Open(device, 1200)) {
        std::fprintf(stderr, "bench_scope_sweep: cannot open %s\n", qPrintable(device));
        return 1;
    }
    TimedReceiver receiver(radio);
    QtScopeTimer timer;
    EndView view;
    ScopeState state;
    OpenScopeState(state, radio.State(), cfg);
    ScopeSweep sweep(cfg, radio.State(), state, receiver, timer, view);
    receiver.Attach(sweep);

    qint64 elapsedMs = -1;
    view.ended = [&] {
        elapsedMs = receiver.clock.elapsed();
        app.quit();
    };
    QTimer::singleShot(0, [&] { sweep.Start(); });
    QTimer::singleShot(30 * 60 * 1000, [&] { app.quit(); });
    app.exec();
    sim.terminate();
    sim.waitForFinished(3000);
    if (elapsedMs < 0) {
        std::fprintf(stderr, "bench_scope_sweep: the sweep did not end\n");
        return 1;
    }

    const double boundMs = kSteps * kBytesPerStep * kBitsPerByte * 1000.0 / baud;
    std::printf("Band scope sweep, %d steps, rxsim --baud %d\n", kSteps, baud);
    std::printf("unanswered steps: %d\n", view.unanswered);
    std::printf("wall time %.2f s, line limit %.2f s, ratio %.4f\n", elapsedMs / 1000.0, boundMs / 1000.0,
                elapsedMs / boundMs);
    std::vector<int> order(kScopeSamples);
    for (int i = 0; i < kScopeSamples; ++i) order[i] = i + 1;
    std::sort(order.begin(), order.end(), [&](int a, int b) { return state.Samples[a].Raw > state.Samples[b].Raw; });
    std::printf("strongest samples:");
    for (int k = 0; k < 5; ++k)
        std::printf(" %.3f MHz (%d)", state.StartFreq + state.SampleStep * order[k], state.Samples[order[k]].Raw);
    std::printf("\n");
    return 0;
}
