// How long the receiver keeps tuning after the operator lets go of the tuning knob.
//
// The main window runs with the real serial port against the receiver simulator on a
// pseudo-terminal paced at 1200 baud. The knob is held at a slow and at the fastest speed and
// released; the figure is the time from the release to the moment the simulator had received
// the last tuning command ("N"), from the simulator's own time stamps. Each hold lasts the given
// time plus a random part of a second, so the release falls at any phase of the knob's step and
// of the signal poll. It prints each run, the minimum, median, 95th percentile and maximum, and
// the processor time the program used while the knob was held (getrusage), as a share of a core.
//
//   bench_knob_release [--runs N] [--hold MS] [--speeds 3,11] [--rxsim PATH]

#include "core/main_timer.h"
#include "core/radio.h"
#include "platform/operator_dialogs.h"
#include "platform/qt_serial_port.h"
#include "settings/settings.h"
#include "ui/main/corlan.h"
#include "ui/main/tuning_panel.h"
#include "ui/widgets/rotary_knob.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>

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

// Processor time of this process (the whole program: window, port, timers), in ms.
double CpuMs() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(use.ru_utime) + ms(use.ru_stime);
}

// The longest a hold is drawn out past its base length: several knob steps and signal polls.
constexpr int kPhaseSpreadMs = 1000;

struct Run {
    int speed = 0;
    double cpuShare = 0;  // of one core, during the hold
    qint64 releaseMs = 0;
    qint64 lastTuneMs = 0;
    int sentDuringHold = 0;
    int received = 0;
};

class Bench : public QObject {
public:
    Bench(Corlan& window, const Radio& radio, Simulator& sim, int runs, int holdMs, QList<int> speeds)
        : w_(window), radio_(radio), sim_(sim), runs_(runs), holdMs_(holdMs), speeds_(std::move(speeds)) {}

    std::function<void()> finished;
    QList<Run> results;

    void Start() { Next(); }

private:
    // Quiet line before each run: the start-up commands and the last run have gone through.
    void Next() {
        if (results.size() == runs_ * speeds_.size()) {
            if (finished) finished();
            return;
        }
        // The speed, as the operator sets it.
        w_.Tuning().TSSpeed()->setValue(speeds_[results.size() / runs_]);
        QTimer::singleShot(1000, this, [this] { Press(); });
    }
    void Press() {
        firstIndex_ = sim_.tuneTimes.size();
        startFreq_ = radio_.State().CurFreqMHz;
        pressCpuMs_ = CpuMs();
        pressTime_.start();
        QTest::mousePress(w_.Tuning().TuneKnob(), Qt::LeftButton);
        std::uniform_int_distribution<int> spread(0, kPhaseSpreadMs);
        QTimer::singleShot(holdMs_ + spread(random_), this, [this] { Release(); });
    }
    void Release() {
        Run r;
        r.speed = w_.Tuning().TSSpeed()->value();
        r.cpuShare = (CpuMs() - pressCpuMs_) / std::max<qint64>(1, pressTime_.elapsed());
        r.releaseMs = QDateTime::currentMSecsSinceEpoch();
        QTest::mouseRelease(w_.Tuning().TuneKnob(), Qt::LeftButton);
        r.sentDuringHold =
            static_cast<int>(std::lround((radio_.State().CurFreqMHz - startFreq_) * 1e6 / radio_.State().CurStepHz));
        current_ = r;
        // Long enough for any backlog a slow knob could have left to reach the receiver.
        QTimer::singleShot(2000, this, [this] { Collect(); });
    }
    void Collect() {
        const QList<qint64> times = sim_.tuneTimes.mid(firstIndex_);
        current_.received = static_cast<int>(times.size());
        current_.lastTuneMs = times.isEmpty() ? current_.releaseMs : times.last();
        results << current_;
        Next();
    }

    Corlan& w_;
    const Radio& radio_;
    Simulator& sim_;
    int runs_;
    int holdMs_;
    QList<int> speeds_;
    std::mt19937 random_{std::random_device{}()};
    double pressCpuMs_ = 0;
    QElapsedTimer pressTime_;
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
    const QCommandLineOption runsOption("runs", "Runs at each speed (21).", "N", "21");
    const QCommandLineOption holdOption("hold", "Shortest hold of the knob, ms (2000).", "MS", "2000");
    const QCommandLineOption speedsOption("speeds", "Knob speeds, 1 to 11 (3,11).", "LIST", "3,11");
    const QCommandLineOption simOption("rxsim", "The receiver simulator.", "PATH", RXSIM_PATH);
    parser.addOptions({runsOption, holdOption, speedsOption, simOption});
    parser.process(app);
    const int runs = std::max(1, parser.value(runsOption).toInt());
    const int holdMs = std::max(100, parser.value(holdOption).toInt());
    QList<int> speeds;
    for (const QString& v : parser.value(speedsOption).split(u','))
        if (const int speed = v.toInt(); speed >= 1 && speed <= 11) speeds << speed;
    if (speeds.isEmpty()) speeds = {11};

    QTemporaryDir folder;
    ProgramStores stores;
    stores.programFolder = folder.path();
    MemoryStore store;
    SystemClock clock;
    StartSettings(stores.Load(), store, ScreenTwips{}, clock, [] { return std::optional<int>(1); });

    Simulator sim(parser.value(simOption));
    if (!sim.Started()) {
        std::fprintf(stderr, "bench_knob_release: cannot start %s\n", qPrintable(parser.value(simOption)));
        return 1;
    }

    QtSerialPort port;
    Radio radio(stores.ForRadio(), port, clock, stores.start);
    MainTimer mainTimer(radio, clock, stores.arming);
    ScriptedDialogs dialogs;
    std::unique_ptr<Corlan> window;
    std::unique_ptr<Bench> bench;
    int rc = 0;

    sim.onDevice = [&](const QString& device) {
        stores.portOverride = device;
        window = std::make_unique<Corlan>(SharedOf(stores, mainTimer.Utc()), radio, mainTimer, dialogs, &clock);
        window->show();
        bench = std::make_unique<Bench>(*window, radio, sim, runs, holdMs, speeds);
        bench->finished = [&] { app.quit(); };
        window->Load([&] { bench->Start(); });
    };
    QTimer::singleShot(10000 + runs * speeds.size() * (holdMs + kPhaseSpreadMs + 5000), &app, [&] {
        std::fprintf(stderr, "bench_knob_release: timed out\n");
        rc = 1;
        app.quit();
    });
    app.exec();
    if (rc != 0 || !bench) return rc ? rc : 1;

    std::printf("Knob held %d to %d ms, 1200-baud line (rxsim --baud 1200)\n", holdMs, holdMs + kPhaseSpreadMs);
    for (const int speed : speeds) {
        QList<qint64> figures;
        QList<double> cpu;
        for (const Run& r : bench->results) {
            if (r.speed != speed) continue;
            const qint64 ms = r.lastTuneMs - r.releaseMs;
            figures << ms;
            cpu << r.cpuShare * 100;
            std::printf(
                "speed %2d run %2lld: last tuning command %4lld ms after the release (%d steps, %d received), "
                "CPU %.1f %%\n",
                speed, static_cast<long long>(figures.size()), static_cast<long long>(ms), r.sentDuringHold, r.received,
                cpu.last());
        }
        std::sort(figures.begin(), figures.end());
        std::sort(cpu.begin(), cpu.end());
        const auto at = [&](double p) { return figures[std::min<qsizetype>(figures.size() - 1, p * figures.size())]; };
        std::printf(
            "speed %2d: release to last tuning command: min %lld, median %lld, p95 %lld, max %lld ms "
            "(goals: max < 90, median < 50); CPU while held: median %.1f %%, max %.1f %% of a core (goal < 5 %%)\n",
            speed, static_cast<long long>(figures.first()), static_cast<long long>(at(0.5)),
            static_cast<long long>(at(0.95)), static_cast<long long>(figures.last()), cpu[cpu.size() / 2], cpu.last());
    }
    window.reset();
    return 0;
}
