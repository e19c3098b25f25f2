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
    // The panel's repaints are small and frequent (a turning knob, the digits): sent to the X
    // server as plain image requests they cost less than through shared memory, where each paint
    // first waits for the server to have read the last one, a round trip a frame. A setting of
    // the operator's own wins.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication app(argc, argv);
    NameTheProgram();
    const CommandLineResult result = ParseCommandLine(QApplication::arguments());
    if (const int* exitCode = std::get_if<int>(&result)) return *exitCode;
    return RunCorlan(app, std::get<CommandLine>(result));
}
