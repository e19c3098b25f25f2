/*
 * Keeps text settings in one group of an INI file and finds a key whatever its letter case. The
 * first lookup lists the group's keys in a table by folded name, and later lookups use the table
 * alone. Write and DeleteSection therefore change the table together with the file.
 */
#include "platform/qsettings_store.h"

#include <QStandardPaths>
#include <QStringList>

namespace {
const QString kGroup = QStringLiteral("Radio Defaults");
}

QString QSettingsStore::DefaultFileName() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/RX-320_Velmor/Corlan.conf");
}

QSettingsStore::QSettingsStore(const QString& fileName) : settings_(fileName, QSettings::IniFormat) {
    settings_.beginGroup(kGroup);
}

QStringList QSettingsStore::MatchingKeys(const QString& key) const {
    if (!keysListed_) {
        for (const QString& k : settings_.childKeys()) keysByFold_[k.toCaseFolded()] << k;
        keysListed_ = true;
    }
    return keysByFold_.value(key.toCaseFolded());
}

std::optional<QString> QSettingsStore::Read(const QString& key) const {
    const QStringList found = MatchingKeys(key);
    if (found.isEmpty()) return std::nullopt;
    // When the file holds several spellings of a key, the first one listed wins.
    const QVariant value = settings_.value(found.first());
    // A hand-edited value with commas and no quotes comes back as a list of its pieces.
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(u',');
    return value.toString();
}

void QSettingsStore::Write(const QString& key, const QString& text) {
    // Other spellings go first, so one remains: writing "volume" removes a stored "Volume".
    for (const QString& k : MatchingKeys(key))
        if (k != key) settings_.remove(k);
    settings_.setValue(key, text);
    keysByFold_[key.toCaseFolded()] = QStringList{key};
}

void QSettingsStore::DeleteSection() {
    settings_.remove(QString());
    keysByFold_.clear();
    // The empty table is now a complete listing, so no new scan is needed.
    keysListed_ = true;
}

bool QSettingsStore::Sync() {
    settings_.sync();
    return settings_.status() == QSettings::NoError;
}
