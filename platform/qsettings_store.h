#pragma once
// The settings store kept by QSettings: an INI file RX-320_Velmor/Corlan.conf in the user's
// configuration folder (XDG_CONFIG_HOME on Linux), every key in the group "Radio Defaults".

#include "settings/settings_store.h"

#include <QHash>
#include <QSettings>
#include <QStringList>

class QSettingsStore : public SettingsStore {
public:
    // The file is named here rather than left to QSettings' own scheme, which would call an
    // INI file Corlan.ini on Linux while the program's file is Corlan.conf everywhere.
    explicit QSettingsStore(const QString& fileName = DefaultFileName());
    static QString DefaultFileName();

    std::optional<QString> Read(const QString& key) const override;
    void Write(const QString& key, const QString& text) override;
    void DeleteSection() override;
    bool Sync() override;

    // Where the store lives (for messages and tests).
    QString FileName() const { return settings_.fileName(); }

private:
    // The key as the file spells it, found without regard to letter case.
    QStringList MatchingKeys(const QString& key) const;

    mutable QSettings settings_;
    // The section's keys by their lower-case form, listed once: asking QSettings for every
    // key on every read makes a file full of junk keys take seconds to load and to save.
    mutable QHash<QString, QStringList> keysByFold_;
    mutable bool keysListed_ = false;
};
