#include "platform/instance_lock.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QSysInfo>
#include <QTemporaryFile>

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
