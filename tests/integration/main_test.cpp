#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Windows in these tests stay off any screen; the test that needs a real X server starts
    // the program as a process of its own.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
