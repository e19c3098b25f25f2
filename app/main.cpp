// Corlan: the front panel of the RX-320 receiver.
#include "app/startup.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("RX-320_Velmor"));
    QApplication::setApplicationName(QStringLiteral("Corlan"));
    const auto options = ParseCommandLine(QApplication::arguments());
    if (!options) return 2;
    return RunCorlan(app, *options);
}
