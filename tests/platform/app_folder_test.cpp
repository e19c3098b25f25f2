/*
 * Checks how the program's data folder is set up under the user's data location and given a first
 * Bands.txt. PrepareProgramFolder returns the folder ready for use, and InstallDefaultBandFile
 * does the copying but leaves an existing file alone.
 */
#include "platform/app_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/qt_print.h"

namespace {
const QString kDefaultBands = QStringLiteral(SOURCE_DIR "/data/Bands.txt");

QByteArray Contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(AppFolder, IsTheUsersDataFolderAndGetsTheDefaultBandFile) {
    // A foreign name is set first, to show that the folder does not depend on it and that the call
    // leaves it as it was.
    QCoreApplication::setApplicationName("someone_else");
    const QString folder = PrepareProgramFolder(kDefaultBands);
    EXPECT_EQ(folder, qEnvironmentVariable("XDG_DATA_HOME") + "/RX-320_Velmor/Corlan");
    EXPECT_EQ(QCoreApplication::applicationName(), "someone_else");
    EXPECT_TRUE(QFileInfo(folder).isDir());
    const QString bands = QDir(folder).filePath("Bands.txt");
    EXPECT_EQ(Contents(bands), Contents(kDefaultBands));
    EXPECT_TRUE(QFileInfo(bands).isWritable());
}

TEST(AppFolder, NeverReplacesTheOperatorsBandFile) {
    QTemporaryDir dir;
    const QString bands = QDir(dir.path()).filePath("Bands.txt");
    // A missing source gives false and must not leave an empty Bands.txt behind.
    EXPECT_FALSE(InstallDefaultBandFile(dir.path(), dir.filePath("no-such-source")));
    EXPECT_FALSE(QFile::exists(bands));
    {
        QFile f(bands);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\"Mine\",\"Ham Mine CW\",7,7.1\n");
    }
    // True means a band file is in place, not that it was copied.
    EXPECT_TRUE(InstallDefaultBandFile(dir.path(), kDefaultBands));
    EXPECT_EQ(Contents(bands), "\"Mine\",\"Ham Mine CW\",7,7.1\n");
}
}  // namespace
