#pragma once
// The waterfall the listening pages draw: a small row of levels a few times a second, not a
// picture. Each of kWebSpectrumColumns columns from 0 Hz to the top is the strongest bin under
// it, as a byte from 0 (kWebFloorDb or below) to 255 (a full-scale sine), the row base64 in a
// small JSON text: {"t":"spectrum","top":6000,"db":"..."}.

#include <QByteArray>
#include <vector>

inline constexpr int kWebSpectrumColumns = 128;
inline constexpr double kWebFloorDb = -120;
inline constexpr int kWebSpectrumRowsPerSecond = 5;

// The row's bytes from a frame of levels in dB, bin k at k * binHz.
QByteArray WebSpectrumRow(const std::vector<float>& db, double binHz, double topHz);
QByteArray WebSpectrumMessage(const std::vector<float>& db, double binHz, double topHz);
