// Network rig control against the whole program: how fast a local client is answered, and how
// soon the receiver ends on the newest frequency after a tracker's burst.
//
// The program runs (offscreen, its own settings folder) against the receiver simulator paced at
// 1200 baud, with its server on a free port (--rigctl-port 0). One client then
//  - sends `f` 1000 times, one at a time, and reports the median and 99th percentile round trip;
//  - sends 100 `F` commands spread over one second, several times, and reports the time from the
//    last `F` to the simulator's time stamp of the tuning command for that frequency.
// A benchmark client, not the program: it blocks on its own socket and pipes.
//
//   bench_rigctl [--rxsim PATH] [--corlan PATH] [--bursts N]

#include "bench_support.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpSocket>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {
using bench::ReadLine;
constexpr int kRoundTrips = 1000;
constexpr int kBurstCommands = 100;
constexpr int kBurstSpanMs = 1000;
constexpr int kWaitMs = 15000;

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

int Fail(const char* what) {
    std::fprintf(stderr, "bench_rigctl: %s\n", what);
    return 1;
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"rxsim", "The receiver simulator.", "PATH", RXSIM_PATH});
    parser.addOption({"corlan", "The program.", "PATH", CORLAN_PATH});
    parser.addOption({"bursts", "How many bursts of F.", "N", "5"});
    parser.process(app);

    QProcess sim;
    sim.setProgram(parser.value("rxsim"));
    sim.setArguments({"--baud", "1200", "--timestamps", "--quiet-x", "--no-banner"});
    sim.start();
    const auto device = ReadLine(sim, kWaitMs);
    if (!device) return Fail("the simulator did not start");

    bench::ProgramHome home;
    if (!home.Write("[Radio%20Defaults]\nInstallCode=1\nLastFrequency=9\nVFO0String=\"9,AM,6000,2,1000,0,0,0\"\n"))
        return Fail("cannot write the settings");
    const QProcessEnvironment env = home.Env("offscreen");
    QProcess corlan;
    corlan.setProcessEnvironment(env);
    corlan.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    corlan.start(parser.value("corlan"), {"--port", *device, "--rigctl-port", "0"});
    const auto announced = ReadLine(corlan, kWaitMs);
    if (!announced || !announced->startsWith("rigctl port ")) return Fail("the program did not announce its port");
    const quint16 port = announced->mid(12).toUShort();

    // The start-up's tuning has reached the receiver: the line is quiet from here.
    if (!NextTune(sim, kWaitMs)) return Fail("the program did not tune the receiver");
    QThread::msleep(1500);
    sim.readAll();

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
    std::printf("f round trip over %d: median %.3f ms, 99th percentile %.3f ms\n", kRoundTrips,
                Percentile(trips, 0.5), Percentile(trips, 0.99));

    // The distance between a frequency and its tuning value in this mode and filter.
    if (!Ask(client, "F 9000000\n")) return Fail("no answer to F");
    const auto first = NextTune(sim, kWaitMs);
    if (!first) return Fail("F did not reach the receiver");
    const qint64 shift = 9000000 - first->a;

    QList<double> lags;
    const int bursts = parser.value("bursts").toInt();
    for (int b = 0; b < bursts; ++b) {
        QThread::msleep(500);
        sim.readAll();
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
    std::printf("burst of %d F in %d ms: last one on the receiver after median %.0f ms (max %.0f)\n",
                kBurstCommands, kBurstSpanMs, Percentile(lags, 0.5), Percentile(lags, 1.0));

    client.disconnectFromHost();
    corlan.terminate();
    corlan.waitForFinished(kWaitMs);
    sim.terminate();
    sim.waitForFinished(3000);
    return 0;
}
