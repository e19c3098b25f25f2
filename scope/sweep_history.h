#pragma once
// The passes of a band-scope session, kept while the window is open: each pass's UTC start,
// its range and its readings, for the waterfall under the plot and for "Save Sweep...".

#include "scope/scope_state.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

struct SweepPass {
    QDateTime startUtc;
    double startMHz = 0;
    double stepMHz = 0;
    std::array<int16_t, kScopeSamples + 1> readings{};  // 1..500 as received
};

class SweepHistory {
public:
    // Passes kept at most; the oldest goes first (a day of 55-second passes fits).
    static constexpr size_t kMaxPasses = 2000;

    void Add(const ScopeState& s, const QDateTime& startUtc);
    void Clear() { passes_.clear(); }
    const std::vector<SweepPass>& Passes() const { return passes_; }
    bool Empty() const { return passes_.empty(); }

private:
    std::vector<SweepPass> passes_;
};

// Every pass, one line a reading: its UTC start, the frequency in Hz and the reading.
QByteArray SweepHistoryCsv(const SweepHistory& history);
// Writes the file whole. On failure the old file stays and error names the file.
bool SaveSweepHistoryCsv(const QString& path, const SweepHistory& history, QString* error = nullptr);
