#include "app/startup.h"

#include "core/field_reader.h"
#include "core/main_timer.h"
#include "core/radio.h"
#include "core/shutdown.h"
#include "platform/app_folder.h"
#include "platform/instance_lock.h"
#include "platform/operator_dialogs.h"
#include "platform/qsettings_store.h"
#include "platform/qt_serial_port.h"
#include "platform/screen_metrics.h"
#include "platform/termination_signals.h"
#include "settings/program_stores.h"
#include "settings/settings.h"
#include "ui/main/corlan.h"
#include "ui/main/corlan_menus.h"
#include "ui/main/display_panel.h"
#include "ui/aux_window_buttons.h"
#include "ui/options/config_scrn.h"
#include "ui/secondary_windows.h"
#include "ui/web/network_control.h"
#include "ui/web/web_access.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

namespace {
constexpr int kExitDone = 0, kExitUsage = 2;
}

bool AsksForHelpOrVersion(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "-h" || a == "--help" || a == "--help-all" || a == "-v" || a == "--version") return true;
    }
    return false;
}

CommandLineResult ParseCommandLine(const QStringList& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Front panel of the RX-320 receiver."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption port(
        QStringLiteral("port"), QStringLiteral("Use DEVICE as the serial port for this run, whatever port is chosen."),
        QStringLiteral("DEVICE"));
    parser.addOption(port);
    const QCommandLineOption rigctlPort(
        QStringLiteral("rigctl-port"),
        QStringLiteral("Serve network rig control for this run on PORT (0 picks a free one and prints it)."),
        QStringLiteral("PORT"));
    parser.addOption(rigctlPort);
    const QCommandLineOption webPort(
        QStringLiteral("web-port"),
        QStringLiteral("Serve the web page for this run on PORT (0 picks a free one and prints it)."),
        QStringLiteral("PORT"));
    parser.addOption(webPort);
    if (!parser.parse(args)) {
        std::fprintf(stderr, "%s\n%s", qPrintable(parser.errorText()), qPrintable(parser.helpText()));
        return kExitUsage;
    }
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        std::printf("%s", qPrintable(parser.helpText()));
        return kExitDone;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                    qPrintable(QCoreApplication::applicationVersion()));
        return kExitDone;
    }
    CommandLine line{parser.value(port), std::nullopt, std::nullopt};
    // False when the option is given with something that is no port number.
    auto portOption = [&parser](const QCommandLineOption& option, std::optional<quint16>& into) {
        if (!parser.isSet(option)) return true;
        bool ok = false;
        const uint n = parser.value(option).toUInt(&ok);
        if (!ok || n > 65535) {
            std::fprintf(stderr, "corlan: --%s wants a port number 0..65535, not \"%s\"\n",
                         qPrintable(option.names().constFirst()), qPrintable(parser.value(option)));
            return false;
        }
        into = static_cast<quint16>(n);
        return true;
    };
    if (!portOption(rigctlPort, line.rigctlPort) || !portOption(webPort, line.webPort)) return kExitUsage;
    return line;
}

namespace {
// Everything that lives from the end of the settings' start-up to the end of the run.
struct Program {
    Program(QApplication& app, ProgramStores& stores, OperatorDialogs& dialogs, QSettingsStore& store,
            const Clock& clock, const CommandLine& options, QStringList loadNotices, TerminationSignals& termination)
        : radio(stores.ForRadio(), port, clock, stores.start),
          mainTimer(radio, clock, stores.arming),
          shutdown(radio.Link()),
          window(SharedOf(stores, mainTimer.Utc()), radio, mainTimer, dialogs, &clock),
          network(window.Shared(), window.Menus()),
          web(window.Shared(), window.Menus(), window.Station(), window.FreqList()) {
        radio.EnableMainTimer = [this] { mainTimer.Enable(); };
        shutdown.StopActivity = [this] {
            window.StorePosition();
            // The other windows give their positions back as they close, before the save; the
            // band scope and the scanner put the receiver back as theirs end.
            window.StopForExit();
            // No heartbeat (a schedule entry, a poll) after the off commands.
            mainTimer.Disable();
        };
        shutdown.SaveSettings = [this, &stores, &store] {
            saveErrors.clear();
            if (!SaveSettings(stores.Save(radio.States()), store, &saveErrors)) {
                if (saveErrors.isEmpty()) saveErrors << QStringLiteral("Could not write ") + store.FileName();
                for (const QString& e : saveErrors) std::fprintf(stderr, "corlan: %s\n", qPrintable(e));
            }
        };
        // Closing the window, "Exit" and the termination signals all end here, once. Any
        // question still open is closed unanswered: the program is ending under it.
        auto endProgram = [this, &app, &dialogs](bool fromSignal) {
            if (!shutdown.Started()) unattended = fromSignal;
            // The last message about a failed save is open: a second request ends without it.
            if (tellingSaveErrors) {
                app.quit();
                return;
            }
            dialogs.CloseAll();
            // No client tunes the receiver while it is being put to rest.
            network.Server().Stop();
            web.Server().Stop();
            // A session that is ending has nobody left to read a message: stderr has it then.
            auto done = [this, &app, &dialogs, fromSignal] {
                if (saveErrors.isEmpty() || fromSignal) {
                    app.quit();
                    return;
                }
                tellingSaveErrors = true;
                dialogs.Ask(&window, saveErrors.join(u'\n'), DefaultDialogTitle(), OperatorDialogs::Buttons::Ok,
                            [&app](OperatorDialogs::Answer) { app.quit(); });
            };
            // A second request while the frequency-file question is open ends without its answer.
            if (!shutdown.Run(done)) shutdown.QuestionClosed();
        };
        shutdown.AskSaveOnExit = [this](std::function<void()> then) {
            window.AskSaveOnExit(std::move(then), unattended);
        };
        shutdown.SaveWhileDraining = [this](std::function<void()> then) { window.SaveListAtExit(std::move(then)); };
        window.onExit = [endProgram] { endProgram(false); };
        QObject::connect(&termination, &TerminationSignals::terminationRequested, &app,
                         [endProgram](int) { endProgram(true); });
        window.showWhenLoaded = true;
        // What the load found damaged is told once, over the window the operator now sees.
        window.Load([this, &dialogs, loadNotices] {
            for (const QString& notice : loadNotices) dialogs.Tell(&window, notice, DefaultDialogTitle());
        });
        StartNetworkControl(options);
        StartWebPage(options);
    }
    // A second start asks for the program: its front window (the panel, or the Mini standing
    // for it) comes forward, restored when minimised. False while there is none to show yet.
    bool ShowFront() {
        if (radio.Link().ClosingDown()) return false;
        QWidget* front = window.AuxButtons().MiniStandsIn()
                             ? window.Windows().Find(QString::fromLatin1(AuxWindowButtons::kMini))
                             : static_cast<QWidget*>(&window);
        if (!front || (!front->isVisible() && !front->isMinimized())) return false;
        if (front->isMinimized())
            front->showNormal();
        else
            front->show();
        front->raise();
        front->activateWindow();
        return true;
    }
    void StartWebPage(const CommandLine& options) {
        WebServer& server = web.Server();
        const bool ok = options.webPort ? web.StartForThisRun(*options.webPort) : web.StartFromSettings();
        if (!ok) {
            std::fprintf(stderr, "corlan: the web page is off: %s\n", qPrintable(server.ErrorText()));
            return;
        }
        if (!options.webPort) return;
        std::printf("web port %u\n", static_cast<unsigned>(server.Port()));
        std::fflush(stdout);
    }
    void StartNetworkControl(const CommandLine& options) {
        RigctlServer& server = network.Server();
        const bool ok = options.rigctlPort ? network.StartForThisRun(*options.rigctlPort) : network.StartFromSettings();
        if (!ok) {
            std::fprintf(stderr, "corlan: network control is off: %s\n", qPrintable(server.ErrorText()));
            return;
        }
        if (!options.rigctlPort) return;
        // Scripts and tests read the port chosen.
        std::printf("rigctl port %u\n", static_cast<unsigned>(server.Port()));
        std::fflush(stdout);
    }
    QtSerialPort port;
    Radio radio;
    MainTimer mainTimer;
    Shutdown shutdown;
    Corlan window;
    NetworkControl network;
    WebAccess web;
    QStringList saveErrors;
    bool tellingSaveErrors = false;
    bool unattended = false;  // ending on a termination signal: nobody answers a question
};
}  // namespace

int RunCorlan(QApplication& app, const CommandLine& options) {
    // The program ends through its orderly end only: not when the first-run dialog closes
    // before the front panel is shown, nor when the last of its windows is closed.
    QApplication::setQuitOnLastWindowClosed(false);
    QtOperatorDialogs dialogs;
    std::unique_ptr<Program> program;
    // A termination signal ends in order from the first question on (the lock, the first run's
    // port): before the settings are read that is the question's Cancel, with nothing written
    // and the lock given back; afterwards the program's own end takes it.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &app, [&](int) {
        if (program) return;
        dialogs.CloseAll();
        app.exit(0);
    });

    InstanceLock lock;
    const QString settingsFolder = InstanceLock::SettingsFolder();
    // What follows the lock: straight away, or once the operator lets this copy take it over.
    std::function<void()> begin;
    bool startNow = true;
    switch (lock.Take(settingsFolder)) {
    case InstanceLock::Result::Acquired: break;
    case InstanceLock::Result::HeldElsewhere:
        startNow = false;
        dialogs.Ask(nullptr, lock.HeldElsewhereQuestion(), QStringLiteral("Error Loading"),
                    OperatorDialogs::Buttons::YesNo, [&](OperatorDialogs::Answer answer) {
                        if (answer == OperatorDialogs::Answer::Yes && lock.TakeOver() == InstanceLock::Result::Acquired)
                            begin();
                        else
                            app.exit(1);
                    });
        break;
    case InstanceLock::Result::AlreadyRunning:
        // The running copy comes forward; only when it cannot be asked is this copy's refusal shown.
        if (InstanceDoorbell::Ring(settingsFolder)) return 0;
        dialogs.Ask(nullptr, QStringLiteral("Program Already Running!"), QStringLiteral("Error Loading"),
                    OperatorDialogs::Buttons::Ok, [&app](OperatorDialogs::Answer) { app.exit(1); });
        return app.exec();
    case InstanceLock::Result::FolderNotWritable:
        std::fprintf(stderr, "corlan: %s\n", qPrintable(InstanceLock::FolderNotWritableMessage(settingsFolder)));
        dialogs.Ask(nullptr, InstanceLock::FolderNotWritableMessage(settingsFolder), QStringLiteral("Error Loading"),
                    OperatorDialogs::Buttons::Ok, [&app](OperatorDialogs::Answer) { app.exit(1); });
        return app.exec();
    }

    ProgramStores stores;
    stores.portOverride = options.port;
    stores.programFolder = PrepareProgramFolder();
    // A save killed half-way left its temporary file beside the data file it was replacing.
    RemoveLeftoverSaveFiles(stores.programFolder, {QStringLiteral("Buttons.Dat"), QStringLiteral("Schedule.Dat")});
    SystemClock clock;
    QSettingsStore store;
    const ScreenTwips screen = PrimaryScreenTwips();

    // The settings start once the event loop runs; a first run asks for the port first.
    auto start = [&](std::optional<ConfigScrn::PortChoice> choice) {
        const std::optional<int> chosenPort = choice ? std::optional<int>(choice->port) : std::nullopt;
        QStringList notices;
        if (!StartSettings(
                stores.Load(), store, screen, clock, [chosenPort] { return chosenPort; }, &notices)) {
            app.exit(0);
            return;
        }
        // A device picked by name stands behind the chosen port from now on.
        if (choice && !choice->device.isEmpty() && choice->port >= 1 && choice->port <= 4)
            stores.cfg.PortDevice[choice->port - 1] = choice->device;
        program = std::make_unique<Program>(app, stores, dialogs, store, clock, options, notices, termination);
    };
    InstanceDoorbell doorbell;
    begin = [&] {
        // Without the bell a second start still refuses to run; it only cannot bring this one forward.
        if (!doorbell.Listen(settingsFolder, [&program] { return program && program->ShowFront(); }))
            std::fprintf(stderr, "corlan: a second start cannot bring this one forward\n");
        QTimer::singleShot(0, &app, [&] {
            // A run given its device with --port has its answer: Com 1 is kept for later runs,
            // whose "Select Port" menu changes it.
            if (!NeedsDefaultSettings(store))
                start(std::nullopt);
            else if (!stores.portOverride.isEmpty())
                start(ConfigScrn::PortChoice{1, QString()});
            else
                ConfigScrn::Open(dialogs, stores.portOverride, start);
        });
    };
    if (startNow) begin();
    const int code = app.exec();
    program.reset();
    return code;
}
