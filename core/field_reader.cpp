#include "core/field_reader.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <utility>

namespace {
bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool IsLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }
}  // namespace

FieldReader::FieldReader(QString text, QuoteEnd quoteEnd) : text_(std::move(text)), quoteEnd_(quoteEnd) {}

// Returns the index of the quote that closes the field opened at open, or -1 when no further quote
// exists. With AtQuoteBeforeSeparator, the text "say "hi" now",5 passes over the quotes around hi,
// since h and n follow them, and closes at the one before the comma.
qsizetype FieldReader::ClosingQuote(qsizetype open) const {
    const qsizetype next = text_.indexOf(u'"', open + 1);
    if (quoteEnd_ == QuoteEnd::AtNextQuote || next < 0) return next;
    for (qsizetype q = next; q >= 0; q = text_.indexOf(u'"', q + 1)) {
        qsizetype after = q + 1;
        while (after < text_.size() && IsBlank(text_[after])) ++after;
        if (after >= text_.size() || text_[after] == u',' || IsLineEnd(text_[after])) return q;
    }
    // No quote stands before a separator, so the field ends at the first quote found, as in the
    // other mode.
    return next;
}

void FieldReader::SkipBlankLines() {
    while (pos_ < text_.size() && (IsBlank(text_[pos_]) || IsLineEnd(text_[pos_]))) ++pos_;
}

// Consumes one separator: a comma, or one line end (CR LF, LF or a lone CR).
void FieldReader::SkipToSeparator() {
    while (pos_ < text_.size() && text_[pos_] != u',' && !IsLineEnd(text_[pos_])) ++pos_;
    if (pos_ >= text_.size()) return;
    // CR LF has to go as one separator: a LF left behind would read as an extra empty field.
    if (text_[pos_] == u'\r') {
        ++pos_;
        if (pos_ < text_.size() && text_[pos_] == u'\n') ++pos_;
    } else {
        ++pos_;
    }
}

std::optional<QString> FieldReader::Next() {
    const auto field = NextView();
    if (!field) return std::nullopt;
    return field->toString();
}

std::optional<QStringView> FieldReader::NextView() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
    // A separator at the very end does not announce another field: "a,b," gives a and b, then
    // nothing, while "a,,b" does give an empty field in the middle.
    if (pos_ >= text_.size()) return std::nullopt;

    if (text_[pos_] == u'"') {
        const qsizetype close = ClosingQuote(pos_);
        // Moving to the end makes every later call return nothing too, so the rest of a cut text
        // is not taken for fields.
        if (close < 0) {
            pos_ = text_.size();
            return std::nullopt;
        }
        const QStringView field = QStringView(text_).sliced(pos_ + 1, close - pos_ - 1);
        pos_ = close + 1;
        SkipToSeparator();  // anything between the closing quote and the separator is dropped
        return field;
    }

    const qsizetype start = pos_;
    while (pos_ < text_.size() && text_[pos_] != u',' && !IsLineEnd(text_[pos_])) ++pos_;
    qsizetype end = pos_;
    while (end > start && IsBlank(text_[end - 1])) --end;
    const QStringView field = QStringView(text_).sliced(start, end - start);
    SkipToSeparator();
    return field;
}

QString DecodeDataFile(const QByteArray& bytes) {
    // Stateless makes a sequence cut off at the end count as an error instead of being held for a
    // further call, so such bytes fall through to Latin-1, where every byte has a character.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    return QString::fromLatin1(bytes);
}

std::optional<QByteArray> ReadFileHead(const QString& path, qint64 maxBytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // When a cut head holds no line feed, lastIndexOf gives -1 and truncate(0) leaves it empty.
    // The caller then gets an empty array, not the nullopt of a file that did not open.
    QByteArray bytes = file.read(maxBytes);
    // A head that was cut ends at its last line end: no line, and no character, is read in part.
    if (!file.atEnd()) bytes.truncate(bytes.lastIndexOf('\n') + 1);
    return bytes;
}

std::optional<QString> ReadLatin1File(const QString& path, qint64 maxBytes) {
    const auto bytes = ReadFileHead(path, maxBytes);
    if (!bytes) return std::nullopt;
    return QString::fromLatin1(*bytes);
}

bool IsLatin1Text(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

QString QuotedField(QString text) { return u'"' + text.replace(u'"', u'\'') + u'"'; }

bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    auto report = [&] {
        if (error)
            *error = QStringLiteral("Could not write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    };
    // The message is built before cancelWriting(), so that it tells of the step that failed. Once
    // cancelled, the temporary file is dropped and the target is left alone.
    auto fail = [&] {
        report();
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly)) return fail();
    // QSaveFile renames even when its own last flush fails (a full disk), which would put a cut
    // file in place of a whole one: every step is checked here and the rename only follows a
    // flush that succeeded.
    qsizetype written = 0;
    // One write may take only part of the bytes, so the loop goes on from where it stopped. A
    // result of 0 counts as failure, or the loop could spin for ever.
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) return fail();
        written += n;
    }
    if (!file.flush() || file.error() != QFileDevice::NoError) return fail();
    // report() returns false, which becomes the result when the rename fails.
    return file.commit() || report();
}

namespace {
// Past this size a damaged file is moved aside rather than copied: a copy of gigabytes (a
// damaged disk, a mistake) would stall the start and could fill the disk. What its slots held
// is read, and the next save writes the file anew.
constexpr qint64 kMaxDamagedCopyBytes = qint64(16) << 20;

// A copy of the damaged file (or the file itself, when too large to copy) under a name that
// does not overwrite an earlier copy.
QString KeepDamagedCopy(const QString& path) {
    QString copy = path + QStringLiteral(".damaged");
    for (int n = 1; QFile::exists(copy); ++n) copy = path + QStringLiteral(".damaged.%1").arg(n);
    const bool kept =
        QFileInfo(path).size() > kMaxDamagedCopyBytes ? QFile::rename(path, copy) : QFile::copy(path, copy);
    return kept ? copy : QString();
}
}  // namespace

int ReadSlotText(const QString& text, int slotCount, int fieldsPerLine,
                 const std::function<bool(const QStringList& fields, int slot)>& readSlot, int* linesPastSlots) {
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    int damaged = 0;
    int slot = 0;
    int past = 0;
    for (const QString& line : text.split(lineEnd)) {
        if (line.trimmed().isEmpty()) continue;
        if (slot >= slotCount) {
            if (!linesPastSlots) break;
            ++past;
            continue;
        }
        ++slot;
        FieldReader reader(line);
        QStringList fields;
        while (fields.size() < fieldsPerLine) {
            const auto field = reader.Next();
            if (!field) break;
            fields << *field;
        }
        reader.SkipBlankLines();
        if (fields.size() == fieldsPerLine && reader.AtEnd() && readSlot(fields, slot)) continue;
        ++damaged;
    }
    if (linesPastSlots) *linesPastSlots = past;
    return damaged;
}

SlotFileLoad ReadSlotFile(const QString& path, int slotCount, int fieldsPerLine,
                          const std::function<bool(const QStringList& fields, int slot)>& readSlot) {
    SlotFileLoad load;
    const qint64 limit = slotCount * kMaxDataLineBytes;
    const auto text = ReadLatin1File(path, limit);
    if (!text) return load;
    load.longerThanRead = QFileInfo(path).size() > limit;
    load.damagedLines = ReadSlotText(*text, slotCount, fieldsPerLine, readSlot, &load.linesPastSlots);
    if (load.damagedLines == 0 && load.linesPastSlots == 0 && !load.longerThanRead) return load;

    const QString copy = KeepDamagedCopy(path);
    const QString file = QDir::toNativeSeparators(path);
    if (load.damagedLines > 0)
        load.message +=
            QStringLiteral("%1 line(s) of %2 could not be read and were left empty. ").arg(load.damagedLines).arg(file);
    if (load.longerThanRead)
        load.message += QStringLiteral("%1 goes on past its %2 slots; the lines after them are not kept. ")
                            .arg(file)
                            .arg(slotCount);
    else if (load.linesPastSlots > 0)
        load.message += QStringLiteral("%1 line(s) of %2 lie past its %3 slots and are not kept. ")
                            .arg(load.linesPastSlots)
                            .arg(file)
                            .arg(slotCount);
    load.message += copy.isEmpty()
                        ? QStringLiteral("A copy of the damaged file could not be kept.")
                        : QStringLiteral("The file as it was is kept as %1.").arg(QDir::toNativeSeparators(copy));
    return load;
}

int RemoveLeftoverSaveFiles(const QString& folder, const QStringList& names) {
    int removed = 0;
    QDir dir(folder);
    for (const QString& name : names) {
        // QSaveFile's temporary: the target's name, a dot and six letters or digits.
        const QRegularExpression leftover(
            QStringLiteral("^%1\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(name)));
        // The wildcard lets any six characters through and the expression then narrows them: for
        // a.txt, a.txt.Ab12Cd is removed and a.txt.old-01 stays.
        const QStringList candidates = dir.entryList({name + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden);
        for (const QString& c : candidates)
            if (leftover.match(c).hasMatch() && dir.remove(c)) ++removed;
    }
    return removed;
}
