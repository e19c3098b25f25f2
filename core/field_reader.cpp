#include "core/field_reader.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <utility>

namespace {
bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool IsLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }
}  // namespace

FieldReader::FieldReader(QString text) : text_(std::move(text)) {}

void FieldReader::SkipBlankLines() {
    while (pos_ < text_.size() && (IsBlank(text_[pos_]) || IsLineEnd(text_[pos_]))) ++pos_;
}

// Consumes one separator: a comma, or one line end (CR LF, LF or a lone CR).
void FieldReader::SkipToSeparator() {
    while (pos_ < text_.size() && text_[pos_] != u',' && !IsLineEnd(text_[pos_])) ++pos_;
    if (pos_ >= text_.size()) return;
    if (text_[pos_] == u'\r') {
        ++pos_;
        if (pos_ < text_.size() && text_[pos_] == u'\n') ++pos_;
    } else {
        ++pos_;
    }
}

std::optional<QString> FieldReader::Next() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
    if (pos_ >= text_.size()) return std::nullopt;

    if (text_[pos_] == u'"') {
        const qsizetype close = text_.indexOf(u'"', pos_ + 1);
        if (close < 0) {
            pos_ = text_.size();
            return std::nullopt;
        }
        QString field = text_.mid(pos_ + 1, close - pos_ - 1);
        pos_ = close + 1;
        SkipToSeparator();  // anything between the closing quote and the separator is dropped
        return field;
    }

    const qsizetype start = pos_;
    while (pos_ < text_.size() && text_[pos_] != u',' && !IsLineEnd(text_[pos_])) ++pos_;
    qsizetype end = pos_;
    while (end > start && IsBlank(text_[end - 1])) --end;
    QString field = text_.mid(start, end - start);
    SkipToSeparator();
    return field;
}

QString DecodeDataFile(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    return QString::fromLatin1(bytes);
}

std::optional<QString> ReadLatin1File(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return QString::fromLatin1(file.readAll());
}

QString QuotedField(QString text) { return u'"' + text.replace(u'"', u'\'') + u'"'; }

bool WriteFileWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // commit() renames even when the last buffered write failed (a full disk): check both
    // steps ourselves so that the old file stays when the new one is not whole.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
