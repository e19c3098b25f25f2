#pragma once
// Says plainly on the display when the receiver cannot be reached: over the band label, from
// the end of the load (a device missing at start) or the moment the link goes, until it is back.

#include <QObject>
#include <QString>

class Corlan;
class QLabel;

class LinkStatus : public QObject {
    Q_OBJECT
public:
    static inline const QString kNotConnected = QStringLiteral("Receiver not connected");

    explicit LinkStatus(Corlan& window);

    QLabel* Label() const { return label_; }
    bool Showing() const;

private:
    void Update();

    Corlan& window_;
    QLabel* label_ = nullptr;
    // Until the load has opened the link, a closed port says nothing about the receiver.
    bool loaded_ = false;
};
