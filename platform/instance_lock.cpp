#include "platform/instance_lock.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryFile>

#include <algorithm>

QString InstanceLock::SettingsFolder() {
    const QSettings probe(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("RX-320_Velmor"),
                          QStringLiteral("Corlan"));
    return QFileInfo(probe.fileName()).absolutePath();
}

QString InstanceLock::FolderNotWritableMessage(const QString& folder) {
    return QStringLiteral(
               "The configuration folder %1 cannot be written. Corlan keeps its settings and its lock "
               "there; make the folder writable and start again.")
        .arg(QDir::toNativeSeparators(folder));
}

namespace {
// Asked by writing, not by permission bits: those say nothing about a read-only mount, and
// nothing at all to the super-user.
bool FolderTakesFiles(const QString& folder) {
    if (!QDir().mkpath(folder)) return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("Corlan.probe.XXXXXX")));
    return probe.open();
}
}  // namespace

InstanceLock::Result InstanceLock::Take(const QString& folder) {
    if (!FolderTakesFiles(folder)) return Result::FolderNotWritable;
    lock_ = std::make_unique<QLockFile>(QDir(folder).filePath(QStringLiteral("Corlan.lock")));
    // A copy that crashed leaves its lock behind; QLockFile sees that its process is gone.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) return Result::Acquired;
    if (lock_->error() != QLockFile::LockFailedError) return Result::FolderNotWritable;

    // QLockFile leaves alone what it cannot judge: a lock file it cannot read (empty, cut
    // short by a crash, edited) and one from another machine, whose process it cannot ask.
    // The first cannot belong to a live copy, and refusing it would refuse every start; the
    // second may, and only the operator can say.
    qint64 pid = 0;
    QString host, app;
    const bool readable = lock_->getLockInfo(&pid, &host, &app);
    if (readable && pid > 0 && host == QSysInfo::machineHostName()) return Result::AlreadyRunning;
    if (readable && pid > 0 && !host.isEmpty()) {
        otherHost_ = host;
        otherPid_ = pid;
        return Result::HeldElsewhere;
    }
    return TakeOver();
}

InstanceLock::Result InstanceLock::TakeOver() {
    if (!lock_) return Result::FolderNotWritable;
    lock_->removeStaleLockFile();
    if (lock_->tryLock(0)) return Result::Acquired;
    return lock_->error() == QLockFile::LockFailedError ? Result::AlreadyRunning : Result::FolderNotWritable;
}

QString InstanceLock::HeldElsewhereQuestion() const {
    return QStringLiteral(
               "Corlan may be running on the computer \"%1\" (process %2) with the same settings "
               "folder. Two copies overwrite each other's settings. If it is no longer running "
               "there, start here anyway?")
        .arg(otherHost_)
        .arg(otherPid_);
}

namespace {
// Beside the lock: the folder is this user's, and two configuration folders are two programs.
QString DoorbellPath(const QString& folder) { return QDir(folder).filePath(QStringLiteral("Corlan.socket")); }
const QByteArray kShow = "show\n", kShown = "shown\n", kNotShown = "not shown\n";
}  // namespace

bool InstanceDoorbell::Listen(const QString& folder, std::function<bool()> show) {
    show_ = std::move(show);
    const QString path = DoorbellPath(folder);
    // Whoever held the lock before is gone (this copy holds it now): a socket left is theirs.
    QLocalServer::removeServer(path);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(path)) return false;
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* caller = server_.nextPendingConnection()) {
            connect(caller, &QLocalSocket::disconnected, caller, &QObject::deleteLater);
            connect(caller, &QLocalSocket::readyRead, caller, [this, caller] {
                if (!caller->canReadLine()) return;
                const QByteArray asked = caller->readLine();
                const bool shown = asked == kShow && show_ && show_();
                caller->write(shown ? kShown : kNotShown);
                caller->flush();
                caller->disconnectFromServer();
            });
        }
    });
    return true;
}

bool InstanceDoorbell::Ring(const QString& folder, int limitMs) {
    QLocalSocket socket;
    const QDeadlineTimer limit(limitMs);
    socket.connectToServer(DoorbellPath(folder));
    if (!socket.waitForConnected(static_cast<int>(limit.remainingTime()))) return false;
    socket.write(kShow);
    if (!socket.waitForBytesWritten(static_cast<int>(limit.remainingTime()))) return false;
    QByteArray answer;
    while (!answer.endsWith('\n') && !limit.hasExpired()) {
        if (!socket.waitForReadyRead(static_cast<int>(std::max<qint64>(1, limit.remainingTime())))) break;
        answer += socket.readAll();
    }
    return answer == kShown;
}
