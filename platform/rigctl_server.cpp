#include "platform/rigctl_server.h"

#include "platform/listen_address.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace {
// Bounds per client: what Qt may hold unread and what may wait unsent. A client that floods
// commands without reading the replies is paused until it reads; one that stays quiet costs a
// socket and nothing else.
constexpr qint64 kReadBufferBytes = 4096;
constexpr qint64 kChunkBytes = 1024;
constexpr qint64 kMaxUnsentBytes = 64 * 1024;
// A dismissed client gets this long to take its last line before the socket is cut.
constexpr int kCloseGraceMs = 2000;
// The line a client gets when all places are taken.
const QByteArray kBusyReply = "RPRT " + QByteArray::number(Rigctl::kRejected) + "\n";
}  // namespace

RigctlServer::RigctlServer(RigControl& rig, QObject* parent, Limits limits, std::function<qint64()> clockMs)
    : QObject(parent), rig_(rig), server_(new QTcpServer(this)), limits_(limits), clockMs_(std::move(clockMs)) {
    steady_.start();
    if (!clockMs_) clockMs_ = [this] { return steady_.elapsed(); };
    lastStatus_ = StatusText();
    connect(server_, &QTcpServer::newConnection, this, &RigctlServer::OnNewConnection);
}

RigctlServer::~RigctlServer() {
    // The sockets are children of the QTcpServer; dropping the sessions first keeps a socket's
    // last signals from reaching a half-destroyed server.
    for (auto& [socket, client] : clients_) socket->disconnect(this);
    for (QTcpSocket* socket : waiting_) socket->disconnect(this);
    clients_.clear();
    waiting_.clear();
}

bool RigctlServer::Start(const QString& address, quint16 port) {
    Stop();
    error_.clear();
    const std::optional<QHostAddress> listenOn = ListenAddress(address);
    if (!listenOn) {
        error_ = NotAnAddressText(address);
        return false;
    }
    const QHostAddress host = *listenOn;
    if (!server_->listen(host, port)) {
        error_ =
            QStringLiteral("Cannot listen on %1:%2: %3").arg(host.toString()).arg(port).arg(server_->errorString());
        return false;
    }
    address_ = host;
    ReportStatus();
    return true;
}

void RigctlServer::Stop() {
    const auto drop = [this](QTcpSocket* socket) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    };
    for (auto& [socket, client] : clients_) drop(socket);
    for (QTcpSocket* socket : waiting_) drop(socket);
    clients_.clear();
    waiting_.clear();
    if (server_->isListening()) server_->close();
    ReportStatus();
}

bool RigctlServer::IsListening() const { return server_->isListening(); }

quint16 RigctlServer::Port() const { return server_->isListening() ? server_->serverPort() : 0; }

QString RigctlServer::StatusText() const {
    if (!IsListening()) return QStringLiteral("off");
    const QString host = address_.protocol() == QAbstractSocket::IPv6Protocol
                             ? QStringLiteral("[%1]").arg(address_.toString())
                             : address_.toString();
    QString text = QStringLiteral("listening on %1:%2").arg(host).arg(Port());
    if (!clients_.empty())
        text += ClientCount() == 1 ? QStringLiteral(", 1 client") : QStringLiteral(", %1 clients").arg(ClientCount());
    if (!waiting_.empty()) text += QStringLiteral(", %1 waiting").arg(waiting_.size());
    return text;
}

bool RigctlServer::IsLoopbackOnly(const QHostAddress& address) { return address.isLoopback(); }

QString RigctlServer::ExposureWarning() const {
    if (!IsListening() || IsLoopbackOnly(address_)) return {};
    return QStringLiteral("Network control is open on %1:%2: anyone on that network can tune the receiver.")
        .arg(address_.toString())
        .arg(Port());
}

void RigctlServer::OnNewConnection() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        socket->setReadBufferSize(kReadBufferBytes);
        // Every reply is one small write that a client waits for before its next command.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        if (static_cast<int>(waiting_.size()) >= kMaxWaiting) {
            Dismiss(socket, kBusyReply);
            continue;
        }
        // A newcomer waits in line even when a place looks free, so that none overtakes another.
        // Clients that hung up just before it connected free their places once their close is
        // read, which may come after this in the same turn of the event loop.
        waiting_.push_back(socket);
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            const auto it = std::find(waiting_.begin(), waiting_.end(), socket);
            if (it == waiting_.end()) return;
            waiting_.erase(it);
            socket->disconnect(this);
            socket->deleteLater();
            ReportStatus();
        });
        QTimer::singleShot(limits_.waitMs, socket, [this, socket] { WaitExpired(socket); });
    }
    AdmitWaiting();
    ReportStatus();
}

void RigctlServer::AdmitWaiting() {
    while (!waiting_.empty() && (ClientCount() < kMaxClients || CloseOneIdle())) {
        QTcpSocket* socket = waiting_.front();
        waiting_.pop_front();
        Admit(socket);
    }
}

void RigctlServer::Admit(QTcpSocket* socket) {
    socket->disconnect(this);
    clients_.emplace(socket, Client{std::make_unique<RigctlSession>(rig_), clockMs_()});
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Serve(socket, true); });
    // Qt is sending already: a flush here would send the rest without the bytesWritten that
    // resumes a client paused for its unread replies.
    connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { Serve(socket, false); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] { OnDisconnected(socket); });
    ReportStatus();
    Serve(socket, true);  // a client may have spoken before it was taken
}

bool RigctlServer::CloseOneIdle() {
    const qint64 now = clockMs_();
    QTcpSocket* longest = nullptr;
    qint64 since = 0;
    for (const auto& [socket, client] : clients_) {
        if (!longest || client.lastHeardMs < since) {
            longest = socket;
            since = client.lastHeardMs;
        }
    }
    if (!longest || now - since < limits_.idleMs) return false;
    Dismiss(longest, {});
    return true;
}

void RigctlServer::WaitExpired(QTcpSocket* socket) {
    if (std::find(waiting_.begin(), waiting_.end(), socket) == waiting_.end()) return;
    AdmitWaiting();  // a client may have fallen silent for long enough meanwhile
    const auto it = std::find(waiting_.begin(), waiting_.end(), socket);
    if (it == waiting_.end()) return;
    waiting_.erase(it);
    Dismiss(socket, kBusyReply);
    ReportStatus();
}

void RigctlServer::Serve(QTcpSocket* socket, bool sendNow) {
    const auto it = clients_.find(socket);
    if (it == clients_.end()) return;
    Client& client = it->second;
    bool wrote = false;
    while (socket->bytesAvailable() > 0 && socket->bytesToWrite() < kMaxUnsentBytes) {
        client.lastHeardMs = clockMs_();
        const RigctlReply reply = client.session->Feed(socket->read(kChunkBytes));
        if (reply.disconnect) {
            Dismiss(socket, reply.text);
            AdmitWaiting();
            return;
        }
        if (!reply.text.isEmpty()) {
            socket->write(reply.text);
            wrote = true;
        }
        if (!clients_.count(socket)) return;  // the write found the client gone
    }
    // Qt sends a write when the event loop next looks at the socket, which may be after a
    // repaint or a timer's work; the client is waiting for this now.
    if (wrote && sendNow) socket->flush();
}

void RigctlServer::OnDisconnected(QTcpSocket* socket) {
    const auto it = clients_.find(socket);
    if (it == clients_.end()) return;
    // Whole lines that arrived before the close are commands like any other (clients that
    // connect per command send and hang up at once); a partial line is dropped undone.
    RigctlSession& session = *it->second.session;
    while (!session.Closed() && socket->bytesAvailable() > 0) session.Feed(socket->read(kChunkBytes));
    clients_.erase(it);
    socket->disconnect(this);
    socket->deleteLater();
    ReportStatus();
    AdmitWaiting();
}

void RigctlServer::Dismiss(QTcpSocket* socket, const QByteArray& lastWords) {
    const bool wasClient = clients_.erase(socket) > 0;
    socket->disconnect(this);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // Unread input at the close would make the kernel reset the connection, and the client could
    // lose the line that tells it why.
    socket->readAll();
    if (!lastWords.isEmpty()) socket->write(lastWords);
    socket->disconnectFromHost();
    if (socket->state() == QAbstractSocket::UnconnectedState)
        socket->deleteLater();
    else
        QTimer::singleShot(kCloseGraceMs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
    if (wasClient) ReportStatus();
}

void RigctlServer::ReportStatus() {
    const QString status = StatusText();
    if (status == lastStatus_) return;
    lastStatus_ = status;
    emit StatusChanged(status);
}
