#include "platform/instance_lock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "support/qt_print.h"

namespace {
using Result = InstanceLock::Result;

class InstanceLockTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString lockPath() const { return QDir(dir.path()).filePath("Corlan.lock"); }
    void PutLock(const QByteArray& bytes) {
        QFile f(lockPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

struct LeftLock {
    const char* name;
    QByteArray bytes;
};

class LockNobodyHolds : public InstanceLockTest, public ::testing::WithParamInterface<LeftLock> {};

TEST_P(LockNobodyHolds, IsTakenOver) {
    PutLock(GetParam().bytes);
    InstanceLock lock;
    EXPECT_EQ(lock.Take(dir.path()), Result::Acquired);
    // And it now really is held: a second copy is refused.
    InstanceLock second;
    EXPECT_EQ(second.Take(dir.path()), Result::AlreadyRunning);
}

// The live process of the test itself, recorded as running on another machine.
QByteArray OtherHostLock() {
    return QByteArray::number(QCoreApplication::applicationPid()) + "\ncorlan\nsome-other-host\n";
}

INSTANTIATE_TEST_SUITE_P(InstanceLock, LockNobodyHolds,
                         ::testing::Values(LeftLock{"Empty", ""}, LeftLock{"Garbage", "\xff\xfe garbage\n\n\x01"},
                                           LeftLock{"DeadProcess",
                                                    "4194301\ncorlan\n" + QSysInfo::machineHostName().toUtf8() + "\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Another machine's copy may still run on the shared folder: named, and taken over only when
// the operator says so.
TEST_F(InstanceLockTest, ALockOfAnotherMachineIsNamedAndTakenOverOnlyWhenAsked) {
    PutLock(OtherHostLock());
    InstanceLock lock;
    ASSERT_EQ(lock.Take(dir.path()), Result::HeldElsewhere);
    EXPECT_TRUE(lock.HeldElsewhereQuestion().contains("\"some-other-host\""));
    QFile f(lockPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("some-other-host"));  // untouched until then
    f.close();
    EXPECT_EQ(lock.TakeOver(), Result::Acquired);
    InstanceLock second;
    EXPECT_EQ(second.Take(dir.path()), Result::AlreadyRunning);
}

TEST_F(InstanceLockTest, ALiveCopyKeepsTheLockUntilItEnds) {
    auto first = std::make_unique<InstanceLock>();
    ASSERT_EQ(first->Take(dir.path()), Result::Acquired);
    InstanceLock second;
    EXPECT_EQ(second.Take(dir.path()), Result::AlreadyRunning);
    first.reset();
    EXPECT_EQ(second.Take(dir.path()), Result::Acquired);
}

TEST_F(InstanceLockTest, AFolderThatCannotBeMadeHasItsOwnResultAndMessage) {
    // A file where the folder should be: nobody, not even the super-user, can make the folder.
    QFile blocker(QDir(dir.path()).filePath("config"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString folder = QDir(dir.path()).filePath("config/RX-320_Velmor");
    InstanceLock lock;
    EXPECT_EQ(lock.Take(folder), Result::FolderNotWritable);
    EXPECT_TRUE(InstanceLock::FolderNotWritableMessage(folder).contains(QDir::toNativeSeparators(folder)));
}
}  // namespace

// A second start rings the running copy: its answer says whether a window came forward; with
// nobody listening (or a left-over socket file) the ring fails at once and the refusal stands.
TEST(InstanceDoorbellTest, ARingIsAnsweredByTheCopyListeningBesideTheLock) {
    QTemporaryDir dir;
    EXPECT_FALSE(InstanceDoorbell::Ring(dir.path(), 500));

    QFile left(QDir(dir.path()).filePath("Corlan.socket"));  // from a copy that crashed
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    InstanceDoorbell bell;
    int rings = 0;
    bool canShow = true;
    ASSERT_TRUE(bell.Listen(dir.path(), [&] {
        ++rings;
        return canShow;
    }));
    for (const bool shown : {true, false}) {
        canShow = shown;
        // The second copy waits without an event loop: it rings from a thread of its own here,
        // while this one serves.
        std::atomic<int> answer = -1;
        std::thread second([&] { answer = InstanceDoorbell::Ring(dir.path()) ? 1 : 0; });
        const bool answered = QTest::qWaitFor([&] { return answer >= 0; }, 5000);
        second.join();
        ASSERT_TRUE(answered);
        EXPECT_EQ(answer, shown ? 1 : 0);
        EXPECT_EQ(rings, shown ? 1 : 2);
    }
}
