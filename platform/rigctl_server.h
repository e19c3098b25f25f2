#pragma once
// Serves the network rig-control protocol to local programs (loggers, decoders, trackers) on
// the GUI thread with Qt's asynchronous sockets: no threads, no blocking reads.

#include "remote/rig_control.h"
#include "remote/rigctl_protocol.h"

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <map>
#include <memory>

class QTcpServer;
class QTcpSocket;

class RigctlServer : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 kDefaultPort = 4532;
    static inline const QString kDefaultAddress = QStringLiteral("127.0.0.1");
    static constexpr int kMaxClients = 8;

    explicit RigctlServer(RigControl& rig, QObject* parent = nullptr);
    ~RigctlServer() override;

    // Port 0 picks a free port; Port() then tells which. False, with ErrorText(), when the
    // address is not one or cannot be listened on; the server is then off.
    bool Start(const QString& address = kDefaultAddress, quint16 port = kDefaultPort);
    void Stop();  // every client is dropped

    bool IsListening() const;
    quint16 Port() const;
    int ClientCount() const { return static_cast<int>(clients_.size()); }
    // "off", "listening on 127.0.0.1:4532", "listening on 127.0.0.1:4532, 2 clients".
    QString StatusText() const;
    QString ErrorText() const { return error_; }
    // What the operator should be told once when the server is reachable from other machines;
    // empty while it listens on loopback only (or not at all).
    QString ExposureWarning() const;
    static bool IsLoopbackOnly(const QHostAddress& address);

signals:
    void StatusChanged(const QString& status);

private:
    void OnNewConnection();
    void Serve(QTcpSocket* socket);
    void OnDisconnected(QTcpSocket* socket);
    void Dismiss(QTcpSocket* socket, const QByteArray& lastWords);
    void ReportStatus();

    RigControl& rig_;
    QTcpServer* server_;
    QHostAddress address_;
    std::map<QTcpSocket*, std::unique_ptr<RigctlSession>> clients_;
    QString error_;
    QString lastStatus_;
};
