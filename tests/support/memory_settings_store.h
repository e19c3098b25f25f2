#pragma once
// A settings store in memory with the real store's case-insensitive keys, for tests.

#include "settings/settings_store.h"

#include <QMap>
#include <QPair>

class MemorySettingsStore : public SettingsStore {
public:
    std::optional<QString> Read(const QString& key) const override {
        const auto it = values.constFind(key.toLower());
        if (it == values.constEnd()) return std::nullopt;
        return it->second;
    }
    void Write(const QString& key, const QString& text) override {
        values.insert(key.toLower(), {key, text});
        ++writes;
    }
    void DeleteSection() override {
        values.clear();
        ++deletes;
    }
    bool Sync() override { return syncSucceeds; }

    // The key as last written (its letter case), or "" when absent.
    QString SpelledAs(const QString& key) const { return values.value(key.toLower()).first; }
    int Count() const { return static_cast<int>(values.size()); }

    QMap<QString, QPair<QString, QString>> values;  // lower-case key -> (key as written, text)
    int writes = 0;
    int deletes = 0;
    bool syncSucceeds = true;
};
