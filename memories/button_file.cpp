/*
 * Turns the button table into lines of text and back, line n standing for slot n. Reading from a
 * folder and reading given text share ReadButton, so both judge a line alike, and both clear the
 * whole table first. Saving builds all the bytes in memory before the file is written.
 */
#include "memories/button_memories.h"

#include "core/field_reader.h"
#include "core/vfo_check.h"

#include <QDir>

namespace {
QString FilePath(const QString& folder) { return QDir(folder).filePath(QStringLiteral("Buttons.Dat")); }
}  // namespace

namespace {
constexpr int kSlots = 64;
constexpr int kFieldsPerLine = 2;

bool ReadButton(const QStringList& fields, int slot, ButtonMemories& buttons) {
    // The frequency limits in use are not known here and may change: only what no limits
    // could ever allow counts as damage.
    if (!fields[0].isEmpty() && !IsValidVfoString(fields[0])) return false;
    // Reached only after the check, so a refused line leaves the slot cleared. An empty VFO string
    // passes and its label is kept.
    buttons[slot] = ButtonMemory{fields[0], fields[1]};
    return true;
}
}  // namespace

QString LoadButtons(const QString& folder, ButtonMemories& buttons) {
    buttons = ButtonMemories{};
    if (folder.isEmpty()) return QString();
    return ReadSlotFile(FilePath(folder), kSlots, kFieldsPerLine,
                        [&](const QStringList& fields, int slot) { return ReadButton(fields, slot, buttons); })
        .message;
}

int ParseButtons(const QString& text, ButtonMemories& buttons) {
    buttons = ButtonMemories{};
    return ReadSlotText(text, kSlots, kFieldsPerLine,
                        [&](const QStringList& fields, int slot) { return ReadButton(fields, slot, buttons); });
}

bool SaveButtons(const QString& folder, const ButtonMemories& buttons, QString* error) {
    if (folder.isEmpty()) return false;
    QByteArray bytes;
    // Empty slots are written too; leaving one out would move every later button down a slot.
    for (int slot = 1; slot <= 64; ++slot)
        bytes += (QuotedField(buttons[slot].VfoString) + u',' + QuotedField(buttons[slot].Label)).toLatin1() + "\r\n";
    return WriteFileWhole(FilePath(folder), bytes, error);
}
