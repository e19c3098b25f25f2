#pragma once
// Exchange with spreadsheets (CSV, RFC 4180, UTF-8, a header row of the fourteen field names)
// and import of the EiBi broadcast schedule (semicolon separated, times "HHMM-HHMM").

#include "database/mem_array.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <memory>
#include <vector>

inline const QString kCsvHeader =
    QStringLiteral("Name,Frequency,Mode,Filter,AGC,Step,PBShift,Location,Language,Start,End,Notes,Offset,Squelch");

// Every real entry with the header row first; CR LF line ends.
QByteArray ExportCsv(const FrequencyList& list);

struct ImportResult {
    std::vector<MemEntry> entries;
    int skipped = 0;  // lines (rows) that did not give a valid entry
    // Why lines were left out, in the order first met: the reason and the numbers of its lines.
    struct Skip {
        QString reason;
        std::vector<int> lines;
    };
    std::vector<Skip> skips;
    // Entries left out because the list they are added to holds one the same in every field.
    int identical = 0;
    // The list filled up: the line the file was read no further than (0 when it was read to its end).
    int notReadFrom = 0;
    // "42 entries imported, 3 lines skipped." for the operator, then a line per reason, then
    // the identical entries and where a full list stopped the reading.
    QString Summary() const;
    // Counts line `line` as left out for `reason`.
    void Skipped(const QString& reason, int line);
};

// The receiver settings a schedule's entries take, by the kind of transmission.
struct EibiModes {
    int16_t amFilterWidth = 6000;
    int32_t amStepHz = 5000;
    int16_t cwFilterWidth = 600;
    int32_t cwStepHz = 50;
    int32_t ssbStepHz = 100;
};

enum class ImportKind { Csv, Eibi };

// Reads an import (the rows of ImportCsv or the lines of ImportEibi) from a device a few rows at a time, so that the window can take it in slices
// beside everything else it does: a row is at most kMaxImportRowBytes, the device is read in
// blocks, and reading stops once the list it goes into is full. The text of each row is UTF-8
// when its bytes are valid UTF-8, else the 8-bit Latin-1 of the program's own files.
inline constexpr qsizetype kMaxImportRowBytes = 64 * 1024;
class ImportReader {
public:
    struct Into {
        int room = kMaxMemCount;  // entries the list can still take
        // Entries already in the list: one the same in every field is not taken again.
        const FrequencyList* adding = nullptr;
    };
    ImportReader(QIODevice& source, ImportKind kind, const EibiModes& modes, const FrequencyRange& range,
                 const Into& into);
    ImportReader(QIODevice& source, ImportKind kind, const EibiModes& modes, const FrequencyRange& range);
    ~ImportReader();
    ImportReader(const ImportReader&) = delete;
    ImportReader& operator=(const ImportReader&) = delete;

    // Reads up to `rows` more rows; false once the reading is over (the end of the file, the
    // list full, or a read that failed).
    bool Step(int rows);
    // A window's share of the reading: rows until `maxMs` have passed or kMaxSliceRows are read
    // (so that what a slice takes does not depend on the machine's speed alone). False once
    // the reading is over.
    static constexpr int kMaxSliceRows = 4096;
    bool Slice(int maxMs);
    bool Done() const;
    // Bytes of the device taken so far and its size, for a progress bar.
    qint64 BytesRead() const;
    qint64 Size() const;
    // Why the device could not be read on (empty when it could).
    QString ReadError() const;
    const ImportResult& Result() const;
    ImportResult TakeResult();

private:
    struct State;
    std::unique_ptr<State> d_;
};

// Rows that do not hold an entry a frequency file can keep (fourteen fields of their kinds, a
// mode and step the receiver has, a frequency in range, texts of the file's character set) are
// skipped and counted with the reason. A double quote in a text becomes an apostrophe, so that
// the list can be written to a frequency file.
ImportResult ImportCsv(const QByteArray& bytes, const FrequencyRange& range = {});

// One entry per schedule line: frequency, station as name, language, the target with the
// transmitter's country as location ("CAm (CUB)"), the times, and as notes the days the
// station keeps ("Days Mo-Fr", which the on-air rule reads) before the remarks. Broadcasts are
// AM; the markers that stand in the language column for other transmissions choose the mode
// and filter: Morse (-CW) CW, teletype (-TY), fax (-FX) and aeronautical data (-HF) USB with a
// filter for the data, time signals (-TS) AM. AGC medium.
// Lines skipped as by ImportCsv.
ImportResult ImportEibi(const QByteArray& bytes, const EibiModes& modes, const FrequencyRange& range = {});
ImportResult ImportEibi(const QByteArray& bytes, int16_t amFilterWidth, int32_t amStepHz,
                        const FrequencyRange& range = {});
