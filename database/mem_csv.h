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
    // "42 entries imported, 3 lines skipped." for the operator.
    QString Summary() const;
};

// Rows that do not hold a valid entry are skipped and counted. A double quote in a text becomes
// an apostrophe, so that the list can be written to a frequency file.
ImportResult ImportCsv(const QByteArray& bytes);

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
ImportResult ImportEibi(const QByteArray& bytes, const EibiModes& modes);
ImportResult ImportEibi(const QByteArray& bytes, int16_t amFilterWidth, int32_t amStepHz);
