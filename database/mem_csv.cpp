#include "database/mem_csv.h"

#include "core/field_reader.h"
#include "core/text_format.h"
#include "core/units.h"
#include "database/mem_file.h"
#include "database/mem_list.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QMultiHash>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

namespace {
QString CsvField(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\r') && !text.contains(u'\n')) return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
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
    if (identical > 0) text += QStringLiteral("\n%1 entries the list already held were left out.").arg(identical);
    if (notReadFrom > 0)
        text += QStringLiteral("\nThe list is full (%1 entries): the file from line %2 on was not read.")
                    .arg(kMaxMemCount)
                    .arg(notReadFrom);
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

// The schedule line's entry, or nothing (the reason counted) when it gives none.
std::optional<MemEntry> EibiEntry(const QStringList& f, const EibiModes& modes, int lineNumber, ImportResult& result) {
    static const QRegularExpression times(QStringLiteral("^([0-9]{4})-([0-9]{4})$"));
    const auto noLine = [&] {
        result.Skipped(QStringLiteral("no schedule line (frequency;HHMM-HHMM;...)"), lineNumber);
        return std::nullopt;
    };
    if (f.size() < 8) return noLine();
    const auto khz = StrictNumber(f[0]);
    const auto m = times.match(f[1].trimmed());
    if (!khz || !m.hasMatch()) return noLine();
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
        return std::nullopt;
    }
    return e;
}

// One row of a file as its bytes: the fields (a CSV row's quotes taken off) and the line it
// starts on.
struct Row {
    QList<QByteArray> fields;
    int line = 0;
    bool tooLong = false;
};

// Cuts a device into rows: RFC 4180 records (a quoted field may hold separators, doubled
// quotes and line ends) or, without quotes, plain lines. It holds a block of the device and at
// most one row beyond it.
class RowScanner {
public:
    RowScanner(QIODevice& in, char separator, bool quotes) : in_(in), separator_(separator), quotes_(quotes) {}

    // The next row that is not blank, or nothing at the end of the device (or when it failed).
    std::optional<Row> Next() {
        while (true) {
            if (!Fill() || pos_ >= buf_.size()) return std::nullopt;
            Row row;
            row.line = line_;
            QByteArray field;
            bool quoted = false, fieldStarted = false;
            const qsizetype n = buf_.size();
            const qsizetype limit = pos_ + kMaxImportRowBytes;
            qsizetype i = pos_;
            for (; i < n; ++i) {
                if (i >= limit) {
                    pos_ = i;
                    SkipLine();
                    row.tooLong = true;
                    return row;
                }
                const char c = buf_[i];
                if (quoted) {
                    if (c == '"') {
                        if (i + 1 < n && buf_[i + 1] == '"') {
                            field += '"';
                            ++i;
                        } else {
                            quoted = false;
                        }
                    } else {
                        field += c;
                        if (c == '\n' || (c == '\r' && !(i + 1 < n && buf_[i + 1] == '\n'))) ++line_;
                    }
                } else if (quotes_ && c == '"' && field.isEmpty()) {
                    quoted = fieldStarted = true;
                } else if (c == separator_) {
                    row.fields.append(field);
                    field.clear();
                    fieldStarted = true;
                } else if (c == '\r' || c == '\n') {
                    if (c == '\r' && i + 1 < n && buf_[i + 1] == '\n') ++i;
                    ++line_;
                    ++i;
                    break;
                } else {
                    field += c;
                    fieldStarted = true;
                }
            }
            pos_ = i;
            if (!fieldStarted && field.isEmpty() && row.fields.isEmpty()) continue;
            row.fields.append(field);
            return row;
        }
    }
    qint64 Consumed() const { return dropped_ + pos_; }
    const QString& Error() const { return error_; }

private:
    // Holds at least a longest row and the byte after it beyond pos_, unless the device ends
    // first. False when the device could not be read.
    bool Fill() {
        constexpr qint64 kBlock = 256 * 1024;
        if (end_ || buf_.size() - pos_ > kMaxImportRowBytes + 1) return true;
        buf_.remove(0, pos_);
        dropped_ += pos_;
        pos_ = 0;
        while (!end_ && buf_.size() <= kMaxImportRowBytes + 1) {
            const QByteArray block = in_.read(kBlock);
            if (block.isEmpty()) {
                end_ = true;
                // A device that gives nothing before its end failed to read.
                if (!in_.atEnd()) error_ = in_.errorString();
            }
            buf_ += block;
            if (first_) {
                first_ = false;
                if (buf_.startsWith("\xEF\xBB\xBF")) {
                    buf_.remove(0, 3);
                    dropped_ += 3;
                }
            }
        }
        return error_.isEmpty();
    }
    // Past the next line end, whatever quotes stand before it: where a row too long to be one resumes.
    void SkipLine() {
        while (true) {
            qsizetype i = pos_;
            while (i < buf_.size() && buf_[i] != '\r' && buf_[i] != '\n') ++i;
            if (i < buf_.size()) {
                if (buf_[i] == '\r' && i + 1 < buf_.size() && buf_[i + 1] == '\n') ++i;
                pos_ = i + 1;
                ++line_;
                return;
            }
            pos_ = i;
            if (!Fill() || pos_ >= buf_.size()) return;
        }
    }

    QIODevice& in_;
    const char separator_;
    const bool quotes_;
    QByteArray buf_;
    qsizetype pos_ = 0;
    qint64 dropped_ = 0;
    int line_ = 1;
    bool end_ = false;
    bool first_ = true;
    QString error_;
};

// A row's texts: UTF-8 when all its bytes are, else Latin-1.
QStringList RowTexts(const Row& row) {
    QStringList texts;
    texts.reserve(row.fields.size());
    bool utf8 = true;
    for (const QByteArray& f : row.fields) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        texts << decoder.decode(f);
        if (decoder.hasError()) {
            utf8 = false;
            break;
        }
    }
    if (utf8) return texts;
    texts.clear();
    for (const QByteArray& f : row.fields) texts << QString::fromLatin1(f);
    return texts;
}

// Entries the same in every field hash the same; the hash finds the few to compare.
size_t EntryHash(const MemEntry& e) {
    return qHashMulti(0, e.Name, e.Frequency, e.Mode, e.Filter, e.AGC, e.Step, e.PBShift, e.Location, e.Language,
                      e.Start, e.End, e.Notes, e.Offset, e.Squelch);
}
}  // namespace

struct ImportReader::State {
    State(QIODevice& in, ImportKind k, const EibiModes& m, const FrequencyRange& r, const Into& into)
        : source(in),
          rows(in, k == ImportKind::Csv ? ',' : ';', k == ImportKind::Csv),
          kind(k),
          modes(m),
          range(r),
          room(std::max(0, into.room)),
          adding(into.adding) {
        if (!adding) return;
        held.reserve(adding->MemCount());
        for (int n = 1; n <= adding->MemCount(); ++n)
            if (adding->IsEntry(n)) held.insert(EntryHash(adding->MemArray[n]), n);
    }
    bool Held(const MemEntry& e) const {
        const auto [first, last] = held.equal_range(EntryHash(e));
        return std::any_of(first, last, [&](int n) { return adding->MemArray[n] == e; });
    }
    void Take(const Row& row);

    QIODevice& source;
    RowScanner rows;
    ImportKind kind;
    EibiModes modes;
    FrequencyRange range;
    int room;
    // The list added to (it is held while the import reads) and its entries by their hash.
    const FrequencyList* adding;
    QMultiHash<size_t, int> held;
    ImportResult result;
    bool firstRow = true;
    bool done = false;
};

void ImportReader::State::Take(const Row& row) {
    if (row.tooLong) {
        result.Skipped(QStringLiteral("a line longer than %1 KB").arg(kMaxImportRowBytes / 1024), row.line);
        return;
    }
    const QStringList fields = RowTexts(row);
    const bool first = std::exchange(firstRow, false);
    std::optional<MemEntry> e;
    if (kind == ImportKind::Csv) {
        if (first && fields[0].trimmed() == u"Name") return;  // the header
        e = CsvEntry(fields);
        if (!e) {
            result.Skipped(EntryFaultText(RowFault(fields, range), range), row.line);
            return;
        }
    } else {
        if (fields.join(u';').trimmed().isEmpty()) return;
        if (fields[0].startsWith(QStringLiteral("kHz:"))) return;  // the header
        e = EibiEntry(fields, modes, row.line, result);
        if (!e) return;
    }
    if (!KeepImported(*e, range, row.line, result)) return;
    if (adding && Held(*e)) {
        ++result.identical;
        return;
    }
    result.entries.push_back(std::move(*e));
}

ImportReader::ImportReader(QIODevice& source, ImportKind kind, const EibiModes& modes, const FrequencyRange& range,
                           const Into& into)
    : d_(std::make_unique<State>(source, kind, modes, range, into)) {}
ImportReader::ImportReader(QIODevice& source, ImportKind kind, const EibiModes& modes, const FrequencyRange& range)
    : ImportReader(source, kind, modes, range, Into{}) {}
ImportReader::~ImportReader() = default;

bool ImportReader::Step(int rows) {
    State& s = *d_;
    for (int k = 0; k < rows && !s.done; ++k) {
        auto row = s.rows.Next();
        if (!row) {
            s.done = true;
            break;
        }
        // A row after the list filled up: nothing from here on can go in.
        if (static_cast<int>(s.result.entries.size()) >= s.room) {
            s.result.notReadFrom = row->line;
            s.done = true;
            break;
        }
        s.Take(*row);
    }
    return !s.done;
}

bool ImportReader::Slice(int maxMs) {
    // Rows read between two looks at the clock.
    constexpr int kRowsPerStep = 64;
    QElapsedTimer clock;
    clock.start();
    for (int rows = 0; rows < kMaxSliceRows && (rows == 0 || clock.elapsed() < maxMs); rows += kRowsPerStep)
        if (!Step(kRowsPerStep)) return false;
    return true;
}

bool ImportReader::Done() const { return d_->done; }
qint64 ImportReader::BytesRead() const { return d_->rows.Consumed(); }
qint64 ImportReader::Size() const { return d_->source.size(); }
QString ImportReader::ReadError() const { return d_->rows.Error(); }
const ImportResult& ImportReader::Result() const { return d_->result; }
ImportResult ImportReader::TakeResult() { return std::move(d_->result); }

namespace {
ImportResult ImportAll(const QByteArray& bytes, ImportKind kind, const EibiModes& modes, const FrequencyRange& range) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    ImportReader reader(buffer, kind, modes, range);
    while (reader.Step(1000)) {}
    return reader.TakeResult();
}
}  // namespace

ImportResult ImportCsv(const QByteArray& bytes, const FrequencyRange& range) {
    return ImportAll(bytes, ImportKind::Csv, {}, range);
}

ImportResult ImportEibi(const QByteArray& bytes, int16_t amFilterWidth, int32_t amStepHz, const FrequencyRange& range) {
    EibiModes modes;
    modes.amFilterWidth = amFilterWidth;
    modes.amStepHz = amStepHz;
    return ImportEibi(bytes, modes, range);
}

ImportResult ImportEibi(const QByteArray& bytes, const EibiModes& modes, const FrequencyRange& range) {
    return ImportAll(bytes, ImportKind::Eibi, modes, range);
}
