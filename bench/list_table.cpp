// The station list on a full list, as the operator meets it: the program starts with a
// 32,767-entry file named in "LastFileName" against `rxsim --baud 1200`, in a real window
// under an X server (run it under xvfb-run). Every figure runs from a real X event, injected
// with XTEST, to the moment the X server has the program's repaint of the region that shows
// the result (XDAMAGE on the program's window):
//   - start: from starting the program to its main window being mapped;
//   - first input: from the map to the answer to a network "f" (rig control on a port of the
//     run's own), sent as soon as the program names its port: the window's thread is free to
//     answer while the list is read;
//   - a keystroke in the search box: to the repaint of the list's rows;
//   - a click on a column heading, and on a choice of the "Sort By" frame: to the repaint of the
//     rows (with the default "SortOption": the exchange sort);
//   - a click on the 10 kHz digit: to the repaint of the "on the air here" line under the
//     digits (a click that leaves that line as it was has nothing to repaint and is counted
//     apart);
//   - the orderly end: from SIGTERM to the program's exit, the file written back on the way;
//     the written file is compared with the one loaded;
//   - peak memory: the program's VmHWM.
// Positions are the panel's own (the menu bar's height is taken from the window).
//
//   bench_list_table [--runs N] [--rxsim PATH] [--corlan PATH]

#include "bench_support.h"
#include "generated_list.h"

#include "database/mem_file.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QTcpSocket>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <optional>
#include <poll.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

namespace {
using namespace bench;
constexpr int kWaitMs = 15000;
constexpr int kPanelWidth = 912;
constexpr int kPanelHeight = 404;
// A repaint that has not come after this long is taken as none.
constexpr int kNoRepaintMs = 400;

// Panel positions (the list area lies below the 404-pixel panel once "File" shows it).
const QPoint kFileButton{746, 282};
const QPoint kSearchBox{396, 431};
const QRect kRows{16, 500, 600, 80};  // well inside the rows, below the headings
const int kHeadingY = 457;
// Heading centres with the default column widths.
const QList<std::pair<const char*, int>> kHeadings = {{"Frequency", 262}, {"Name", 116},     {"Mode", 334},
                                                      {"Location", 421},  {"Language", 523}, {"Start", 596},
                                                      {"End", 651},       {"Notes", 684}};
const QPoint kSortButton{858, 578};
const QList<std::pair<const char*, QPoint>> kSortChoices = {
    {"Freq", {766, 492}}, {"Name", {766, 520}}, {"Time", {766, 548}}};
const QPoint kTenKhzDigit{282, 64};
const QRect kOnAirLine{140, 95, 320, 12};

const char kSettings[] =
    "[Radio%20Defaults]\nInstallCode=1\nFormTop=0\nFormLeft=0\nLastFileName=Big.320\n"
    "LastFrequency=9.5\nLastFilterNumber=4\nLastModeName=AM\n"
    "VFO0String=\"9.5,AM,4800,2,5000,0,0,0\"\n";

int Fail(const char* what) { return bench::Fail("bench_list_table", what); }

void Report(const char* what, QList<double> v, const QString& goal) {
    if (v.isEmpty()) {
        std::printf("%-40s n/a\n", what);
        return;
    }
    std::sort(v.begin(), v.end());
    std::printf("%-40s median %6.1f ms  (min %6.1f, max %6.1f, %lld times; goal %s)\n", what, Median(v), v.first(),
                v.last(), static_cast<long long>(v.size()), qPrintable(goal));
}

double PeakKb(qint64 pid) {
    QFile f(QString("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toDouble();
    return 0;
}

// The X server as the benchmark sees it: map and damage events, injected input.
class XSide {
public:
    bool Open() {
        display_ = XOpenDisplay(nullptr);
        if (!display_) return false;
        int err = 0, major = 0, minor = 0;
        if (!XDamageQueryExtension(display_, &damageEvent_, &err)) return false;
        if (!XTestQueryExtension(display_, &err, &err, &major, &minor)) return false;
        root_ = DefaultRootWindow(display_);
        XSelectInput(display_, root_, SubstructureNotifyMask);
        XFlush(display_);
        return true;
    }
    ~XSide() {
        if (display_) XCloseDisplay(display_);
    }

    // The time the program's main window (the panel's width) is mapped.
    std::optional<double> WaitMapped(int timeoutMs) {
        const double until = NowMs() + timeoutMs;
        while (NowMs() < until) {
            if (!Pending(until)) continue;
            XEvent ev;
            XNextEvent(display_, &ev);
            if (ev.type != MapNotify || ev.xmap.event != root_) continue;
            const double at = NowMs();
            XWindowAttributes a;
            if (!XGetWindowAttributes(display_, ev.xmap.window, &a) || a.width != kPanelWidth) continue;
            window_ = ev.xmap.window;
            menuBar_ = a.height - kPanelHeight;
            damage_ = XDamageCreate(display_, window_, XDamageReportRawRectangles);
            XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
            XFlush(display_);
            return at;
        }
        return std::nullopt;
    }

    // The time of the first repaint that touches the region (panel positions).
    std::optional<double> WaitRepaint(const QRect& panelRegion, int timeoutMs) {
        const QRect region = panelRegion.translated(0, menuBar_);
        const double until = NowMs() + timeoutMs;
        while (NowMs() < until) {
            if (!Pending(until)) continue;
            XEvent ev;
            XNextEvent(display_, &ev);
            if (ev.type != damageEvent_ + XDamageNotify) continue;
            const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(ev);
            if (QRect(d.area.x, d.area.y, d.area.width, d.area.height).intersects(region)) return NowMs();
        }
        return std::nullopt;
    }

    // Takes in whatever comes during the given time.
    void Quiet(int ms) { WaitRepaint(QRect(-10, -10, 1, 1), ms); }

    void MoveTo(const QPoint& panelPoint) {
        int x = 0, y = 0;
        Window child;
        XTranslateCoordinates(display_, window_, root_, panelPoint.x(), panelPoint.y() + menuBar_, &x, &y, &child);
        XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, 0);
        XFlush(display_);
    }
    void Button(bool down) {
        XTestFakeButtonEvent(display_, 1, down, 0);
        XFlush(display_);
    }
    void Click(const QPoint& panelPoint) {
        MoveTo(panelPoint);
        Button(true);
        Button(false);
    }
    void Key(KeySym sym, bool withControl = false) {
        const KeyCode control = XKeysymToKeycode(display_, XK_Control_L);
        if (withControl) XTestFakeKeyEvent(display_, control, True, 0);
        const KeyCode code = XKeysymToKeycode(display_, sym);
        XTestFakeKeyEvent(display_, code, True, 0);
        XTestFakeKeyEvent(display_, code, False, 0);
        if (withControl) XTestFakeKeyEvent(display_, control, False, 0);
        XFlush(display_);
    }

private:
    bool Pending(double until) {
        if (XPending(display_)) return true;
        pollfd p{ConnectionNumber(display_), POLLIN, 0};
        poll(&p, 1, std::max(0, static_cast<int>(until - NowMs())));
        return XPending(display_) > 0;
    }

    Display* display_ = nullptr;
    Window root_ = 0;
    Window window_ = 0;
    Damage damage_ = 0;
    int damageEvent_ = 0;
    int menuBar_ = 0;
};

struct Figures {
    QList<double> starts, firstInputs, keys, headings, sortChoices, retunes, ends;
    int unchangedRetunes = 0;
    double peakKb = 0;
};

// Types, sorts and tunes in the running program.
void Operate(XSide& x, Figures& f) {
    const auto timed = [&](const QRect& region, QList<double>& into, const std::function<void()>& act) {
        x.Quiet(250);
        const double t0 = NowMs();
        act();
        if (const auto at = x.WaitRepaint(region, kNoRepaintMs)) into << *at - t0;
        return true;
    };
    x.Click(kFileButton);
    x.Quiet(600);
    x.Click(kSearchBox);
    x.Quiet(300);
    const QList<KeySym> typed = {XK_r, XK_a, XK_d, XK_i, XK_o,         XK_space,     XK_h,        XK_a,
                                 XK_v, XK_a, XK_n, XK_a, XK_BackSpace, XK_BackSpace, XK_BackSpace};
    for (KeySym k : typed) timed(kRows, f.keys, [&] { x.Key(k); });
    x.Key(XK_a, true);
    x.Key(XK_BackSpace);
    x.Quiet(600);
    for (int round = 0; round < 2; ++round) {
        std::printf("heading clicks, round %d:", round + 1);
        for (const auto& [name, cx] : kHeadings) {
            const qsizetype before = f.headings.size();
            timed(kRows, f.headings, [&, cx = cx] { x.Click({cx, kHeadingY}); });
            std::printf("  %s %.1f", name, f.headings.size() > before ? f.headings.last() : -1.0);
        }
        std::printf(" ms\n");
    }
    for (const auto& [name, where] : kSortChoices) {
        x.Click(kSortButton);
        x.Quiet(300);
        timed(kRows, f.sortChoices, [&, where = where] { x.Click(where); });
    }
    for (int i = 0; i < 15; ++i) {
        x.MoveTo(kTenKhzDigit);
        x.Quiet(250);
        x.Button(true);
        x.Quiet(50);
        const double t0 = NowMs();
        x.Button(false);
        if (const auto at = x.WaitRepaint(kOnAirLine, kNoRepaintMs))
            f.retunes << *at - t0;
        else
            ++f.unchangedRetunes;
    }
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"runs", "Number of starts (5); the first also types, sorts and tunes.", "N", "5"});
    parser.addOption({"rxsim", "The receiver simulator.", "PATH", RXSIM_PATH});
    parser.addOption({"corlan", "The program.", "PATH", CORLAN_PATH});
    parser.process(app);
    const int runs = std::max(1, parser.value("runs").toInt());
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return Fail("no X server (run it under xvfb-run)");

    XSide x;
    if (!x.Open()) return Fail("no X server with the DAMAGE and XTEST extensions");
    ProgramHome home;
    if (!home.Write(kSettings)) return Fail("cannot write settings");
    const QProcessEnvironment env = home.Env("xcb");
    const QString dataFolder = QDir(env.value("XDG_DATA_HOME")).filePath("RX-320_Velmor/Corlan");
    const QString listPath = QDir(dataFolder).filePath("Big.320");
    const QByteArray listBytes = MemFileBytes(GeneratedList(kMaxMemCount));

    QProcess sim;
    sim.start(parser.value("rxsim"), {"--baud", "1200", "--timestamps", "--quiet-x", "--no-banner"});
    const auto device = ReadLine(sim, kWaitMs);
    if (!device) return Fail("rxsim did not start");

    Figures f;
    bool writtenBack = true;
    for (int r = 0; r < runs; ++r) {
        QDir().mkpath(dataFolder);
        QFile list(listPath);
        if (!list.open(QIODevice::WriteOnly) || list.write(listBytes) != listBytes.size() || !list.flush())
            return Fail("cannot write the list");
        list.close();

        QProcess corlan;
        corlan.setProcessEnvironment(env);
        corlan.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const double started = NowMs();
        corlan.start(parser.value("corlan"), {"--port", *device, "--rigctl-port", "0"});
        const auto mapped = x.WaitMapped(kWaitMs);
        if (!mapped) return Fail("the program's window was not mapped");
        f.starts << *mapped - started;
        // The first input the program answers after the map: network control's "f".
        const auto portLine = ReadLine(corlan, kWaitMs);
        if (!portLine || !portLine->startsWith("rigctl port ")) return Fail("the program named no rigctl port");
        QTcpSocket rigctl;
        rigctl.connectToHost(QStringLiteral("127.0.0.1"), portLine->section(' ', 2).toUShort());
        if (!rigctl.waitForConnected(kWaitMs)) return Fail("no connection to network control");
        rigctl.write("f\n");
        rigctl.flush();
        while (!rigctl.canReadLine())
            if (!rigctl.waitForReadyRead(kWaitMs)) return Fail("network control did not answer f");
        f.firstInputs << NowMs() - *mapped;
        rigctl.disconnectFromHost();
        x.Quiet(1500);
        if (r == 0) Operate(x, f);
        sim.readAllStandardOutput();
        // Written back at the end: a changed file tells that the list was not loaded or not kept.
        QFile::remove(listPath);

        f.peakKb = std::max(f.peakKb, PeakKb(corlan.processId()));
        const double stopAsked = NowMs();
        ::kill(static_cast<pid_t>(corlan.processId()), SIGTERM);
        while (corlan.state() != QProcess::NotRunning && !corlan.waitForFinished(1))
            f.peakKb = std::max(f.peakKb, PeakKb(corlan.processId()));
        f.ends << NowMs() - stopAsked;
        QFile back(listPath);
        // The sorts of the first run reorder the list; the later runs must write it back as loaded.
        if (r > 0 && (!back.open(QIODevice::ReadOnly) || back.readAll() != listBytes)) writtenBack = false;
        std::printf("run %d: mapped %6.1f ms after start, ended %6.1f ms after SIGTERM\n", r + 1, f.starts.last(),
                    f.ends.last());
    }
    sim.terminate();
    sim.waitForFinished(kWaitMs);

    Report("start -> window mapped", f.starts, "< 150 ms");
    Report("window mapped -> network f answered", f.firstInputs, "< 16 ms");
    Report("search keystroke -> rows repainted", f.keys, "median < 16, max < 33 ms");
    Report("heading click -> rows repainted", f.headings, "< 50 ms");
    Report("\"Sort By\" choice -> rows repainted", f.sortChoices, "< 50 ms");
    Report("10 kHz digit -> on-air line repainted", f.retunes, "< 16 ms");
    if (f.unchangedRetunes > 0) std::printf("  (%d retunes left the on-air line as it was)\n", f.unchangedRetunes);
    Report("SIGTERM -> program exited", f.ends, "< 300 ms");
    std::printf("peak memory (VmHWM)                      %6.1f MB  (goal < 100 MB)\n", f.peakKb / 1024);
    std::printf("list written back at the end as loaded:  %s\n", writtenBack ? "yes" : "NO");
    return 0;
}
