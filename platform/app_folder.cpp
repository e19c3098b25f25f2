#include "platform/app_folder.h"

#include "core/field_reader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

QString ProgramDataFolder() {
    // AppDataLocation follows the application's names; borrow ours for the lookup only, so the
    // folder does not depend on what main() did or did not set.
    const QString oldOrg = QCoreApplication::organizationName();
    const QString oldApp = QCoreApplication::applicationName();
    QCoreApplication::setOrganizationName(QStringLiteral("RX-320_Velmor"));
    QCoreApplication::setApplicationName(QStringLiteral("Corlan"));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QCoreApplication::setOrganizationName(oldOrg);
    QCoreApplication::setApplicationName(oldApp);

    if (folder.isEmpty() || !QDir().mkpath(folder)) return QString();
    return folder;
}

bool InstallDefaultBandFile(const QString& folder, const QString& defaultBandFile) {
    if (folder.isEmpty()) return false;
    const QString target = QDir(folder).filePath(QStringLiteral("Bands.txt"));
    if (QFile::exists(target)) return true;
    QFile source(defaultBandFile);
    if (!source.open(QIODevice::ReadOnly)) return false;
    // Copied by content rather than QFile::copy: a copy of a resource would come out read-only.
    return WriteFileWhole(target, source.readAll());
}

QString PrepareProgramFolder(const QString& defaultBandFile) {
    const QString folder = ProgramDataFolder();
    InstallDefaultBandFile(folder, defaultBandFile);
    return folder;
}
