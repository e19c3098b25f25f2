#pragma once
// The web page of a run: switched by the "WebServer" setting, by the "Web Page" item of
// "Options" (whose text shows the page's address, with its access code when one is needed) or,
// for one run, from the command line. Pages act through WebControl, so the window follows them.

#include "platform/web_server.h"
#include "ui/services.h"
#include "ui/web/server_switch.h"
#include "web/web_control.h"
#include "web/web_state_feed.h"

#include <QObject>
#include <QString>

class CorlanMenus;
class QAction;
class StationHere;

class WebAccess : public QObject {
    Q_OBJECT
public:
    // Its item goes into the main window's "Options" menu; the page names the station the
    // line under the frequency display names.
    WebAccess(const Services& services, CorlanMenus& menus, const StationHere& station);

    // Starts the server when the settings ask for it; false when it was asked and could not.
    bool StartFromSettings();
    // The command line's port: on for this run on that port, whatever the setting says.
    bool StartForThisRun(quint16 port);
    // The menu item: switches the setting and the server.
    void Toggle();

    WebServer& Server() { return server_; }
    QAction* Item() const { return item_; }
    static QString ItemText(const QString& status) { return QStringLiteral("Web Page (%1)").arg(status); }

private:
    // Beside "Network Control", the other way in from outside.
    static QAction* AddItem(CorlanMenus& menus);
    bool Listen(quint16 port);

    Services services_;
    WebControl control_;
    WebStateFeed feed_;
    WebServer server_;
    QAction* item_;
    ServerSwitch switch_;
};
