// How close a range scan comes to the serial line's limit.
//
// A range of empty channels (9.30..9.50 MHz in 5 kHz steps, well away from the simulator's
// stations) is scanned through the real serial port against the simulator paced at 1200 baud,
// settle time 0. An empty channel costs a tuning command (8 bytes), "X" (2 bytes) and the
// 4-byte reply: 14 bytes of 10 bits, 116.7 ms, so 8.57 channels a second at best. The figure is
// the channels a second over a number of rounds of the range, and its share of that bound; the
// target is at least 90 %.
//
//   bench_scan [--baud N] [--channels N] [--rxsim PATH]

#include "bench_support.h"
#include "core/radio.h"
#include "memories/button_memories.h"
#include "platform/qt_serial_port.h"
#include "scanner/radio_scan_receiver.h"
#include "scope/radio_scope_receiver.h"
#include "settings/settings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int kBytesPerChannel = 8 + 2 + 4;
constexpr int kBitsPerByte = 10;
constexpr double kSquelch = 4000;  // far above the noise floor of 300

struct CountingView : ScanView {
    void ShowRate(double) override {
        if (++decided == target && done) done();
    }
    int decided = 0;
    int target = 0;
    std::function<void()> done;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption baudOption("baud", "Line rate of the simulator (1200).", "N", "1200");
    const QCommandLineOption countOption("channels", "Channels to scan (200).", "N", "200");
    const QCommandLineOption simOption("rxsim", "The receiver simulator.", "PATH", RXSIM_PATH);
    parser.addOptions({baudOption, countOption, simOption});
    parser.process(app);
    const int baud = std::max(1, parser.value(baudOption).toInt());
    const int channels = std::max(10, parser.value(countOption).toInt());

    QProcess sim;
    sim.setProgram(parser.value(simOption));
    sim.setArguments({"--baud", QString::number(baud), "--no-banner", "--quiet-x"});
    sim.start();
    const std::optional<QString> started = bench::ReadLine(sim, 5000);
    if (!started) {
        std::fprintf(stderr, "bench_scan: cannot start %s\n", qPrintable(sim.program()));
        return 1;
    }
    const QString device = *started;
    QObject::connect(&sim, &QProcess::readyReadStandardOutput, [&] { sim.readAllStandardOutput(); });

    SettingsFields cfg;
    ParseFilterProfiles(cfg);
    const BandTable bands;
    const QString portOverride;
    const ButtonMemories buttons;
    RadioStates start;
    start.audio.SquelchKnob = kSquelch;
    start.rx.CurModeName = "AM";
    start.rx.CurFreqMHz = 9.3;
    SystemClock clock;
    QtSerialPort port;
    Radio radio({cfg, bands, portOverride}, port, clock, start);
    if (!port.Open(device, 1200)) {
        std::fprintf(stderr, "bench_scan: cannot open %s\n", qPrintable(device));
        return 1;
    }
    RadioScanReceiver receiver(radio, buttons);
    QtScopeTimer timer;
    CountingView view;
    ScanEngine engine(receiver, timer, clock, view);
    receiver.Attach(engine);
    engine.SetChannels(RangeChannels(9.3, 9.5, 5000, "AM", 6000));
    engine.Settings().settleMs = 0;

    // The first channel also carries the mode and filter commands: the clock starts after it.
    QElapsedTimer elapsed;
    qint64 ms = -1;
    view.target = channels + 1;
    view.done = [&] {
        ms = elapsed.elapsed();
        engine.Stop();
        app.quit();
    };
    QTimer::singleShot(0, [&] { engine.Start(); });
    QObject::connect(&radio.Notifier(), &RadioNotifier::readingArrived, [&] {
        if (!elapsed.isValid()) elapsed.start();
    });
    QTimer::singleShot(10 * 60 * 1000, [&] { app.quit(); });
    app.exec();
    sim.terminate();
    sim.waitForFinished(3000);
    if (ms <= 0) {
        std::fprintf(stderr, "bench_scan: the scan did not finish\n");
        return 1;
    }
    const double perSecond = channels * 1000.0 / static_cast<double>(ms);
    const double bound = baud / static_cast<double>(kBitsPerByte * kBytesPerChannel);
    std::printf("Range scan, %d empty channels, settle 0, rxsim --baud %d\n", channels, baud);
    std::printf("unanswered readings: %d, stops: %zu\n", engine.UnansweredReadings(), engine.Log().size());
    std::printf("%.2f channels/s, line bound %.2f channels/s, %.1f %% of it\n", perSecond, bound,
                100 * perSecond / bound);
    return 0;
}
