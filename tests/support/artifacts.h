#pragma once
// Where a test leaves what a person looks at afterwards (the screenshots): the folder
// $CORLAN_ARTIFACTS names (scripts/test.sh names one), else "corlan-artifacts" in the system's
// temporary folder. Never the build folder, which holds only what the build made. The path is
// printed, so the test's log says where to look.

#include <QDir>
#include <QString>
#include <cstdio>

inline QString ArtifactPath(const QString& name) {
    QString folder = qEnvironmentVariable("CORLAN_ARTIFACTS");
    if (folder.isEmpty()) folder = QDir::temp().filePath(QStringLiteral("corlan-artifacts"));
    QDir().mkpath(folder);
    const QString path = QDir(folder).absoluteFilePath(name);
    std::printf("Written for a look afterwards: %s\n", qPrintable(QDir::toNativeSeparators(path)));
    std::fflush(stdout);
    return path;
}
