/*
 * Wires a web server to the radio's control object, a state feed and a menu item. Starts from the
 * settings, the command line or the menu all pass through switch_ and end in Listen, which reads
 * the address, sound device and access code from the settings each time. Changes of station or
 * list travel the other way, by signal to the pages.
 */
#include "ui/web/web_access.h"

#include "core/radio.h"
#include "platform/listen_address.h"
#include "ui/frequency_list/frequency_list_panel.h"
#include "ui/main/corlan_menus.h"
#include "ui/main/station_here.h"
#include "web/access_code.h"

#include <QAction>
#include <QHostAddress>
#include <QMenu>

WebAccess::WebAccess(const Services& services, CorlanMenus& menus, const StationHere& station, FrequencyListPanel& list)
    : QObject(services.MainWindow()),
      services_(services),
      control_(services.Receiver(), services.Bands(), services.FreqList(), services.Buttons(), services.Timers()),
      feed_(control_, services.Receiver().Notifier()),
      server_(control_, feed_, this),
      item_(AddItem(menus)),
      switch_(ServerSwitch::Adapt(server_, [this](quint16 port) { return Listen(port); }),
              services.Settings().WebServer, services.Settings().WebPort, item_, &ItemText, services.Dialogs(),
              services.MainWindow(), QStringLiteral("Web Page")) {
    // The signal is triggered, not toggled: ShowStatus calls setChecked, which does not emit
    // triggered, so showing the status cannot switch the server again.
    connect(item_, &QAction::triggered, this, [this] { Toggle(); });
    connect(&server_, &WebServer::StatusChanged, this, [this] { switch_.ShowStatus(); });
    server_.Audio().SetDeviceId(services_.Settings().WaveInputDevice.toUtf8());
    // The line under the frequency display already follows every retune, filter, list and clock
    // change: the page says what the panel says.
    control_.stationAt = [&station](double) { return station.Text(); };
    connect(&station, &StationHere::shown, &feed_, &WebStateFeed::Changed);
    control_.tuneToEntry = [&list](int entry) { list.TuneToMemory(entry); };
    connect(&list, &FrequencyListPanel::listChanged, &server_, &WebServer::SendListsToAll);
    switch_.ShowStatus();
}

QAction* WebAccess::AddItem(CorlanMenus& menus) {
    QMenu* options = menus.OptionsMenu();
    const QList<QAction*> items = options->actions();
    const qsizetype network = items.indexOf(menus.NetworkControlItem());
    auto* item = new QAction(options);
    // The item goes before the one that follows the network item: with that at index 3 of 6,
    // before items[4]. If it is last or absent (-1), the null position makes insertAction append.
    options->insertAction(network >= 0 && network + 1 < items.size() ? items[network + 1] : nullptr, item);
    item->setCheckable(true);
    return item;
}

bool WebAccess::StartFromSettings() { return switch_.StartFromSettings(); }

bool WebAccess::StartForThisRun(quint16 port) { return switch_.Start(port); }

void WebAccess::Toggle() { switch_.Toggle(); }

bool WebAccess::Listen(quint16 port) {
    auto& cfg = services_.Settings();
    // A page reachable from other machines asks for a code; it is made once and kept, so a
    // listener's bookmark keeps working from run to run.
    const std::optional<QHostAddress> host = ListenAddress(cfg.WebAddress);
    // An address that does not parse, or a loopback one, leaves the stored code untouched.
    if (host && !host->isLoopback() && !IsAccessCode(cfg.WebAccessCode)) cfg.WebAccessCode = NewAccessCode();
    server_.Audio().SetDeviceId(cfg.WaveInputDevice.toUtf8());
    return server_.Start(cfg.WebAddress, port, cfg.WebAccessCode);
}
