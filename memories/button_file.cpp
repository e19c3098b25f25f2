#include "memories/button_memories.h"

#include "core/field_reader.h"

#include <QDir>

namespace {
QString FilePath(const QString& folder) { return QDir(folder).filePath(QStringLiteral("Buttons.Dat")); }
}  // namespace

void LoadButtons(const QString& folder, ButtonMemories& buttons) {
    buttons = ButtonMemories{};
    if (folder.isEmpty()) return;
    const auto text = ReadLatin1File(FilePath(folder));
    if (!text) return;
    FieldReader reader(*text);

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
        bytes += (QuotedField(buttons[slot].VfoString) + u',' + QuotedField(buttons[slot].Label)).toLatin1() + "\r\n";
    return WriteFileWhole(FilePath(folder), bytes);
}
