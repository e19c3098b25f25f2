#pragma once
// Exchange with spreadsheets (CSV, RFC 4180, UTF-8, a header row of the fourteen field names)
// and import of the EiBi broadcast schedule (semicolon separated, times "HHMM-HHMM").

#include "database/mem_array.h"

#include <QByteArray>
#include <QString>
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
    // "42 entries imported, 3 lines skipped." for the operator, then a line per reason.
    QString Summary() const;
    // Counts line `line` as left out for `reason`.
    void Skipped(const QString& reason, int line);
};

// Rows that do not hold an entry a frequency file can keep (fourteen fields of their kinds, a
// mode and step the receiver has, a frequency in range, texts of the file's character set) are
// skipped and counted with the reason. A double quote in a text becomes an apostrophe, so that
// the list can be written to a frequency file.
ImportResult ImportCsv(const QByteArray& bytes, const FrequencyRange& range = {});

// One entry per schedule line: frequency, station as name, language, target as location, the
// times, remarks as notes; mode AM with the given filter width and step, AGC medium. Lines
// skipped as by ImportCsv.
ImportResult ImportEibi(const QByteArray& bytes, int16_t amFilterWidth, int32_t amStepHz,
                        const FrequencyRange& range = {});
