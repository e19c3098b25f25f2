#pragma once
// The per-user key-value store behind the settings. Keys match without regard to letter case.

#include <QString>
#include <optional>

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The key's text, or nothing when the key is absent.
    virtual std::optional<QString> Read(const QString& key) const = 0;
    // Creates or replaces the key (an existing key of another letter case is replaced, not doubled).
    virtual void Write(const QString& key, const QString& text) = 0;
    // Removes the whole section; a missing section is not an error.
    virtual void DeleteSection() = 0;
    // Makes pending writes durable; false when the store could not be written.
    virtual bool Sync() { return true; }

    QString ReadSetting(const QString& key, const QString& def) const { return Read(key).value_or(def); }
    QString ReadSetting(const QString& key, bool def) const {
        return Read(key).value_or(def ? QStringLiteral("True") : QStringLiteral("False"));
    }
    void WriteSetting(const QString& key, const QString& text) { Write(key, text); }
};
