#include "database/mem_file.h"

#include "core/field_reader.h"
#include "core/text_format.h"
#include "core/vfo_check.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {
constexpr int kFieldsPerEntry = 14;

template <typename Int>
std::optional<Int> WholeField(QStringView text) {
    const auto v = StrictNumber(text);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    const int64_t n = RoundHalfEven(*v);
    if (n < std::numeric_limits<Int>::min() || n > std::numeric_limits<Int>::max()) return std::nullopt;
    return static_cast<Int>(n);
}

QString TextOf(const QString& field) { return field; }
QString TextOf(QStringView field) { return field.toString(); }

// Fields is a QStringList, or views into a file's text when a whole file is read: then only the
// texts an entry keeps are copied.
template <typename Fields>
std::optional<MemEntry> EntryFrom(const Fields& f) {
    if (static_cast<int>(f.size()) != kFieldsPerEntry) return std::nullopt;
    const auto freq = StrictNumber(f[1]);
    const auto filter = WholeField<int16_t>(f[3]);
    const auto agc = WholeField<int16_t>(f[4]);
    const auto step = WholeField<int32_t>(f[5]);
    const auto pbShift = WholeField<int16_t>(f[6]);
    const auto offset = WholeField<int16_t>(f[12]);
    const auto squelch = WholeField<int16_t>(f[13]);
    if (!freq || !filter || !agc || !step || !pbShift || !offset || !squelch) return std::nullopt;
    MemEntry e;
    e.Frequency = *freq;
    e.Filter = *filter;
    e.AGC = *agc;
    if (!EntryIsValid(e)) return std::nullopt;
    e.Name = TextOf(f[0]);
    e.Mode = TextOf(f[2]);
    e.Step = *step;
    e.PBShift = *pbShift;
    e.Location = TextOf(f[7]);
    e.Language = TextOf(f[8]);
    e.Start = TextOf(f[9]);
    e.End = TextOf(f[10]);
    e.Notes = TextOf(f[11]);
    e.Offset = *offset;
    e.Squelch = *squelch;
    return e;
}

}  // namespace

std::optional<MemEntry> EntryFromFields(const QStringList& fields) { return EntryFrom(fields); }

namespace {
// A text field between double quotes. The format has no escape for a quote inside: one would
// end the field early, so it is written as an apostrophe.
void AppendQuoted(QByteArray& out, const QString& text) {
    out += '"';
    const qsizetype from = out.size();
    out += text.toLatin1();
    for (qsizetype i = from; i < out.size(); ++i)
        if (out[i] == '"') out[i] = '\'';
    out += '"';
}

// The line is put together as bytes: a whole list is written at exit, while the receiver's
// off commands go out.
void AppendLine(QByteArray& out, const MemEntry& e) {
    AppendQuoted(out, e.Name);
    out += ',';
    out += PlainNumber(e.Frequency).toLatin1();
    out += ',';
    out += e.Mode.toLatin1();
    for (const int n : {int{e.Filter}, int{e.AGC}, int{e.Step}, int{e.PBShift}}) {
        out += ',';
        out += QByteArray::number(n);
    }
    for (const QString* text : {&e.Location, &e.Language, &e.Start, &e.End, &e.Notes}) {
        out += ',';
        AppendQuoted(out, *text);
    }
    for (const int n : {int{e.Offset}, int{e.Squelch}}) {
        out += ',';
        out += QByteArray::number(n);
    }
    out += "\r\n";
}
}  // namespace

QByteArray MemFileLine(const MemEntry& e) {
    QByteArray line;
    AppendLine(line, e);
    return line;
}

QByteArray MemFileBytes(const FrequencyList& list) {
    QByteArray bytes;
    bytes.reserve(list.MemCount() * 96);
    for (int n = 1; n <= list.MemCount(); ++n)
        if (list.IsEntry(n)) AppendLine(bytes, list.MemArray[n]);
    return bytes;
}

std::optional<std::vector<MemEntry>> ParseMemFile(const QByteArray& bytes) {
    FieldReader reader(QString::fromLatin1(bytes), FieldReader::QuoteEnd::AtQuoteBeforeSeparator);
    std::vector<MemEntry> entries;
    entries.reserve(std::min<qsizetype>(kMaxMemCount, bytes.count('\n') + 1));
    std::array<QStringView, kFieldsPerEntry> fields;
    for (reader.SkipBlankLines(); !reader.AtEnd(); reader.SkipBlankLines()) {
        if (static_cast<int>(entries.size()) >= kMaxMemCount) return std::nullopt;
        for (auto& field : fields) {
            const auto next = reader.NextView();
            if (!next) return std::nullopt;  // the file ends inside an entry
            field = *next;
        }
        auto entry = EntryFrom(fields);
        // The mode and the step go to the receiver and into its step arithmetic when the entry
        // is tuned: one the receiver does not have is the file's read error like any other field.
        if (!entry || !IsReceiverMode(entry->Mode) || !IsStepValue(entry->Step)) return std::nullopt;
        entries.push_back(std::move(*entry));
    }
    return entries;
}

std::optional<MemFileNames> SplitMemFilePath(const QString& path) {
    const qsizetype ext = path.indexOf(QStringLiteral(".320"));
    if (ext < 0) return std::nullopt;
    qsizetype sep = ext - 1;
    while (sep >= 0 && path[sep] != u'\\' && path[sep] != u'/') --sep;
    if (sep < 0) return std::nullopt;
    // The names come from the file's own name: a ".320" in a folder's name ("x.320s") must not
    // put that folder into the name kept, which then names no file.
    sep = path.size() - 1;
    while (sep >= 0 && path[sep] != u'\\' && path[sep] != u'/') --sep;
    MemFileNames names;
    names.fileName = path.mid(sep + 1);
    names.shortName = names.fileName.left(names.fileName.indexOf(u'.'));
    return names;
}

QString StripFileName(const QString& path) {
    const auto names = SplitMemFilePath(path);
    return names ? names->shortName : QString();
}

QString FileLabel(const QString& shortName, int memCount) {
    return QStringLiteral("File=") + shortName + QStringLiteral(" [") + QString::number(memCount) + u']';
}

MemFileRead ReadMemFile(const QString& path) {
    // The path's names are judged before the file is read, and the list is replaced only by a
    // file read whole: a failed load leaves the list with the file it came from, which is the
    // one the exit saves it to.
    MemFileRead read;
    const auto names = SplitMemFilePath(path);
    if (!names) {
        read.status = LoadOutcome::Status::NameError;
        return read;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return read;
    auto entries = ParseMemFile(file.readAll());
    file.close();
    if (!entries) return read;
    read.status = LoadOutcome::Status::Loaded;
    read.names = *names;
    read.entries = std::move(*entries);
    return read;
}

LoadOutcome TakeMemFile(FrequencyList& list, MemFileRead read) {
    LoadOutcome out;
    if (list.Locked()) {
        out.status = LoadOutcome::Status::Refused;
        return out;
    }
    out.status = read.status;
    if (read.status != LoadOutcome::Status::Loaded) return out;
    list.Clear();
    list.MemArray.insert(list.MemArray.end(), std::make_move_iterator(read.entries.begin()),
                         std::make_move_iterator(read.entries.end()));
    out.memCount = list.MemCount();
    out.names = read.names;
    return out;
}

LoadOutcome LoadArray(FrequencyList& list, const QString& path) {
    if (list.Locked()) {
        LoadOutcome out;
        out.status = LoadOutcome::Status::Refused;
        return out;
    }
    return TakeMemFile(list, ReadMemFile(path));
}

SaveResult SaveArray(const FrequencyList& list, const QString& path) {
    SaveResult result;
    if (path.isEmpty() || list.EntryCount() == 0) return result;
    QString error;
    if (!WriteFileWhole(path, MemFileBytes(list), &error)) {
        result.ok = false;
        result.message = QStringLiteral("Error Writing Memory File!\n%1\n%2\nThe file on disk was not changed.")
                             .arg(QDir::toNativeSeparators(path), error);
        return result;
    }
    result.wrote = true;
    return result;
}
