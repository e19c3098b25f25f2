/*
 * Copies each finished pass out of the live scope state into a bounded list, then turns the whole
 * list into comma-separated text and writes it to disk. Samples are numbered from 1 throughout, so
 * slot 0 of a pass is never filled or written.
 */
#include "scope/sweep_history.h"

#include "core/field_reader.h"
#include "core/text_format.h"
#include "core/units.h"

void SweepHistory::Add(const ScopeState& s, const QDateTime& startUtc) {
    // Making room before the append keeps the list at kMaxPasses or fewer.
    if (passes_.size() >= kMaxPasses) passes_.erase(passes_.begin());
    SweepPass pass;
    pass.startUtc = startUtc.toUTC();
    pass.startMHz = s.StartFreq;
    pass.stepMHz = s.SampleStep;
    for (int i = 1; i <= kScopeSamples; ++i) pass.readings[i] = s.Samples[i].Raw;
    passes_.push_back(pass);
}

QByteArray SweepHistoryCsv(const SweepHistory& history) {
    QByteArray out("UTC start,Frequency (Hz),Reading\r\n");
    for (const SweepPass& pass : history.Passes()) {
        const QByteArray start = pass.startUtc.toString(Qt::ISODate).toLatin1();
        for (int i = 1; i <= kScopeSamples; ++i) {
            // Sample 1 lies one step above the start: from 7 MHz with a 0.001 MHz step it is 7.001
            // MHz.
            const int64_t hz = RoundHalfEven((pass.startMHz + pass.stepMHz * i) * kHzPerMHz);
            out += start + ',' + QByteArray::number(static_cast<qlonglong>(hz)) + ',' +
                   QByteArray::number(pass.readings[i]) + "\r\n";
        }
    }
    return out;
}

bool SaveSweepHistoryCsv(const QString& path, const SweepHistory& history, QString* error) {
    if (WriteFileWhole(path, SweepHistoryCsv(history))) return true;
    if (error) *error = QStringLiteral("Could not write the sweeps to %1").arg(path);
    return false;
}
