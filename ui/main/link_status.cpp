#include "ui/main/link_status.h"

#include "core/radio.h"
#include "ui/main/audio_panel.h"
#include "ui/main/display_panel.h"
#include "ui/widgets/bgr_color.h"

#include <QLabel>

LinkStatus::LinkStatus(const Services& services, DisplayPanel& display, AudioPanel& audio)
    : QObject(services.MainWindow()), services_(services), display_(display), audio_(audio) {
    // A label of its own over the station and band lines, which every retune rewrites.
    label_ = new QLabel(kNotConnected, &display);
    label_->setObjectName(QStringLiteral("LinkLabel"));
    label_->setGeometry(DisplayPanel::BannerRect());
    label_->setAlignment(Qt::AlignCenter);
    QFont font = display.BandLabel()->font();
    font.setPointSize(12);
    font.setBold(true);
    label_->setFont(font);
    label_->setAutoFillBackground(true);
    label_->hide();
    connect(&services.Receiver().Notifier(), &RadioNotifier::presenceChanged, this, [this](Presence) { Update(); });
}

void LinkStatus::Loaded() {
    loaded_ = true;
    Update();
}

QString LinkStatus::Text(Presence presence) {
    switch (presence) {
    case Presence::Answering: return {};
    case Presence::Silent: return kNoReply;
    case Presence::Absent: return kNotConnected;
    }
    return {};
}

Presence LinkStatus::Shown(const RadioLink& link, bool closingDown) {
    return closingDown ? Presence::Answering : link.CurrentPresence();
}

void LinkStatus::Update() {
    const Presence shown =
        loaded_ ? Shown(services_.Receiver().Link(), services_.Receiver().Link().ClosingDown()) : Presence::Answering;
    const QString text = Text(shown);
    const bool down = !text.isEmpty();
    label_->setText(text);
    if (down) {
        // In the display's own colours turned round, which the operator may have changed since
        // the start: it reads as a banner, not as one more status line.
        SetWidgetBackColor(label_, display_.TextColor());
        SetWidgetTextColor(label_, display_.BackColor());
        label_->raise();
    }
    label_->setVisible(down);
    display_.ShowDimmed(down);
    audio_.ShowReceiverPresent(!down);
}
