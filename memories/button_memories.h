#pragma once
// The 64 quick-memory entries (eight banks of eight buttons) and their file.

#include <QString>
#include <array>

struct ButtonMemory {
    QString VfoString;  // "" = empty slot
    QString Label;      // alpha tag, "" = none
};

// Slots are numbered 1..64; index 0 is unused so that slot numbers index directly.
struct ButtonMemories {
    std::array<ButtonMemory, 65> entries;
    ButtonMemory& operator[](int slot) { return entries.at(slot); }
    const ButtonMemory& operator[](int slot) const { return entries.at(slot); }
};

// Reads the folder's "Buttons.Dat" (64 lines of a quoted VFO string and a quoted tag). Every
// slot starts empty; the n-th line fills slot n. A line that does not read (a field missing or
// left over, an unclosed quote, a VFO string no receiver could tune) leaves its slot empty and
// the others in place; the damaged file (or one with lines past the 64th, which the next save
// would drop) is then kept as "Buttons.Dat.damaged" and the text to tell the operator once is
// returned ("" when every line read).
QString LoadButtons(const QString& folder, ButtonMemories& buttons);
// The same over the file's text, without the copy: how many lines did not read.
int ParseButtons(const QString& text, ButtonMemories& buttons);
// Writes "Buttons.Dat" whole (Latin-1, CR LF). The format cannot carry a double quote inside a
// field, so one in a tag or VFO string is written as an apostrophe. False when the file could
// not be written (the old file then stays as it was), with *error naming the file.
bool SaveButtons(const QString& folder, const ButtonMemories& buttons, QString* error = nullptr);
