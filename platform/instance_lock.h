#pragma once
// Refuses a second running copy for the same user settings. The lock lives beside the
// settings file, so two copies with different configuration folders do not block each other.

#include <QLockFile>
#include <QString>
#include <memory>

class InstanceLock {
public:
    // The folder that holds the settings file of this user.
    static QString SettingsFolder();
    // True when this is the only running copy; the lock is held until the object is destroyed.
    bool Acquire();

private:
    std::unique_ptr<QLockFile> lock_;
};
