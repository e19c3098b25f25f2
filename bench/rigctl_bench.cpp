// Network rig control against the whole program: how fast local clients are answered, also while
// the operator holds the tuning knob, and how soon the receiver ends on the newest frequency
// after a tracker's burst.
//
// The program runs (its own settings folder; in a real X window when there is a display, else
// offscreen) against the receiver simulator paced at 1200 baud, with its server on a free port
// (--rigctl-port 0). Then
//  - one client sends `f` 1000 times, one at a time: median and 99th percentile round trip;
//  - pollers, each on its own connection and thread, send `f`, `m` and `v` (each awaited) every
//    100 ms at a random phase, as loggers do: the `f` round trips with one poller, with eight,
//    and with eight while the tuning knob is held down (xdotool; needs the X window);
//  - one client sends 100 `F` commands spread over one second, several times: the time from the
//    last `F` to the simulator's time stamp of the tuning command for that frequency.
// Benchmark clients, not the program: they block on their own sockets and pipes.
//
//   bench_rigctl [--rxsim PATH] [--corlan PATH] [--bursts N] [--poll-seconds N]

#include "bench_support.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpSocket>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>

namespace {
using bench::ReadLine;
constexpr int kRoundTrips = 1000;
constexpr int kBurstCommands = 100;
constexpr int kBurstSpanMs = 1000;
constexpr int kWaitMs = 15000;
// The tuning knob's middle in the window (the menu bar above the panel included).
constexpr int kKnobX = 52;
constexpr int kKnobY = 284;

std::optional<QByteArray> Ask(QTcpSocket& client, const QByteArray& line) {
    client.write(line);
    client.flush();
    while (!client.canReadLine())
        if (!client.waitForReadyRead(kWaitMs)) return std::nullopt;
    return client.readLine();
}

// The simulator's next tuning command: its time stamp and tuning value ("t=... N A=...").
struct Tune {
    qint64 ms = 0;
    qint64 a = 0;
};
std::optional<Tune> NextTune(QProcess& sim, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (true) {
        const int left = timeoutMs - static_cast<int>(t.elapsed());
        const auto line = ReadLine(sim, std::max(left, 0));
        if (!line) return std::nullopt;
        const qsizetype sp = line->indexOf(u' ');
        if (!line->startsWith(u"t=") || line->mid(sp + 1, 4) != u"N A=") continue;
        const qsizetype end = line->indexOf(u' ', sp + 5);
        return Tune{line->mid(2, sp - 2).toLongLong(), line->mid(sp + 5, end - sp - 5).toLongLong()};
    }
}

double Percentile(QList<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[std::min<qsizetype>(v.size() - 1, static_cast<qsizetype>(p * v.size()))];
}

int Fail(const char* what) { return bench::Fail("bench_rigctl", what); }

// A logger's poll: `f`, `m` and `v` in turn, each awaited, every kPollMs from a random phase,
// until told to stop. Only the `f` round trips are kept.
constexpr int kPollMs = 100;
class Poller {
public:
    Poller(quint16 port, std::atomic<bool>& stop) : port_(port), stop_(stop) {}
    void Run() {
        QTcpSocket client;
        client.connectToHost("127.0.0.1", port_);
        if (!client.waitForConnected(kWaitMs)) return;
        std::mt19937 random{std::random_device{}()};
        QElapsedTimer clock;
        clock.start();
        qint64 due = std::uniform_int_distribution<int>(0, kPollMs - 1)(random);
        QElapsedTimer t;
        while (!stop_) {
            const qint64 wait = due - clock.elapsed();
            if (wait > 0) QThread::msleep(static_cast<unsigned long>(wait));
            due += kPollMs;
            t.start();
            if (!Ask(client, "f\n")) break;
            const double ms = t.nsecsElapsed() / 1e6;
            if (!Ask(client, "m\n") || !ReadReplyLine(client) || !Ask(client, "v\n")) break;
            if (!stop_) trips << ms;
        }
        client.disconnectFromHost();
    }
    QList<double> trips;

private:
    static bool ReadReplyLine(QTcpSocket& client) {
        while (!client.canReadLine())
            if (!client.waitForReadyRead(kWaitMs)) return false;
        client.readLine();
        return true;
    }
    quint16 port_;
    std::atomic<bool>& stop_;
};

// Runs `count` pollers for the given time, `during` running meanwhile on this thread, and gives
// every `f` round trip they measured.
QList<double> Poll(quint16 port, int count, int seconds, const std::function<void()>& during = {}) {
    std::atomic<bool> stop{false};
    QList<std::shared_ptr<Poller>> pollers;
    QList<QThread*> threads;
    for (int i = 0; i < count; ++i) {
        auto poller = std::make_shared<Poller>(port, stop);
        pollers << poller;
        threads << QThread::create([poller] { poller->Run(); });
        threads.last()->start();
    }
    QThread::msleep(300);  // all connected and polling
    if (during) during();
    QThread::msleep(static_cast<unsigned long>(seconds) * 1000);
    stop = true;
    QList<double> all;
    for (int i = 0; i < count; ++i) {
        threads[i]->wait();
        delete threads[i];
        all << pollers[i]->trips;
    }
    return all;
}

void PrintTrips(const char* what, const QList<double>& trips) {
    std::printf("%-44s f round trip over %lld: median %.3f ms, p99 %.3f ms, max %.3f ms\n", what,
                static_cast<long long>(trips.size()), Percentile(trips, 0.5), Percentile(trips, 0.99),
                Percentile(trips, 1.0));
}

// Reads and forgets what the simulator logs for the given time.
void Drain(QProcess& sim, int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        sim.waitForReadyRead(std::max<int>(1, ms - static_cast<int>(t.elapsed())));
        sim.readAll();
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"rxsim", "The receiver simulator.", "PATH", RXSIM_PATH});
    parser.addOption({"corlan", "The program.", "PATH", CORLAN_PATH});
    parser.addOption({"bursts", "How many bursts of F.", "N", "5"});
    parser.addOption({"poll-seconds", "How long each poll runs.", "N", "20"});
    parser.process(app);
    const int pollSeconds = std::max(1, parser.value("poll-seconds").toInt());
    const bool inX = !qEnvironmentVariableIsEmpty("DISPLAY");

    QProcess sim;
    sim.setProgram(parser.value("rxsim"));
    sim.setArguments({"--baud", "1200", "--timestamps", "--quiet-x", "--no-banner"});
    sim.start();
    const auto device = ReadLine(sim, kWaitMs);
    if (!device) return Fail("the simulator did not start");

    bench::ProgramHome home;
    // The window at the screen's corner, so the knob lies where kKnobX/kKnobY say; the knob at
    // its fastest.
    if (!home.Write("[Radio%20Defaults]\nInstallCode=1\nLastFrequency=9\nVFO0String=\"9,AM,6000,2,1000,0,0,0\"\n"
                    "FormTop=0\nFormLeft=0\nVarSpeeds=11\n"))
        return Fail("cannot write the settings");
    const QProcessEnvironment env = home.Env(inX ? "xcb" : "offscreen");
    QProcess corlan;
    corlan.setProcessEnvironment(env);
    corlan.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    corlan.start(parser.value("corlan"), {"--port", *device, "--rigctl-port", "0"});
    const auto announced = ReadLine(corlan, kWaitMs);
    if (!announced || !announced->startsWith("rigctl port ")) return Fail("the program did not announce its port");
    const quint16 port = announced->mid(12).toUShort();

    // The start-up's tuning has reached the receiver: the line is quiet from here.
    if (!NextTune(sim, kWaitMs)) return Fail("the program did not tune the receiver");
    Drain(sim, 1500);

    QTcpSocket client;
    client.connectToHost("127.0.0.1", port);
    if (!client.waitForConnected(kWaitMs)) return Fail("cannot connect");

    QList<double> trips;
    QElapsedTimer t;
    for (int i = 0; i < kRoundTrips; ++i) {
        t.start();
        if (!Ask(client, "f\n")) return Fail("no answer to f");
        trips << t.nsecsElapsed() / 1e6;
    }
    std::printf("f round trip over %d: median %.3f ms, 99th percentile %.3f ms\n", kRoundTrips, Percentile(trips, 0.5),
                Percentile(trips, 0.99));

    PrintTrips("1 poller of f m v every 100 ms:", Poll(port, 1, pollSeconds));
    PrintTrips("8 pollers of f m v every 100 ms:", Poll(port, 8, pollSeconds));
    if (inX) {
        const QString window = bench::MappedWindow(corlan.processId());
        if (window.isEmpty()) return Fail("the program's window was not mapped");
        const QString x = QString::number(kKnobX), y = QString::number(kKnobY);
        const auto before = Ask(client, "f\n");
        const QList<double> held = Poll(port, 8, pollSeconds, [&] {
            bench::Run("xdotool", {"mousemove", "--window", window, x, y, "mousedown", "1"});
        });
        bench::Run("xdotool", {"mouseup", "1"});
        const auto after = Ask(client, "f\n");
        if (!before || !after) return Fail("no answer to f");
        PrintTrips("8 pollers, tuning knob held at speed 11:", held);
        std::printf("(the knob tuned from %lld to %lld Hz meanwhile)\n", before->trimmed().toLongLong(),
                    after->trimmed().toLongLong());
        Drain(sim, 1000);
    } else {
        std::printf("knob held: skipped (no X display; run under xvfb-run)\n");
    }

    // The distance between a frequency and its tuning value in this mode and filter.
    if (!Ask(client, "F 9000000\n")) return Fail("no answer to F");
    const auto first = NextTune(sim, kWaitMs);
    if (!first) return Fail("F did not reach the receiver");
    const qint64 shift = 9000000 - first->a;

    QList<double> lags;
    const int bursts = parser.value("bursts").toInt();
    for (int b = 0; b < bursts; ++b) {
        Drain(sim, 500);
        qint64 hz = 0, lastSent = 0;
        for (int i = 0; i < kBurstCommands; ++i) {
            hz = 9500000 + b * 100000 + i * 100;
            lastSent = QDateTime::currentMSecsSinceEpoch();
            if (!Ask(client, "F " + QByteArray::number(hz) + "\n")) return Fail("no answer to F");
            QThread::msleep(kBurstSpanMs / kBurstCommands);
        }
        int tunes = 0;
        std::optional<Tune> tune;
        while ((tune = NextTune(sim, kWaitMs)) && tune->a != hz - shift) ++tunes;
        if (!tune) return Fail("the last F never reached the receiver");
        lags << static_cast<double>(tune->ms - lastSent);
        std::printf("burst %d: last F reached the receiver after %lld ms (%d tuning commands before it)\n", b + 1,
                    static_cast<long long>(tune->ms - lastSent), tunes);
    }
    std::printf("burst of %d F in %d ms: last one on the receiver after median %.0f ms (max %.0f)\n", kBurstCommands,
                kBurstSpanMs, Percentile(lags, 0.5), Percentile(lags, 1.0));

    client.disconnectFromHost();
    corlan.terminate();
    corlan.waitForFinished(kWaitMs);
    sim.terminate();
    sim.waitForFinished(3000);
    return 0;
}
