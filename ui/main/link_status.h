#pragma once
// Says plainly on the display when the receiver is not there: a banner across the display,
// the digits dimmed, the meter at rest and the squelch lamp unlit, from the end of the load (a
// device missing at start) or the moment the link goes or the receiver stops answering, until
// its first reply.

#include "core/radio_notifier.h"
#include "ui/services.h"

#include <QObject>
#include <QString>

class AudioPanel;
class DisplayPanel;
class QLabel;
class RadioLink;

class LinkStatus : public QObject {
    Q_OBJECT
public:
    static inline const QString kNotConnected = QStringLiteral("Receiver not connected");
    static inline const QString kNoReply = QStringLiteral("No reply from receiver");
    // What a window says of a presence ("" while the receiver answers).
    static QString Text(Presence presence);
    // The presence a window tells: the orderly end closes the link itself, which is no news.
    static Presence Shown(const RadioLink& link, bool closingDown);

    // The banner goes across the display, in its colours turned round.
    LinkStatus(const Services& services, DisplayPanel& display, AudioPanel& audio);
    // The load has opened the link: from now on a closed port is news.
    void Loaded();

    QLabel* Label() const { return label_; }

private:
    void Update();

    Services services_;
    DisplayPanel& display_;
    AudioPanel& audio_;
    QLabel* label_ = nullptr;
    // Until the load has opened the link, a closed port says nothing about the receiver.
    bool loaded_ = false;
};
