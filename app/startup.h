#pragma once
// Start-up in its order, the wiring of the parts, and the one orderly end.

#include <QString>
#include <QtGlobal>
#include <QStringList>
#include <optional>

class QApplication;

struct CommandLine {
    QString port;  // a serial device for this run only
    // The network control server on for this run on this port (0: a free one, printed).
    std::optional<quint16> rigctlPort;
    // The web page on for this run on this port (0: a free one, printed).
    std::optional<quint16> webPort;
};

// Nothing when the arguments are wrong or help was asked for (usage is printed).
std::optional<CommandLine> ParseCommandLine(const QStringList& args);
int RunCorlan(QApplication& app, const CommandLine& options);
