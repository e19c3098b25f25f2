// How long the receiver keeps tuning after the operator lets go of the tuning knob.
//
// The main window runs with the real serial port against the receiver simulator on a
// pseudo-terminal paced at 1200 baud. The knob is held at its fastest speed for five seconds and
// released; the figure is the time from the release to the moment the simulator had received
// the last tuning command ("N"), from the simulator's own time stamps. Five runs; the program
// prints each one and the minimum, median and maximum.
//
//   bench_knob_release [--runs N] [--hold MS] [--rxsim PATH]

#include "core/main_timer.h"
#include "core/radio.h"
#include "platform/operator_dialogs.h"
#include "platform/qt_serial_port.h"
#include "settings/settings.h"
#include "ui/corlan.h"
#include "ui/tuning_panel.h"
#include "ui/widgets/rotary_knob.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QHash>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

class MemoryStore : public SettingsStore {
public:
    std::optional<QString> Read(const QString& key) const override {
        const auto it = values_.constFind(key.toLower());
        return it == values_.constEnd() ? std::nullopt : std::optional<QString>(*it);
    }
    void Write(const QString& key, const QString& text) override { values_.insert(key.toLower(), text); }
    void DeleteSection() override { values_.clear(); }

private:
    QHash<QString, QString> values_;
};

// The simulator's log, read as it comes; each tuning command with its receive time.
class Simulator : public QObject {
public:
    explicit Simulator(const QString& program) {
        proc_.setProgram(program);
        proc_.setArguments({"--baud", "1200", "--timestamps", "--quiet-x"});
        connect(&proc_, &QProcess::readyReadStandardOutput, this, [this] { Read(); });
        proc_.start();
    }
    ~Simulator() override {
        proc_.terminate();
        if (!proc_.waitForFinished(3000)) proc_.kill();
    }
    bool Started() { return proc_.waitForStarted(5000); }

    std::function<void(const QString&)> onDevice;
    QString device;
    QList<qint64> tuneTimes;  // t= of every "N" line

private:
    void Read() {
        partial_ += QString::fromLatin1(proc_.readAllStandardOutput());
        qsizetype nl;
        while ((nl = partial_.indexOf(u'\n')) >= 0) {
            const QString line = partial_.left(nl).trimmed();
            partial_.remove(0, nl + 1);
            if (device.isEmpty()) {
                device = line;
                if (onDevice) onDevice(device);
                continue;
            }
            // "t=1700000000123 N A=9998750 coarse=... "
            if (!line.startsWith(u"t=")) continue;
            const qsizetype sp = line.indexOf(u' ');
            if (sp < 0 || line.mid(sp + 1, 2) != u"N ") continue;
            tuneTimes << line.mid(2, sp - 2).toLongLong();
        }
    }
    QProcess proc_;
    QString partial_;
};

struct Run {
    qint64 releaseMs = 0;
    qint64 lastTuneMs = 0;
    int sentDuringHold = 0;
    int received = 0;
};

class Bench : public QObject {
public:
    Bench(Corlan& window, Context& ctx, Simulator& sim, int runs, int holdMs)
        : w_(window), ctx_(ctx), sim_(sim), runs_(runs), holdMs_(holdMs) {}

    std::function<void()> finished;
    QList<Run> results;

    void Start() {
        // The fastest speed, as the operator sets it.
        w_.Tuning().TSSpeed()->setValue(11);
        Next();
    }

private:
    // Quiet line before each run: the start-up commands and the last run have gone through.
    void Next() {
        if (results.size() == runs_) {
            if (finished) finished();
            return;
        }
        QTimer::singleShot(1500, this, [this] { Press(); });
    }
    void Press() {
        firstIndex_ = sim_.tuneTimes.size();
        startFreq_ = ctx_.rx.CurFreqMHz;
        QTest::mousePress(w_.Tuning().TuneKnob(), Qt::LeftButton);
        QTimer::singleShot(holdMs_, this, [this] { Release(); });
    }
    void Release() {
        Run r;
        r.releaseMs = QDateTime::currentMSecsSinceEpoch();
        QTest::mouseRelease(w_.Tuning().TuneKnob(), Qt::LeftButton);
        r.sentDuringHold = static_cast<int>(std::lround((ctx_.rx.CurFreqMHz - startFreq_) * 1e6 / ctx_.rx.CurStepHz));
        current_ = r;
        // Long enough for any backlog a slow knob could have left to reach the receiver.
        QTimer::singleShot(3000, this, [this] { Collect(); });
    }
    void Collect() {
        const QList<qint64> times = sim_.tuneTimes.mid(firstIndex_);
        current_.received = static_cast<int>(times.size());
        current_.lastTuneMs = times.isEmpty() ? current_.releaseMs : times.last();
        results << current_;
        Next();
    }

    Corlan& w_;
    Context& ctx_;
    Simulator& sim_;
    int runs_;
    int holdMs_;
    qsizetype firstIndex_ = 0;
    double startFreq_ = 0;
    Run current_;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption runsOption("runs", "Number of runs (5).", "N", "5");
    const QCommandLineOption holdOption("hold", "How long the knob is held, ms (5000).", "MS", "5000");
    const QCommandLineOption simOption("rxsim", "The receiver simulator.", "PATH", RXSIM_PATH);
    parser.addOptions({runsOption, holdOption, simOption});
    parser.process(app);
    const int runs = std::max(1, parser.value(runsOption).toInt());
    const int holdMs = std::max(100, parser.value(holdOption).toInt());

    QTemporaryDir folder;
    Context ctx;
    ctx.ProgramFolder = folder.path();
    MemoryStore store;
    SystemClock clock;
    StartSettings(ctx, store, ScreenTwips{}, clock, [] { return std::optional<int>(1); });

    Simulator sim(parser.value(simOption));
    if (!sim.Started()) {
        std::fprintf(stderr, "bench_knob_release: cannot start %s\n", qPrintable(parser.value(simOption)));
        return 1;
    }

    QtSerialPort port;
    Radio radio(ctx, port, clock);
    MainTimer mainTimer(radio, clock);
    ScriptedDialogs dialogs;
    std::unique_ptr<Corlan> window;
    std::unique_ptr<Bench> bench;
    int rc = 0;

    sim.onDevice = [&](const QString& device) {
        ctx.PortOverride = device;
        window = std::make_unique<Corlan>(ctx, radio, mainTimer, dialogs, &clock);
        window->show();
        bench = std::make_unique<Bench>(*window, ctx, sim, runs, holdMs);
        bench->finished = [&] { app.quit(); };
        window->Load([&] { bench->Start(); });
    };
    QTimer::singleShot(5000 + runs * (holdMs + 6000), &app, [&] {
        std::fprintf(stderr, "bench_knob_release: timed out\n");
        rc = 1;
        app.quit();
    });
    app.exec();
    if (rc != 0 || !bench) return rc ? rc : 1;

    std::printf("Knob held %d ms at speed 11, 1200-baud line (rxsim --baud 1200)\n", holdMs);
    QList<qint64> figures;
    for (int i = 0; i < bench->results.size(); ++i) {
        const Run& r = bench->results[i];
        const qint64 ms = r.lastTuneMs - r.releaseMs;
        figures << ms;
        std::printf("run %d: last tuning command received %lld ms after the release (%d steps, %d received)\n",
                    i + 1, static_cast<long long>(ms), r.sentDuringHold, r.received);
    }
    std::sort(figures.begin(), figures.end());
    std::printf("release to last tuning command: min %lld ms, median %lld ms, max %lld ms\n",
                static_cast<long long>(figures.first()), static_cast<long long>(figures[figures.size() / 2]),
                static_cast<long long>(figures.last()));
    window.reset();
    return 0;
}
