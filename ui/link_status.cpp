#include "ui/link_status.h"

#include "core/radio.h"
#include "ui/corlan.h"
#include "ui/display_panel.h"

#include <QLabel>

LinkStatus::LinkStatus(Corlan& window) : QObject(&window), window_(window) {
    QLabel* band = window.Display().BandLabel();
    // A label of its own: the band label is rewritten on every retune, this one stays put.
    label_ = new QLabel(kNotConnected, band->parentWidget());
    label_->setObjectName(QStringLiteral("LinkLabel"));
    label_->setGeometry(band->geometry());
    label_->setAlignment(band->alignment());
    label_->setFont(band->font());
    label_->setAutoFillBackground(true);
    label_->hide();
    connect(&window.Receiver().Notifier(), &RadioNotifier::linkChanged, this, [this](bool) { Update(); });
    connect(&window.Receiver().Notifier(), &RadioNotifier::receiverSilentChanged, this, [this](bool) { Update(); });
    connect(&window, &Corlan::loaded, this, [this] {
        loaded_ = true;
        Update();
    });
}

bool LinkStatus::Showing() const { return !label_->isHidden(); }

QString LinkStatus::Text(const RadioLink& link, bool closingDown) {
    // The orderly end closes the link itself; that is no news for the operator.
    if (closingDown) return {};
    if (!link.LinkUp()) return kNotConnected;
    return link.ReceiverSilent() ? kNoReply : QString();
}

void LinkStatus::Update() {
    const QString text = loaded_ ? Text(window_.Receiver().Link(), window_.Ctx().flags.ClosingDown) : QString();
    const bool down = !text.isEmpty();
    label_->setText(text);
    if (down) {
        // In the display's own colours, which the operator may have changed since the start.
        QLabel* band = window_.Display().BandLabel();
        label_->setPalette(band->palette());
        label_->raise();
    }
    label_->setVisible(down);
}
