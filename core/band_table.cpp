#include "core/band_table.h"

#include "core/field_reader.h"
#include "core/text_format.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {
// The band count is 16-bit.
constexpr int kMaxBands = 32767;

// One line of the file as a band: four fields, numeric edges in order. Anything else (a field
// missing or left over, text where an edge belongs, edges reversed) is no band.
std::optional<BandRecord> ParseBandLine(const QString& line) {
    FieldReader reader(line);
    const auto name = reader.Next();
    const auto desc = reader.Next();
    const auto low = reader.Next();
    const auto high = reader.Next();
    if (!name || !desc || !low || !high) return std::nullopt;
    if (const auto extra = reader.Next(); extra && !extra->isEmpty()) return std::nullopt;
    const auto lowMHz = StrictNumber(*low);
    const auto highMHz = StrictNumber(*high);
    if (!lowMHz || !highMHz || !(*lowMHz <= *highMHz)) return std::nullopt;
    return BandRecord{*name, *desc, *lowMHz, *highMHz};
}
}  // namespace

bool ReadBandFile(const QString& folder, BandTable& table) {
    table = BandTable{};
    if (folder.isEmpty()) return false;
    const auto bytes = ReadFileHead(QDir(folder).filePath(QStringLiteral("Bands.txt")), kMaxBands * kMaxDataLineBytes);
    if (!bytes) return false;
    const QString text = DecodeDataFile(*bytes);

    // A band per line, so that a damaged line costs that band only and never shifts the
    // fields of the bands after it.
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")))) {
        if (table.BandCount >= kMaxBands) break;
        if (line.trimmed().isEmpty()) continue;
        if (auto band = ParseBandLine(line)) {
            table.Bands.push_back(std::move(*band));
            ++table.BandCount;
        }
    }
    return true;
}

int UsableBandCount(const BandTable& table) {
    return std::max(0, std::min<int>(table.BandCount, static_cast<int>(table.Bands.size()) - 1));
}

QString BandLabelOf(const BandRecord& band) {
    const qsizetype blank = band.Desc.indexOf(u' ');
    QString kind = blank < 0 ? QString() : band.Desc.left(blank);
    if (kind == u"SWBC")
        kind = QStringLiteral("BC");
    else if (kind == u"BCB")
        kind.clear();
    return kind.isEmpty() ? band.Name : band.Name + u' ' + kind;
}

QString BandLabelFor(const BandTable& table, double freqMHz) {
    const int count = UsableBandCount(table);
    for (int i = 1; i <= count; ++i) {
        const BandRecord& band = table.Bands[i];
        if (band.Low <= freqMHz && freqMHz <= band.High) return BandLabelOf(band);
    }
    return QString();
}
