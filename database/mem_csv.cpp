#include "database/mem_csv.h"

#include "core/field_reader.h"
#include "core/text_format.h"
#include "core/units.h"
#include "database/mem_file.h"
#include "database/mem_list.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace {
QString CsvField(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\r') && !text.contains(u'\n')) return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// RFC 4180 records; a quoted field may hold commas, doubled quotes and line ends. `firstLines`
// gets the line (from 1) each record starts on, for the operator.
std::vector<QStringList> CsvRecords(const QString& text, std::vector<int>& firstLines) {
    std::vector<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false, fieldStarted = false;
    int line = 1, recordLine = 1;
    const qsizetype n = text.size();
    const auto endRecord = [&] {
        record.append(field);
        records.push_back(record);
        firstLines.push_back(recordLine);
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        const bool lineEnd = c == u'\n' || (c == u'\r' && !(i + 1 < n && text[i + 1] == u'\n'));
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < n && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == u'"' && field.isEmpty()) {
            quoted = fieldStarted = true;
        } else if (c == u',') {
            record.append(field);
            field.clear();
            fieldStarted = true;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') {
                ++i;
                ++line;
            }
            if (fieldStarted || !field.isEmpty() || !record.isEmpty()) endRecord();
            record.clear();
            field.clear();
            fieldStarted = false;
            recordLine = lineEnd ? line + 1 : line;
        } else {
            field += c;
            fieldStarted = true;
        }
        if (lineEnd) ++line;
    }
    if (fieldStarted || !field.isEmpty() || !record.isEmpty()) endRecord();
    return records;
}

QString Storable(QString text) { return text.replace(u'"', u'\''); }

// Spreadsheets drop the leading zeros of "0600".
QString TimeField(const QString& text) {
    const QString t = text.trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    return digits.match(t).hasMatch() ? ZeroPad(t, 4) : t;
}

// A time of day as the on-air rule reads it: four digits from 0000 to 2400, or none at all (a
// station without hours). "25xx" would be read as 25 and "0790" as 7:90.
bool IsEntryTime(const QString& t) {
    if (t.isEmpty()) return true;
    static const QRegularExpression hhmm(QStringLiteral("^([0-2][0-9])([0-5][0-9])$"));
    const auto m = hhmm.match(t);
    if (!m.hasMatch()) return false;
    const int hours = m.captured(1).toInt();
    return hours < 24 || (hours == 24 && m.captured(2) == u"00");
}

const QString kTimeFault = QStringLiteral("a start or end time that is not HHMM from 0000 to 2400");

// Whether an imported entry goes into the list: only what a frequency file can write and read
// back, so that a save after the import never makes the file unreadable.
bool KeepImported(const MemEntry& e, const FrequencyRange& range, int line, ImportResult& result) {
    if (!IsEntryTime(e.Start) || !IsEntryTime(e.End)) {
        result.Skipped(kTimeFault, line);
        return false;
    }
    const EntryFault fault = StorableEntryFault(e, range);
    if (fault == EntryFault::None) return true;
    result.Skipped(EntryFaultText(fault, range), line);
    return false;
}

// Why a row gave no entry at all: its frequency out of range, or else a field.
EntryFault RowFault(const QStringList& f, const FrequencyRange& range) {
    const auto freq = f.size() > 1 ? StrictNumber(f[1]) : std::nullopt;
    return freq && !range.Holds(*freq) ? EntryFault::Frequency : EntryFault::Field;
}

std::optional<MemEntry> CsvEntry(const QStringList& f) {
    auto e = EntryFromFields(f);
    if (!e) return std::nullopt;
    e->Name = Storable(e->Name);
    e->Mode = e->Mode.trimmed().toUpper();
    e->Location = Storable(e->Location);
    e->Language = Storable(e->Language);
    e->Start = TimeField(e->Start);
    e->End = TimeField(e->End);
    e->Notes = Storable(e->Notes);
    return e;
}
}  // namespace

QString ImportResult::Summary() const {
    constexpr size_t kLinesNamed = 5;
    QString text = QStringLiteral("%1 entries imported, %2 lines skipped.").arg(entries.size()).arg(skipped);
    for (const Skip& skip : skips) {
        QStringList numbers;
        for (size_t i = 0; i < skip.lines.size() && i < kLinesNamed; ++i) numbers << QString::number(skip.lines[i]);
        if (skip.lines.size() > kLinesNamed) numbers << QStringLiteral("...");
        text += QStringLiteral("\n%1 with %2 (line %3)")
                    .arg(skip.lines.size())
                    .arg(skip.reason, numbers.join(QStringLiteral(", ")));
    }
    return text;
}

void ImportResult::Skipped(const QString& reason, int line) {
    ++skipped;
    auto it = std::find_if(skips.begin(), skips.end(), [&](const Skip& s) { return s.reason == reason; });
    if (it == skips.end()) it = skips.insert(skips.end(), Skip{reason, {}});
    it->lines.push_back(line);
}

QByteArray ExportCsv(const FrequencyList& list) {
    QString out = kCsvHeader + QStringLiteral("\r\n");
    for (int n = 1; n <= list.MemCount(); ++n) {
        if (!list.IsEntry(n)) continue;
        const MemEntry& e = list.MemArray[n];
        const QStringList fields = {CsvField(e.Name),           PlainNumber(e.Frequency),  CsvField(e.Mode),
                                    QString::number(e.Filter),  QString::number(e.AGC),    QString::number(e.Step),
                                    QString::number(e.PBShift), CsvField(e.Location),      CsvField(e.Language),
                                    CsvField(e.Start),          CsvField(e.End),           CsvField(e.Notes),
                                    QString::number(e.Offset),  QString::number(e.Squelch)};
        out += fields.join(u',') + QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

ImportResult ImportCsv(const QByteArray& bytes, const FrequencyRange& range) {
    ImportResult result;
    std::vector<int> lines;
    auto records = CsvRecords(DecodeDataFile(bytes), lines);
    size_t first = 0;
    if (!records.empty() && !records[0].isEmpty() && records[0][0].trimmed() == u"Name") first = 1;
    for (size_t r = first; r < records.size(); ++r) {
        const int row = lines[r];
        auto e = CsvEntry(records[r]);
        if (!e)
            result.Skipped(EntryFaultText(RowFault(records[r], range), range), row);
        else if (KeepImported(*e, range, row, result))
            result.entries.push_back(std::move(*e));
    }
    return result;
}

namespace {
// What a marker in a schedule's language column stands for, and how it is received.
struct EibiKind {
    const char* marker;
    const char* language;     // what the list shows as the language
    const char* mode;         // "" for AM with the broadcast settings
    int16_t dataFilterWidth;  // USB data: the filter for it (0: the mode's own settings)
};
constexpr EibiKind kEibiKinds[] = {
    {"-CW", "Morse", "CW", 0},         {"-TS", "Time signal", "", 0},  // carrier and ticks, often a voice: AM hears them all
    {"-TY", "Teletype", "USB", 1500},  {"-FX", "Fax", "USB", 2700},   {"-FAX", "Fax", "USB", 2700},
    {"-HF", "HFDL data", "USB", 3000},
};

// The days of the schedule's days column ("Mo-Fr", "Sa,Su", "1245" with 1 for Monday), as the
// notes write them; nothing for a column that names no days this way ("irr", "alt").
std::optional<QString> EibiDays(const QString& column) {
    const QString text = column.trimmed();
    if (text.isEmpty()) return std::nullopt;
    static const QRegularExpression digits(QStringLiteral("^[1-7]+$"));
    int days = 0;
    if (digits.match(text).hasMatch()) {
        for (QChar c : text) days |= 1 << c.digitValue();
    } else {
        days = BroadcastDays(QStringLiteral("Days ") + QString(text).replace(u'/', u','));
    }
    if (days == 0) return std::nullopt;
    const QString written = DaysText(days);
    return written.isEmpty() ? std::nullopt : std::optional<QString>(written);
}

QString Joined(const QString& first, const QString& second, const QString& separator) {
    if (first.isEmpty()) return second;
    if (second.isEmpty()) return first;
    return first + separator + second;
}
}  // namespace

ImportResult ImportEibi(const QByteArray& bytes, int16_t amFilterWidth, int32_t amStepHz, const FrequencyRange& range) {
    EibiModes modes;
    modes.amFilterWidth = amFilterWidth;
    modes.amStepHz = amStepHz;
    return ImportEibi(bytes, modes, range);
}

ImportResult ImportEibi(const QByteArray& bytes, const EibiModes& modes, const FrequencyRange& range) {
    ImportResult result;
    static const QRegularExpression times(QStringLiteral("^([0-9]{4})-([0-9]{4})$"));
    const QStringList lines = DecodeDataFile(bytes).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const QString& line = lines[k];
        if (line.trimmed().isEmpty()) continue;
        if (line.startsWith(QStringLiteral("kHz:"))) continue;  // the header
        const QStringList f = line.split(u';');
        const int lineNumber = static_cast<int>(k + 1);
        const auto skip = [&] {
            result.Skipped(QStringLiteral("no schedule line (frequency;HHMM-HHMM;...)"), lineNumber);
        };
        if (f.size() < 8) {
            skip();
            continue;
        }
        const auto khz = StrictNumber(f[0]);
        const auto m = times.match(f[1].trimmed());
        if (!khz || !m.hasMatch()) {
            skip();
            continue;
        }
        MemEntry e;
        e.Name = Storable(f[4].trimmed());
        e.Frequency = *khz / kKHzPerMHz;
        e.Mode = QStringLiteral("AM");
        e.Filter = modes.amFilterWidth;
        e.AGC = 2;
        e.Step = modes.amStepHz;
        e.Language = Storable(f[5].trimmed());
        for (const EibiKind& kind : kEibiKinds) {
            if (e.Language.compare(QLatin1String(kind.marker), Qt::CaseInsensitive) != 0) continue;
            e.Language = QString::fromLatin1(kind.language);
            if (std::string_view(kind.mode) == "CW") {
                e.Mode = QStringLiteral("CW");
                e.Filter = modes.cwFilterWidth;
                e.Step = modes.cwStepHz;
            } else if (kind.dataFilterWidth != 0) {
                e.Mode = QString::fromLatin1(kind.mode);
                e.Filter = kind.dataFilterWidth;
                e.Step = modes.ssbStepHz;
            }
            break;
        }
        const QString country = Storable(f[3].trimmed());
        e.Location = Storable(f[6].trimmed());
        if (!country.isEmpty()) e.Location = Joined(e.Location, u'(' + country + u')', QStringLiteral(" "));
        e.Start = m.captured(1);
        e.End = m.captured(2);
        const QString remarks = Storable(f[7].trimmed());
        const auto days = EibiDays(f[2]);
        // Days that are not a list of weekdays ("irr") stay readable in the notes.
        const QString daysNote = days ? *days : Storable(f[2].trimmed());
        e.Notes = Joined(daysNote, remarks, QStringLiteral("; "));
        if (e.Name.isEmpty()) {
            result.Skipped(QStringLiteral("no station name"), lineNumber);
            continue;
        }
        if (KeepImported(e, range, lineNumber, result)) result.entries.push_back(std::move(e));
    }
    return result;
}
