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

// The receiver settings a schedule's entries take, by the kind of transmission.
struct EibiModes {
    int16_t amFilterWidth = 6000;
    int32_t amStepHz = 5000;
    int16_t cwFilterWidth = 600;
    int32_t cwStepHz = 50;
    int32_t ssbStepHz = 100;
};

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
