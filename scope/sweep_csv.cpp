/*
 * Turns the sweep held in the scope state into CSV text in memory, then hands that text to one
 * whole-file write.
 */
#include "scope/sweep_csv.h"

#include "core/field_reader.h"
#include "core/text_format.h"
#include "core/units.h"

QByteArray SweepCsv(const ScopeState& s) {
    QByteArray out("Frequency (Hz),Reading\r\n");
    for (int i = 1; i <= kScopeSamples; ++i) {
        // Sample i lies i steps above StartFreq, so the first row is one step past the start.
        const int64_t hz = RoundHalfEven((s.StartFreq + s.SampleStep * i) * kHzPerMHz);
        out += QByteArray::number(static_cast<qlonglong>(hz)) + ',' + QByteArray::number(s.Samples[i].Raw) + "\r\n";
    }
    return out;
}

bool SaveSweepCsv(const QString& path, const ScopeState& s, QString* error) {
    if (WriteFileWhole(path, SweepCsv(s))) return true;
    if (error) *error = QStringLiteral("Could not write the sweep to %1").arg(path);
    return false;
}
