#include "core/band_table.h"

#include "core/field_reader.h"
#include "core/text_format.h"

#include <QDir>
#include <QFile>

#include <algorithm>

bool ReadBandFile(const QString& folder, BandTable& table) {
    table = BandTable{};
    QFile file(QDir(folder).filePath(QStringLiteral("Bands.txt")));
    if (folder.isEmpty() || !file.open(QIODevice::ReadOnly)) return false;
    FieldReader reader(DecodeDataFile(file.readAll()));
    file.close();

    std::vector<BandRecord> bands(1);
    for (;;) {
        reader.SkipBlankLines();
        if (reader.AtEnd()) break;
        const auto name = reader.Next();
        const auto desc = reader.Next();
        const auto low = reader.Next();
        const auto high = reader.Next();
        if (!name || !desc || !low || !high) return false;
        const auto lowMHz = StrictNumber(*low);
        const auto highMHz = StrictNumber(*high);
        if (!lowMHz || !highMHz) return false;
        // The band count is 16-bit; a longer file is a broken file.
        if (bands.size() > 32767) return false;
        bands.push_back(BandRecord{*name, *desc, *lowMHz, *highMHz});
    }
    table.BandCount = static_cast<int>(bands.size()) - 1;
    table.Bands = std::move(bands);
    return true;
}

QString BandLabelFor(const BandTable& table, double freqMHz) {
    const int count = std::min<int>(table.BandCount, static_cast<int>(table.Bands.size()) - 1);
    for (int i = 1; i <= count; ++i) {
        const BandRecord& band = table.Bands[i];
        if (band.Low <= freqMHz && freqMHz <= band.High) {
            const qsizetype blank = band.Desc.indexOf(u' ');
            QString kind = blank < 0 ? QString() : band.Desc.left(blank);
            if (kind == u"SWBC") kind = QStringLiteral("BC");
            else if (kind == u"BCB") kind.clear();
            return kind.isEmpty() ? band.Name : band.Name + u' ' + kind;
        }
    }
    return QString();
}
