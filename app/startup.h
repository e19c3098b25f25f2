#pragma once
// Start-up in its order, the wiring of the parts, and the one orderly end.

#include <QString>
#include <QtGlobal>
#include <QStringList>
#include <optional>
#include <variant>

class QApplication;

struct CommandLine {
    QString port;  // a serial device for this run only
    // The network control server on for this run on this port (0: a free one, printed).
    std::optional<quint16> rigctlPort;
    // The web page on for this run on this port (0: a free one, printed).
    std::optional<quint16> webPort;
};

// The options of this run, or the exit code when the run ends here: 0 after help or the version
// was printed, 2 after wrong arguments (the usage is printed).
using CommandLineResult = std::variant<CommandLine, int>;
CommandLineResult ParseCommandLine(const QStringList& args);
// True when an argument asks only for help or the version: those need no window system.
bool AsksForHelpOrVersion(int argc, char** argv);
int RunCorlan(QApplication& app, const CommandLine& options);
