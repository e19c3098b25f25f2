// The port adapter on a pseudo-terminal: what is written is on the device at once, and the line
// counts as busy by its rate even where the kernel reports an empty queue (a pty always does).
#include "platform/qt_serial_port.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

class PtyLine : public ::testing::Test {
protected:
    void SetUp() override {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(master_, 0);
        ASSERT_EQ(::grantpt(master_), 0);
        ASSERT_EQ(::unlockpt(master_), 0);
        ASSERT_TRUE(port_.Open(QString::fromLocal8Bit(::ptsname(master_)), 1200)) << port_.LastError().toStdString();
    }
    void TearDown() override {
        port_.Close();
        if (master_ >= 0) ::close(master_);
    }
    // The reader's side: what the receiver would have taken off the line so far.
    QByteArray Take() {
        QByteArray got;
        char buffer[256];
        ssize_t n;
        while ((n = ::read(master_, buffer, sizeof buffer)) > 0) got.append(buffer, n);
        return got;
    }

    int master_ = -1;
    QtSerialPort port_;
};

TEST_F(PtyLine, AWrittenCommandIsOnTheDeviceBeforeTheEventLoopRuns) {
    const QByteArray tune("N\x56\x0b\x1a\xaa\x00\x00\r", 8);
    port_.Write(tune);
    port_.Write("X\r");
    EXPECT_EQ(Take(), tune + "X\r");
}

TEST_F(PtyLine, BytesTakenFromTheKernelStillCountUntilTheLineCouldHaveCarriedThem) {
    // 24 bytes are 200 ms at 1200 baud; the test reads the count within a few milliseconds.
    const QByteArray bytes(24, 'X');
    port_.Write(bytes);
    EXPECT_LE(port_.BytesToWrite(), 24);
    EXPECT_GE(port_.BytesToWrite(), 20);
    // The reader empties the kernel's queue at once, faster than any real line.
    EXPECT_EQ(Take().size(), 24);
    EXPECT_GE(port_.BytesToWrite(), 20);
    // A second write queues behind the first on the line, not beside it.
    port_.Write(bytes);
    EXPECT_GE(port_.BytesToWrite(), 44);
    // Discarding what was written frees the line at once.
    port_.DiscardOutput();
    EXPECT_EQ(port_.BytesToWrite(), 0);
}

TEST(QtSerialPortClosed, ReportsNothingQueuedAndIgnoresWrites) {
    QtSerialPort port;
    port.Write("X\r");
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.BytesToWrite(), 0);
}

// A device that comes back is announced by its folder as it appears (a link to a pty stands in
// for a serial adapter's node), not found by the next periodic try.
TEST(QtSerialPortWatch, ADeviceAppearingInItsFolderIsAnnouncedAndOpens) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("rx320"));
    QtSerialPort port;
    int appeared = 0;
    port.onDeviceAppeared = [&] {
        if (++appeared == 1) {
            EXPECT_TRUE(port.Open(device, 1200)) << port.LastError().toStdString();
        }
    };
    port.WatchForDevice(device);
    QFile::link(QString::fromLocal8Bit(::ptsname(master)), dir.filePath(QStringLiteral("other")));
    QTest::qWait(50);
    EXPECT_EQ(appeared, 0) << "another device in the folder is not this one";
    ASSERT_TRUE(QFile::link(QString::fromLocal8Bit(::ptsname(master)), device));
    EXPECT_TRUE(QTest::qWaitFor([&] { return appeared > 0; }, 5000));
    EXPECT_TRUE(port.IsOpen());
    port.StopWatching();
    port.Close();
    ::close(master);
}

}  // namespace
