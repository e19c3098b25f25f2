/*
 * Keeps the visited states in a short array that fills upwards and, once full, shifts down by one
 * for each new entry. StorToFifo screens out duplicates by frequency, stores the state and writes
 * the captions. FifoIndex tells it which slot is newest and whether the array is still filling.
 */
#include "memories/history.h"

#include "core/text_format.h"
#include "core/units.h"

namespace {
constexpr int kShown = 8;
constexpr int kNewestWhenFull = 8;
}  // namespace

QString HistoryCaption(const QString& vfoString, bool khz) {
    const double f = VfoFrequency(vfoString);
    return khz ? FormatNumber(f * kKHzPerMHz, QStringLiteral("0####.000")) + QStringLiteral(" kHz")
               : FormatNumber(f, QStringLiteral("0#.000000")) + QStringLiteral(" mHz");
}

QString HistoryItemCaption(const QString& vfoString, bool khz, const QString& stationName) {
    static const QString kGap = QStringLiteral("  ");
    QString caption = HistoryCaption(vfoString, khz);
    // The mode is the second comma-separated item, index 1.
    const QString mode = vfoString.section(u',', 1, 1).trimmed();
    if (!mode.isEmpty()) caption += kGap + mode;
    if (!stationName.trimmed().isEmpty()) caption += kGap + stationName.trimmed();
    return caption;
}

namespace {
QString Caption(const QString& vfoString, const HistoryRules& rules) {
    // StationName may be unset, and calling an empty std::function throws.
    const QString name = rules.StationName ? rules.StationName(VfoFrequency(vfoString)) : QString();
    return HistoryItemCaption(vfoString, rules.KHZ, name);
}
}  // namespace

bool StorToFifo(History& h, const QString& vfoString, const HistoryRules& rules) {
    if (rules.SweepActive) return false;
    const double f = VfoFrequency(vfoString);
    if (rules.CheckLastOnly) {
        // The index is -1 while the history is empty, so it is checked before it is used.
        if (h.FifoIndex >= 0 && h.FifoIndex <= kNewestWhenFull && VfoFrequency(h.Fifo[h.FifoIndex]) == f) return false;
    } else {
        for (int i = 0; i < kShown; ++i)
            if (!h.Fifo[i].isEmpty() && VfoFrequency(h.Fifo[i]) == f) return false;
    }
    // The eighth entry brings the index to 7, so the ninth is the first to take the shifting path
    // below.
    if (h.FifoIndex < kShown - 1) {
        ++h.FifoIndex;
        h.Fifo[h.FifoIndex] = vfoString;
        h.Captions[h.FifoIndex] = Caption(vfoString, rules);
        return true;
    }
    h.FifoIndex = kNewestWhenFull;
    // The new state goes in just past the shown slots. The loop then drops slot 0, moves 1..8 to
    // 0..7 and leaves slot 8 as it is, a copy of slot 7.
    h.Fifo[kNewestWhenFull] = vfoString;
    for (int i = 0; i < kShown; ++i) {
        h.Fifo[i] = h.Fifo[i + 1];
        // Every caption is rebuilt, so older entries take on the present format here too.
        h.Captions[i] = Caption(h.Fifo[i], rules);
    }
    return true;
}

void ClearHistory(History& h) {
    for (int i = 0; i < kShown; ++i) {
        h.Fifo[i].clear();
        h.Captions[i].clear();
    }
    // Slot 8 may still hold a state, but with the index at -1 neither duplicate check looks at it.
    h.FifoIndex = -1;
}

std::optional<QString> HistoryEntry(const History& h, int item) {
    if (item < 0 || item >= kShown || h.Fifo[item].isEmpty()) return std::nullopt;
    return h.Fifo[item];
}

bool AutoHistoryTick(int32_t& count, int32_t trip) {
    ++count;
    // With a trip of 10, counting from 0, the entry falls due on the 11th tick.
    if (count <= trip) return false;
    count = 0;
    return true;
}
