#pragma once
// Says plainly on the display when the receiver cannot be reached: over the band label, from
// the end of the load (a device missing at start) or the moment the link goes, until it is back;
// and, while the device is there, when the receiver answers nothing (switched off, wrong port,
// cable), until its first reply.

#include "ui/services.h"

#include <QObject>
#include <QString>

class QLabel;
class RadioLink;

class LinkStatus : public QObject {
    Q_OBJECT
public:
    static inline const QString kNotConnected = QStringLiteral("Receiver not connected");
    static inline const QString kNoReply = QStringLiteral("No reply from receiver");
    // What the status says now ("" when all is well), for any window that shows it.
    static QString Text(const RadioLink& link, bool closingDown);

    // Its label goes over the band label, in the display's colours.
    LinkStatus(const Services& services, QLabel* bandLabel);
    // The load has opened the link: from now on a closed port is news.
    void Loaded();

    QLabel* Label() const { return label_; }
    bool Showing() const;

private:
    void Update();

    Services services_;
    QLabel* band_;
    QLabel* label_ = nullptr;
    // Until the load has opened the link, a closed port says nothing about the receiver.
    bool loaded_ = false;
};
