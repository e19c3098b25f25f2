/*
 * Squeezes a frame of dB levels into a row of bytes of fixed length and wraps it as base64 in a
 * JSON text. An empty frame gives a row of zeros, so the length stays the same.
 */
#include "web/web_spectrum.h"

#include "spectrum/audio_spectrum.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

QByteArray WebSpectrumRow(const std::vector<float>& db, double binHz, double topHz) {
    QByteArray row(kWebSpectrumColumns, '\0');
    if (db.empty()) return row;
    const std::vector<float> columns = ColumnsOf(db, binHz, topHz, kWebSpectrumColumns);
    for (int x = 0; x < kWebSpectrumColumns; ++x) {
        // Maps kWebFloorDb to 0 and 0 dB to 1: -60 dB gives 0.5, which is stored as 128.
        const double t = std::clamp((columns[x] - kWebFloorDb) / -kWebFloorDb, 0.0, 1.0);
        row[x] = static_cast<char>(static_cast<unsigned char>(std::lround(t * 255)));
    }
    return row;
}

QByteArray WebSpectrumMessage(const std::vector<float>& db, double binHz, double topHz) {
    const QJsonObject o{{QStringLiteral("t"), QStringLiteral("spectrum")},
                        {QStringLiteral("top"), topHz},
                        {QStringLiteral("db"), QString::fromLatin1(WebSpectrumRow(db, binHz, topHz).toBase64())}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}
