/*
 * Runs the rig-control server and keeps its menu item in step with it. The settings, the command
 * line and the menu item all end in Start, which listens, refreshes the item and gives the
 * exposure warning at most once a run. Only Toggle writes the setting.
 */
#include "ui/web/network_control.h"

#include "platform/operator_dialogs.h"
#include "ui/main/corlan_menus.h"

#include <QAction>

namespace {
const QString kTitle = QStringLiteral("Network Control");
}

NetworkControl::NetworkControl(const Services& services, CorlanMenus& menus, VfoOffsets* vfo)
    : QObject(services.MainWindow()),
      services_(services),
      menus_(menus),
      rig_(services.Receiver(), vfo),
      server_(rig_, this) {
    menus_.onNetworkControl = [this] { Toggle(); };
    connect(&server_, &RigctlServer::StatusChanged, this, [this] { ShowStatus(); });
    ShowStatus();
}

// With the setting off nothing is started and the result is still true: false means a failed start
// only.
bool NetworkControl::StartFromSettings() {
    return !services_.Ctx().cfg.RigctlServer || Start(static_cast<quint16>(services_.Ctx().cfg.RigctlPort));
}

bool NetworkControl::StartForThisRun(quint16 port) { return Start(port); }

void NetworkControl::Toggle() {
    auto& cfg = services_.Ctx().cfg;
    // The server's real state decides, not the setting, so a click also stops a server started for
    // this run alone.
    if (server_.IsListening()) {
        cfg.RigctlServer = false;
        server_.Stop();
    } else {
        cfg.RigctlServer = true;
        // The port stays chosen; the operator is told why it could not be used.
        if (!Start(static_cast<quint16>(cfg.RigctlPort)))
            services_.Dialogs().Tell(services_.MainWindow(), server_.ErrorText(), kTitle);
    }
    ShowStatus();
}

bool NetworkControl::Start(quint16 port) {
    const bool ok = server_.Start(services_.Ctx().cfg.RigctlAddress, port);
    ShowStatus();
    const QString warning = server_.ExposureWarning();
    if (ok && !warning.isEmpty() && !warned_) {
        warned_ = true;
        services_.Dialogs().Tell(services_.MainWindow(), warning, kTitle);
    }
    return ok;
}

void NetworkControl::ShowStatus() {
    QAction* item = menus_.NetworkControlItem();
    item->setText(ItemText(server_.StatusText()));
    // Taken from the server, so a failed start leaves the item unticked.
    item->setChecked(server_.IsListening());
}
