#include "memories/button_memories.h"

#include "core/field_reader.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {
QString FilePath(const QString& folder) { return QDir(folder).filePath(QStringLiteral("Buttons.Dat")); }

QString Quoted(QString text) { return u'"' + text.replace(u'"', u'\'') + u'"'; }
}  // namespace

void LoadButtons(const QString& folder, ButtonMemories& buttons) {
    buttons = ButtonMemories{};
    if (folder.isEmpty()) return;
    QFile file(FilePath(folder));
    if (!file.open(QIODevice::ReadOnly)) return;
    FieldReader reader(QString::fromLatin1(file.readAll()));
    file.close();

    for (int slot = 1; slot <= 64; ++slot) {
        reader.SkipBlankLines();
        const auto vfo = reader.Next();
        const auto label = reader.Next();
        if (!vfo || !label) break;
        buttons[slot] = ButtonMemory{*vfo, *label};
    }
}

bool SaveButtons(const QString& folder, const ButtonMemories& buttons) {
    if (folder.isEmpty()) return false;
    QByteArray bytes;
    for (int slot = 1; slot <= 64; ++slot)
        bytes += (Quoted(buttons[slot].VfoString) + u',' + Quoted(buttons[slot].Label)).toLatin1() + "\r\n";
    QSaveFile file(FilePath(folder));
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(bytes);
    return file.commit();
}
