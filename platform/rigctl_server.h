#pragma once
// Serves the network rig-control protocol to local programs (loggers, decoders, trackers) on
// the GUI thread with Qt's asynchronous sockets: no threads, no blocking reads.

#include "remote/rig_control.h"
#include "remote/rigctl_protocol.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <map>
#include <memory>

class QTcpServer;
class QTcpSocket;

// A client silent for idleMs may lose its place to one that waits; a newcomer waits up to
// waitMs for a place before it is told that none is free.
struct RigctlServerLimits {
    int idleMs = 30000;
    int waitMs = 2000;
};

class RigctlServer : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 kDefaultPort = 4532;
    static inline const QString kDefaultAddress = QStringLiteral("127.0.0.1");
    static constexpr int kMaxClients = 8;
    // Connections that may wait for a place while all are taken; more are told at once.
    static constexpr int kMaxWaiting = kMaxClients;

    using Limits = RigctlServerLimits;
    // `clockMs` counts milliseconds for the silence (a steady clock when not given).
    explicit RigctlServer(RigControl& rig, QObject* parent = nullptr, Limits limits = {},
                          std::function<qint64()> clockMs = {});
    ~RigctlServer() override;

    // Port 0 picks a free port; Port() then tells which. False, with ErrorText(), when the
    // address is not one or cannot be listened on; the server is then off.
    bool Start(const QString& address = kDefaultAddress, quint16 port = kDefaultPort);
    void Stop();  // every client is dropped

    bool IsListening() const;
    quint16 Port() const;
    // "off", "listening on 127.0.0.1:4532", "listening on 127.0.0.1:4532, 2 clients"; with
    // ", 1 waiting" while newcomers wait for a place.
    QString StatusText() const;
    QString ErrorText() const { return error_; }
    // What the operator should be told once when the server is reachable from other machines;
    // empty while it listens on loopback only (or not at all).
    QString ExposureWarning() const;
    static bool IsLoopbackOnly(const QHostAddress& address);

signals:
    void StatusChanged(const QString& status);

private:
    struct Client {
        std::unique_ptr<RigctlSession> session;
        qint64 lastHeardMs = 0;
    };

    int ClientCount() const { return static_cast<int>(clients_.size()); }
    void OnNewConnection();
    // Gives free places to the waiting connections in their order, making room by closing the
    // longest-silent client when it has been silent past the limit.
    void AdmitWaiting();
    void Admit(QTcpSocket* socket);
    bool CloseOneIdle();
    void WaitExpired(QTcpSocket* socket);
    // sendNow: the replies leave before this returns rather than on Qt's next look at the socket.
    void Serve(QTcpSocket* socket, bool sendNow);
    void OnDisconnected(QTcpSocket* socket);
    void Dismiss(QTcpSocket* socket, const QByteArray& lastWords);
    void ReportStatus();

    RigControl& rig_;
    QTcpServer* server_;
    Limits limits_;
    QElapsedTimer steady_;
    std::function<qint64()> clockMs_;
    QHostAddress address_;
    std::map<QTcpSocket*, Client> clients_;
    std::deque<QTcpSocket*> waiting_;
    QString error_;
    QString lastStatus_;
};
