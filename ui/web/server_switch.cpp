/*
 * Keeps a stored setting, a menu item and a server in step, reaching the server through the
 * callbacks in server_. Both Toggle and StartFromSettings turn it on through Start, which also
 * shows the status and the exposure warning.
 */
#include "ui/web/server_switch.h"

#include "platform/operator_dialogs.h"

#include <QAction>
#include <utility>

ServerSwitch::ServerSwitch(Server server, bool& enabled, int32_t& port, QAction* item,
                           QString (*itemText)(const QString&), OperatorDialogs& dialogs, QWidget* window,
                           QString title)
    : server_(std::move(server)),
      enabled_(enabled),
      port_(port),
      item_(item),
      itemText_(itemText),
      dialogs_(dialogs),
      window_(window),
      title_(std::move(title)) {}

bool ServerSwitch::StartFromSettings() { return !enabled_ || Start(static_cast<quint16>(port_)); }

bool ServerSwitch::Start(quint16 port) {
    const bool ok = server_.start(port);
    ShowStatus();
    const QString warning = server_.exposureWarning();
    // A failed start leaves warned_ unset, so the warning is still due at the first start that
    // succeeds.
    if (ok && !warning.isEmpty() && !warned_) {
        warned_ = true;
        dialogs_.Tell(window_, warning, title_);
    }
    return ok;
}

void ServerSwitch::Toggle() {
    if (server_.isListening()) {
        enabled_ = false;
        server_.stop();
    } else {
        enabled_ = true;
        if (!Start(static_cast<quint16>(port_))) dialogs_.Tell(window_, server_.errorText(), title_);
    }
    ShowStatus();
}

void ServerSwitch::ShowStatus() {
    item_->setText(itemText_(server_.statusText()));
    // A click has already flipped the checkable item; this puts it back to unchecked after a
    // failed start.
    item_->setChecked(server_.isListening());
}
