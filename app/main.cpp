// Corlan: the front panel of the RX-320 receiver.
#include "app/startup.h"

#include <QApplication>

namespace {
void NameTheProgram() {
    QCoreApplication::setOrganizationName(QStringLiteral("RX-320_Velmor"));
    QCoreApplication::setApplicationName(QStringLiteral("Corlan"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CORLAN_VERSION));
}
}  // namespace

int main(int argc, char** argv) {
    // Help and the version are answered before any window system is asked for, so that they
    // work over ssh, in a package check and on a machine without a display.
    if (AsksForHelpOrVersion(argc, argv)) {
        QCoreApplication core(argc, argv);
        NameTheProgram();
        const CommandLineResult result = ParseCommandLine(QCoreApplication::arguments());
        if (const int* exitCode = std::get_if<int>(&result)) return *exitCode;
    }
    QApplication app(argc, argv);
    NameTheProgram();
    const CommandLineResult result = ParseCommandLine(QApplication::arguments());
    if (const int* exitCode = std::get_if<int>(&result)) return *exitCode;
    return RunCorlan(app, std::get<CommandLine>(result));
}
