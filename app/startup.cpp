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

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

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

int RunCorlan(QApplication& app, const CommandLine& options) {
    QtOperatorDialogs dialogs;

    InstanceLock lock;
    if (!lock.Acquire()) {
        dialogs.Message(nullptr, QStringLiteral("Program Already Running!"), QStringLiteral("Error Loading"),
                        OperatorDialogs::Buttons::Ok);
        return 1;
    }

    Context ctx;
    ctx.PortOverride = options.port;
    ctx.ProgramFolder = PrepareProgramFolder();
    SystemClock clock;
    QSettingsStore store;
    const ScreenTwips screen = PrimaryScreenTwips();

    if (!StartSettings(ctx, store, screen, clock, [&] { return ConfigScrn::Ask(dialogs); })) return 0;

    QtSerialPort port;
    Radio radio(ctx, port, clock);
    MainTimer mainTimer(radio, clock);
    radio.EnableMainTimer = [&] { mainTimer.Enable(); };
    Shutdown shutdown(radio, port);

    Corlan window(ctx, radio, mainTimer, dialogs, &clock);

    shutdown.SaveSettings = [&] {
        window.StorePosition();
        if (!SaveSettings(ctx, store))
            std::fprintf(stderr, "corlan: the settings could not all be saved (%s)\n", qPrintable(store.FileName()));
    };
    // Closing the window, "Exit" and the termination signals all end here, once.
    auto endProgram = [&] { shutdown.Run([&] { app.quit(); }); };
    window.onExit = endProgram;

    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &app, [&](int) { endProgram(); });

    window.show();
    window.Load();
    return app.exec();
}
