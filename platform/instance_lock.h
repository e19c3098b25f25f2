#pragma once
// Refuses a second running copy for the same user settings. The lock lives beside the
// settings file, so two copies with different configuration folders do not block each other.

#include <QLockFile>
#include <QString>
#include <memory>

class InstanceLock {
public:
    enum class Result {
        Acquired,           // this is the only running copy
        AlreadyRunning,     // a live copy on this machine holds the lock
        FolderNotWritable,  // the configuration folder cannot be created or written
    };

    // The folder that holds the settings file of this user.
    static QString SettingsFolder();
    // The operator's message for Result::FolderNotWritable, naming the folder.
    static QString FolderNotWritableMessage(const QString& folder);

    // Takes "Corlan.lock" in the folder. A lock that no live copy holds - left by a crash, empty,
    // unreadable or written on another machine - is taken over. Held until the object is destroyed.
    Result Take(const QString& folder);
    // Take() on the settings folder; true when acquired.
    bool Acquire() { return Take(SettingsFolder()) == Result::Acquired; }

private:
    std::unique_ptr<QLockFile> lock_;
};
