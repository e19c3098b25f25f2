#include "ui/web/web_access.h"

#include "core/radio.h"
#include "platform/listen_address.h"
#include "platform/operator_dialogs.h"
#include "ui/frequency_list/frequency_list_panel.h"
#include "ui/main/corlan_menus.h"
#include "ui/main/station_here.h"
#include "web/access_code.h"

#include <QAction>
#include <QHostAddress>
#include <QMenu>

namespace {
const QString kTitle = QStringLiteral("Web Page");
}

WebAccess::WebAccess(const Services& services, CorlanMenus& menus, const StationHere& station, FrequencyListPanel& list)
    : QObject(services.MainWindow()),
      services_(services),
      control_(services.Receiver()),
      feed_(control_, services.Receiver().Notifier()),
      server_(control_, feed_, this) {
    // Beside "Network Control", the other way in from outside.
    QMenu* options = menus.OptionsMenu();
    const QList<QAction*> items = options->actions();
    const qsizetype network = items.indexOf(menus.NetworkControlItem());
    item_ = new QAction(ItemText(server_.StatusText()), options);
    options->insertAction(network >= 0 && network + 1 < items.size() ? items[network + 1] : nullptr, item_);
    item_->setCheckable(true);
    connect(item_, &QAction::triggered, this, [this] { Toggle(); });
    connect(&server_, &WebServer::StatusChanged, this, [this] { ShowStatus(); });
    server_.Audio().SetDeviceId(services_.Ctx().cfg.WaveInputDevice.toUtf8());
    // The line under the frequency display already follows every retune, filter, list and clock
    // change: the page says what the panel says.
    control_.stationAt = [&station](double) { return station.Text(); };
    connect(&station, &StationHere::shown, &feed_, &WebStateFeed::Changed);
    control_.tuneToEntry = [&list](int entry) { list.TuneToMemory(entry); };
    connect(&list, &FrequencyListPanel::listChanged, &server_, &WebServer::SendListsToAll);
    ShowStatus();
}

bool WebAccess::StartFromSettings() {
    return !services_.Ctx().cfg.WebServer || Start(static_cast<quint16>(services_.Ctx().cfg.WebPort));
}

bool WebAccess::StartForThisRun(quint16 port) { return Start(port); }

void WebAccess::Toggle() {
    auto& cfg = services_.Ctx().cfg;
    if (server_.IsListening()) {
        cfg.WebServer = false;
        server_.Stop();
    } else {
        cfg.WebServer = true;
        if (!Start(static_cast<quint16>(cfg.WebPort)))
            services_.Dialogs().Tell(services_.MainWindow(), server_.ErrorText(), kTitle);
    }
    ShowStatus();
}

bool WebAccess::Start(quint16 port) {
    auto& cfg = services_.Ctx().cfg;
    // A page reachable from other machines asks for a code; it is made once and kept, so a
    // listener's bookmark keeps working from run to run.
    const std::optional<QHostAddress> host = ListenAddress(cfg.WebAddress);
    if (host && !host->isLoopback() && !IsAccessCode(cfg.WebAccessCode)) cfg.WebAccessCode = NewAccessCode();
    server_.Audio().SetDeviceId(cfg.WaveInputDevice.toUtf8());
    const bool ok = server_.Start(cfg.WebAddress, port, cfg.WebAccessCode);
    ShowStatus();
    const QString warning = server_.ExposureWarning();
    if (ok && !warning.isEmpty() && !warned_) {
        warned_ = true;
        services_.Dialogs().Tell(services_.MainWindow(), warning, kTitle);
    }
    return ok;
}

void WebAccess::ShowStatus() {
    item_->setText(ItemText(server_.StatusText()));
    item_->setChecked(server_.IsListening());
}
