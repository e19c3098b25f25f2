/*
 * Ties a rigctl server to a checkable menu item and to the saved settings. Toggle,
 * StartFromSettings and StartForThisRun all go through Start, which refreshes the item, and the
 * server's StatusChanged signal refreshes it as well.
 */
#include "ui/network_control.h"

#include "ui/corlan.h"
#include "ui/corlan_menus.h"
#include "ui/tuning_wiring.h"

#include <QAction>

namespace {
const QString kTitle = QStringLiteral("Network Control");
}

NetworkControl::NetworkControl(Corlan& window)
    : QObject(&window), window_(window), rig_(window.Receiver(), &window.Wiring().Vfo()), server_(rig_, this) {
    window_.Menus().onNetworkControl = [this] { Toggle(); };
    connect(&server_, &RigctlServer::StatusChanged, this, [this] { ShowStatus(); });
    ShowStatus();
}

bool NetworkControl::StartFromSettings() {
    // A disabled server counts as success, so false means only that a wanted start failed.
    return !window_.Ctx().cfg.RigctlServer || Start(static_cast<quint16>(window_.Ctx().cfg.RigctlPort));
}

bool NetworkControl::StartForThisRun(quint16 port) { return Start(port); }

void NetworkControl::Toggle() {
    auto& cfg = window_.Ctx().cfg;
    if (server_.IsListening()) {
        cfg.RigctlServer = false;
        server_.Stop();
    } else {
        // Set before the attempt and kept if it fails, so StartFromSettings will try again.
        cfg.RigctlServer = true;
        // The port stays chosen; the operator is told why it could not be used.
        if (!Start(static_cast<quint16>(cfg.RigctlPort))) window_.Dialogs().Tell(&window_, server_.ErrorText(), kTitle);
    }
    ShowStatus();
}

bool NetworkControl::Start(quint16 port) {
    const bool ok = server_.Start(window_.Ctx().cfg.RigctlAddress, port);
    ShowStatus();
    const QString warning = server_.ExposureWarning();
    // Shown once in this object's lifetime, and only after a successful start, so repeated
    // toggling does not repeat it.
    if (ok && !warning.isEmpty() && !warned_) {
        warned_ = true;
        window_.Dialogs().Tell(&window_, warning, kTitle);
    }
    return ok;
}

void NetworkControl::ShowStatus() {
    QAction* item = window_.Menus().NetworkControlItem();
    item->setText(ItemText(server_.StatusText()));
    item->setChecked(server_.IsListening());
}
