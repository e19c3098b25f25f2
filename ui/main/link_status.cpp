#include "ui/main/link_status.h"

#include "core/radio.h"

#include <QLabel>

LinkStatus::LinkStatus(const Services& services, QLabel* bandLabel)
    : QObject(services.MainWindow()), services_(services), band_(bandLabel) {
    QLabel* band = bandLabel;
    // A label of its own: the band label is rewritten on every retune, this one stays put.
    label_ = new QLabel(kNotConnected, band->parentWidget());
    label_->setObjectName(QStringLiteral("LinkLabel"));
    label_->setGeometry(band->geometry());
    label_->setAlignment(band->alignment());
    label_->setFont(band->font());
    label_->setAutoFillBackground(true);
    label_->hide();
    connect(&services.Receiver().Notifier(), &RadioNotifier::linkChanged, this, [this](bool) { Update(); });
    connect(&services.Receiver().Notifier(), &RadioNotifier::receiverSilentChanged, this, [this](bool) { Update(); });
}

void LinkStatus::Loaded() {
    loaded_ = true;
    Update();
}

bool LinkStatus::Showing() const { return !label_->isHidden(); }

QString LinkStatus::Text(const RadioLink& link, bool closingDown) {
    // The orderly end closes the link itself; that is no news for the operator.
    if (closingDown) return {};
    if (!link.LinkUp()) return kNotConnected;
    return link.ReceiverSilent() ? kNoReply : QString();
}

void LinkStatus::Update() {
    const QString text = loaded_ ? Text(services_.Receiver().Link(), services_.Ctx().flags.ClosingDown) : QString();
    const bool down = !text.isEmpty();
    label_->setText(text);
    if (down) {
        // In the display's own colours, which the operator may have changed since the start.
        label_->setPalette(band_->palette());
        label_->raise();
    }
    label_->setVisible(down);
}
