/*
 * Joins a rig-control server to its menu item: starts and clicks go in through switch_, and the
 * server's status signal comes back through it to refresh the item.
 */
#include "ui/web/network_control.h"

#include "ui/main/corlan_menus.h"

NetworkControl::NetworkControl(const Services& services, CorlanMenus& menus)
    : QObject(services.MainWindow()),
      services_(services),
      rig_(services.Receiver()),
      server_(rig_, this),
      switch_(ServerSwitch::Adapt(
                  server_, [this](quint16 port) { return server_.Start(services_.Settings().RigctlAddress, port); }),
              services.Settings().RigctlServer, services.Settings().RigctlPort, menus.NetworkControlItem(), &ItemText,
              services.Dialogs(), services.MainWindow(), QStringLiteral("Network Control")) {
    menus.onNetworkControl = [this] { Toggle(); };
    connect(&server_, &RigctlServer::StatusChanged, this, [this] { switch_.ShowStatus(); });
    switch_.ShowStatus();
}

bool NetworkControl::StartFromSettings() { return switch_.StartFromSettings(); }

// Goes past Toggle, so the stored setting and port stay as they were.
bool NetworkControl::StartForThisRun(quint16 port) { return switch_.Start(port); }

void NetworkControl::Toggle() { switch_.Toggle(); }
