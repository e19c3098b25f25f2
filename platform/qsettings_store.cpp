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
    switch (settings_.status()) {
    case QSettings::NoError: return true;
    case QSettings::AccessError: return false;
    case QSettings::FormatError: break;
    }
    // A line the read could not take (one without "=") sets the status for the store's whole
    // life, and a later failed write cannot replace it. A second view of the same file shares
    // its contents and pending writes but has a status of its own: its sync writes what is still
    // pending and says whether the file could be written.
    QSettings check(settings_.fileName(), QSettings::IniFormat);
    check.sync();
    return check.status() != QSettings::AccessError;
}
