// The one main of every test program. Programs that show widgets need a QApplication (and
// Qt allows one per process); the domain's need only the event loop of a QCoreApplication.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#if CORLAN_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv) {
    // ctest sets the offscreen platform; a run by hand from a shell without a display should not
    // need it spelled out. The tests that need a real X server start the program on their own.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The settings file and the data folder go to a private home for the whole run, so no test
    // touches the user's own: the variables must be set before the first QSettings or
    // QStandardPaths lookup.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
