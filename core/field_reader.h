#pragma once
// Reads the comma-separated data files (button memories, schedule, band table, frequency
// lists): commas and line ends both separate fields, blanks in front of a field are skipped,
// a field that starts with a double quote runs to the next double quote (commas and line
// ends inside belong to it) and loses its quotes; any other field runs to the next comma or
// line end and loses its trailing blanks. Nothing inside quotes is escaped.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>

class FieldReader {
public:
    // Where a quoted field ends. Files written by other hands may hold a double quote inside a
    // text; with AtQuoteBeforeSeparator such a quote stays part of the text, since only a quote
    // followed by a separator (or the end) closes the field; a field with no such quote ends at
    // its next quote as usual.
    enum class QuoteEnd { AtNextQuote, AtQuoteBeforeSeparator };

    explicit FieldReader(QString text, QuoteEnd quoteEnd = QuoteEnd::AtNextQuote);

    // Skips blanks and empty lines. A record starts after this, so stray empty lines between
    // records (or at the end of a hand-edited file) do not shift the fields that follow.
    void SkipBlankLines();
    bool AtEnd() const { return pos_ >= text_.size(); }

    // The next field, or nothing when the text is used up or a quoted field never closes
    // (a file cut short inside a field).
    std::optional<QString> Next();
    // The same as a view into the reader's text, valid while the reader lives: a large file then
    // copies only the fields it keeps.
    std::optional<QStringView> NextView();

private:
    void SkipToSeparator();
    qsizetype ClosingQuote(qsizetype open) const;

    const QString text_;  // const, so reading a character never checks for a detach
    QuoteEnd quoteEnd_;
    qsizetype pos_ = 0;
};

// The text of a file the operator edits by hand: UTF-8 when the bytes are valid UTF-8 (a
// leading byte-order mark is dropped), else the 8-bit Latin-1 the program's own files use.
QString DecodeDataFile(const QByteArray& bytes);

// The longest line a data file of the program is taken to hold; a file is read no further than
// its format's number of lines of this length, so that a huge file (a damaged disk, a mistake)
// neither stalls the start nor fills the memory.
inline constexpr qint64 kMaxDataLineBytes = 1024;
// The head of a file, at most maxBytes of it, or nothing when it cannot be opened.
std::optional<QByteArray> ReadFileHead(const QString& path, qint64 maxBytes);

// The program's own data files (button memories, schedule) are 8-bit Latin-1: the text of one,
// at most maxBytes of it, or nothing when it cannot be read.
std::optional<QString> ReadLatin1File(const QString& path, qint64 maxBytes);
// Whether every character of a text has a place in those files' 8-bit character set.
bool IsLatin1Text(const QString& text);
// A text field as those files write it. They cannot hold a double quote inside a field, so one
// typed by the operator is written as an apostrophe.
QString QuotedField(QString text);
// Replaces the file as a whole, so a crash or a full disk never leaves half of it: every write
// and the final flush are checked, and on any failure the new text is dropped and the old file
// stays as it was. False then, with *error (when given) naming the file and the reason.
bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// What reading a slot file found: how many of its lines did not read, how many lay past its
// slots, and for the operator a one-time text naming the file and where its damaged copy was
// kept ("" when all read and nothing lay past the slots).
struct SlotFileLoad {
    int damagedLines = 0;
    int linesPastSlots = 0;
    bool longerThanRead = false;  // the file goes on past the bytes its slots can take
    QString message;
};

// Reads a slot file (button memories, schedule) one record a line: the n-th line that is not
// blank fills slot n, for slots 1..slotCount. A line must hold exactly fieldsPerLine fields;
// readSlot gets them and returns false when they are not of their kinds. A line that does not
// read leaves its slot as it was (the caller gives it its empty value first) and the others
// keep their places. Lines past the last slot have no place: the next rewrite would drop them.
// When any line did not read or lay past the slots, the file is first copied beside itself
// as "<name>.damaged" (or "<name>.damaged.<n>" when that is taken) so that the next rewrite
// loses nothing the operator could still mend by hand.
SlotFileLoad ReadSlotFile(const QString& path, int slotCount, int fieldsPerLine,
                          const std::function<bool(const QStringList& fields, int slot)>& readSlot);

// The same over a file's text, without the copy: how many lines did not read; with
// linesPastSlots, how many lines that are not blank follow the last slot's.
int ReadSlotText(const QString& text, int slotCount, int fieldsPerLine,
                 const std::function<bool(const QStringList& fields, int slot)>& readSlot,
                 int* linesPastSlots = nullptr);

// Removes what an interrupted whole-file write of one of these files left beside it (the
// temporary "<name>.XXXXXX" files of QSaveFile), so that a kill during a save leaves no litter
// for the next start. Returns how many were removed.
int RemoveLeftoverSaveFiles(const QString& folder, const QStringList& names);
