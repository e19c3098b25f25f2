#pragma once
// The network rig-control server of a run: switched by the "RigctlServer" setting, by the
// "Network Control" item of "Options" (whose text shows the server's status) or, for one run,
// from the command line. Clients act through RadioRigControl, so the window follows them.

#include "platform/rigctl_server.h"
#include "remote/radio_rig_control.h"
#include "ui/services.h"
#include "ui/web/server_switch.h"

#include <QObject>
#include <QString>

class CorlanMenus;

class NetworkControl : public QObject {
    Q_OBJECT
public:
    // The menu item is the one the main window's menus keep for it.
    NetworkControl(const Services& services, CorlanMenus& menus);

    // Starts the server when the settings ask for it; false when it was asked and could not.
    bool StartFromSettings();
    // The command line's port: on for this run on that port, whatever the setting says. False,
    // with the reason in Server().ErrorText(), when it cannot listen.
    bool StartForThisRun(quint16 port);
    // The menu item: switches the setting and the server.
    void Toggle();

    RigctlServer& Server() { return server_; }
    static QString ItemText(const QString& status) { return QStringLiteral("Network Control (%1)").arg(status); }

private:
    Services services_;
    RadioRigControl rig_;
    RigctlServer server_;
    ServerSwitch switch_;
};
