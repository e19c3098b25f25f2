#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The settings file and the data folder go to a private home for the whole run: the variables
// must be set before the first QSettings or QStandardPaths lookup.
int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath("data").toLocal8Bit());
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
