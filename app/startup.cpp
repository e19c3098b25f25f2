#include "app/startup.h"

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
#include "settings/settings.h"
#include "ui/config_scrn.h"
#include "ui/corlan.h"
#include "ui/secondary_windows.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <cstdio>
#include <memory>

std::optional<CommandLine> ParseCommandLine(const QStringList& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Front panel of the RX-320 receiver."));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Use DEVICE as the serial port for this run, whatever port is chosen."),
                                  QStringLiteral("DEVICE"));
    parser.addOption(port);
    if (!parser.parse(args)) {
        std::fprintf(stderr, "%s\n%s", qPrintable(parser.errorText()), qPrintable(parser.helpText()));
        return std::nullopt;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::printf("%s", qPrintable(parser.helpText()));
        return std::nullopt;
    }
    return CommandLine{parser.value(port)};
}

namespace {
// Everything that lives from the end of the settings' start-up to the end of the run.
struct Program {
    Program(QApplication& app, Context& ctx, OperatorDialogs& dialogs, QSettingsStore& store, const Clock& clock)
        : radio(ctx, port, clock), mainTimer(radio, clock), shutdown(radio, port), window(ctx, radio, mainTimer, dialogs, &clock) {
        radio.EnableMainTimer = [this] { mainTimer.Enable(); };
        shutdown.SaveSettings = [this, &ctx, &store] {
            window.StorePosition();
            // The other windows give their positions back as they close, before the save.
            window.Windows().CloseAll();
            if (!SaveSettings(ctx, store))
                std::fprintf(stderr, "corlan: the settings could not all be saved (%s)\n", qPrintable(store.FileName()));
        };
        // Closing the window, "Exit" and the termination signals all end here, once. Any
        // question still open is closed unanswered: the program is ending under it.
        auto endProgram = [this, &app, &dialogs] {
            dialogs.CloseAll();
            // A second request while the frequency-file question is open ends without its answer.
            if (!shutdown.Run([&app] { app.quit(); })) shutdown.QuestionClosed();
        };
        shutdown.AskSaveOnExit = [this](std::function<void()> then) { window.AskSaveOnExit(std::move(then)); };
        window.onExit = endProgram;
        QObject::connect(&termination, &TerminationSignals::terminationRequested, &app, [endProgram](int) { endProgram(); });
        window.showWhenLoaded = true;
        window.Load();
    }
    QtSerialPort port;
    Radio radio;
    MainTimer mainTimer;
    Shutdown shutdown;
    Corlan window;
    TerminationSignals termination;
};
}  // namespace

int RunCorlan(QApplication& app, const CommandLine& options) {
    // The program ends through its orderly end only: not when the first-run dialog closes
    // before the front panel is shown, nor when the last of its windows is closed.
    QApplication::setQuitOnLastWindowClosed(false);
    QtOperatorDialogs dialogs;

    InstanceLock lock;
    if (!lock.Acquire()) {
        dialogs.Ask(nullptr, QStringLiteral("Program Already Running!"), QStringLiteral("Error Loading"),
                    OperatorDialogs::Buttons::Ok, [&app](OperatorDialogs::Answer) { app.exit(1); });
        return app.exec();
    }

    Context ctx;
    ctx.PortOverride = options.port;
    ctx.ProgramFolder = PrepareProgramFolder();
    SystemClock clock;
    QSettingsStore store;
    const ScreenTwips screen = PrimaryScreenTwips();
    std::unique_ptr<Program> program;

    // The settings start once the event loop runs; a first run asks for the port first.
    auto start = [&](std::optional<ConfigScrn::PortChoice> choice) {
        const std::optional<int> chosenPort = choice ? std::optional<int>(choice->port) : std::nullopt;
        if (!StartSettings(ctx, store, screen, clock, [chosenPort] { return chosenPort; })) {
            app.exit(0);
            return;
        }
        // A device picked by name stands behind the chosen port from now on.
        if (choice && !choice->device.isEmpty() && choice->port >= 1 && choice->port <= 4)
            ctx.cfg.PortDevice[choice->port - 1] = choice->device;
        program = std::make_unique<Program>(app, ctx, dialogs, store, clock);
    };
    QTimer::singleShot(0, &app, [&] {
        if (NeedsDefaultSettings(store))
            ConfigScrn::Open(dialogs, ctx.PortOverride, start);
        else
            start(std::nullopt);
    });
    const int code = app.exec();
    program.reset();
    return code;
}
