// One QApplication for the whole ui_tests program: widgets cannot exist
// without it, and Qt allows only one per process.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // ctest sets the offscreen platform; a run by hand from a shell without a
    // display should not need it spelled out.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
