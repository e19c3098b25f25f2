#pragma once
// Refuses a second running copy for the same user settings. The lock lives beside the
// settings file, so two copies with different configuration folders do not block each other.

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class InstanceLock {
public:
    enum class Result {
        Acquired,           // this is the only running copy
        AlreadyRunning,     // a live copy on this machine holds the lock
        HeldElsewhere,      // a lock written on another machine sharing the folder: maybe live
        FolderNotWritable,  // the configuration folder cannot be created or written
    };

    // The folder that holds the settings file of this user.
    static QString SettingsFolder();
    // The operator's message for Result::FolderNotWritable, naming the folder.
    static QString FolderNotWritableMessage(const QString& folder);

    // Takes "Corlan.lock" in the folder. A lock that no live copy holds - left by a crash, empty
    // or unreadable - is taken over. One written on another machine is not: whether its copy
    // still runs cannot be asked from here, and two copies on one folder overwrite each other's
    // settings; HeldElsewhere then, and TakeOver() once the operator says so. Held until the
    // object is destroyed.
    Result Take(const QString& folder);
    // The operator's question for HeldElsewhere, naming the machine.
    QString HeldElsewhereQuestion() const;
    // Removes the other machine's lock and takes it.
    Result TakeOver();

private:
    std::unique_ptr<QLockFile> lock_;
    QString otherHost_;
    qint64 otherPid_ = 0;
};

// The running copy listens on a local socket beside its lock, so that a second start can ask it
// to come forward instead of only refusing to run.
class InstanceDoorbell : public QObject {
    Q_OBJECT
public:
    // How long a second start waits for the running copy's answer: it has no window yet.
    static constexpr int kAnswerLimitMs = 3000;

    // The running copy (it holds the lock in `folder`): each ring runs `show`, which says
    // whether a window of the program could be brought forward. False when it cannot listen.
    bool Listen(const QString& folder, std::function<bool()> show);
    // A second start: asks the copy holding the lock in `folder` to show itself; true once it
    // said it did. Waits for the answer without an event loop (there is no window to serve).
    static bool Ring(const QString& folder, int limitMs = kAnswerLimitMs);

private:
    QLocalServer server_;
    std::function<bool()> show_;
};
