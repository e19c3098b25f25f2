#include "platform/instance_lock.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

QString InstanceLock::SettingsFolder() {
    const QSettings probe(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("RX-320_Velmor"),
                          QStringLiteral("Corlan"));
    return QFileInfo(probe.fileName()).absolutePath();
}

bool InstanceLock::Acquire() {
    const QString folder = SettingsFolder();
    QDir().mkpath(folder);
    lock_ = std::make_unique<QLockFile>(folder + QStringLiteral("/Corlan.lock"));
    // A copy that crashed leaves its lock behind; QLockFile sees that its process is gone.
    lock_->setStaleLockTime(0);
    return lock_->tryLock(0);
}
