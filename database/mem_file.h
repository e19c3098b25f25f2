#pragma once
// The ".320" frequency file: one line of fourteen comma-separated fields per entry, texts in
// double quotes, CR LF, 8-bit Latin-1; and the names the program derives from its path.

#include "database/mem_array.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

inline const QString kMemReadErrorText = QStringLiteral("Error Reading Memory File!");
inline const QString kMemReadErrorTitle = QStringLiteral("Loading File");
inline const QString kMemWriteErrorTitle = QStringLiteral("Saving File");

// One entry as a file line, CR LF included.
QByteArray MemFileLine(const MemEntry& e);
// Every real entry in list order (the editor's reserved slot is not one).
QByteArray MemFileBytes(const FrequencyList& list);
// An entry from its fourteen field texts in file order, or nothing when one is not a number
// where one is expected or lies outside its range.
std::optional<MemEntry> EntryFromFields(const QStringList& fields);
// The entries of a file's bytes, or nothing when a field is missing, not a number where one is
// expected, or out of its range, or when the file holds more entries than a list can.
std::optional<std::vector<MemEntry>> ParseMemFile(const QByteArray& bytes);

// The names a frequency file path gives: the file name is what follows the path's last "\" or
// "/"; the short name is the file name up to its first ".". Nothing without ".320" (case as
// written) or without a separator before its first ".320".
struct MemFileNames {
    QString fileName;   // the file's own name, folders left out
    QString shortName;  // shown in the file label and the recent-file captions
};
std::optional<MemFileNames> SplitMemFilePath(const QString& path);
// The short name, or "" when the path gives none.
QString StripFileName(const QString& path);
// "File=Evening [42]"
QString FileLabel(const QString& shortName, int memCount);

struct LoadOutcome {
    enum class Status {
        Loaded,     // names set; fill the list and enter the path in the history when entries > 0
        ReadError,  // the file cannot be opened or read whole: the list is left as it was
        NameError,  // the path gives no names (no ".320"): the file is not read, the list left as it was
        Refused,    // the editor or a sort holds the list: nothing changed
    };
    Status status = Status::ReadError;
    MemFileNames names;
    int memCount = 0;
    bool Failed() const { return status == Status::ReadError || status == Status::NameError; }
    // Whether the loaded path goes into the recent-file history.
    bool EntersHistory() const { return status == Status::Loaded && memCount > 0; }
};
// Replaces the list by the file at path, once the path has given its names and the whole file
// has read. Any failure leaves the list as it was: what it holds still belongs to the file it
// came from, so the exit never writes a part of another file over that one.
LoadOutcome LoadArray(FrequencyList& list, const QString& path);
// The two halves of LoadArray: the file read and parsed (touches no list, so it may run on
// another thread), and its entries put in the list in place of what it held (refused while the
// list is locked; a failed read changes nothing).
struct MemFileRead {
    LoadOutcome::Status status = LoadOutcome::Status::ReadError;
    MemFileNames names;
    std::vector<MemEntry> entries;
};
MemFileRead ReadMemFile(const QString& path);
LoadOutcome TakeMemFile(FrequencyList& list, MemFileRead read);

struct SaveResult {
    bool ok = true;
    bool wrote = false;
    QString message;  // names the file and the reason when !ok
};
// Writes entries 1..MemCount to path as a whole; nothing when path is empty or the list has no
// entries (a file already there stays as it was). On failure the file on disk stays whole.
SaveResult SaveArray(const FrequencyList& list, const QString& path);
