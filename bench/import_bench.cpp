// A 100 MB import, read as the window reads it: in slices of at most 20 ms on the event loop,
// into an empty list that fills up after 32,767 entries. Generated files: a spreadsheet (CSV) of
// 1.62 million rows and an EiBi schedule of the same size. It reports the time until the list
// holds its entries (the reading, the append and the list's fill), the longest slice, the
// number of slices and the peak resident memory of the process; then a file of rows that are
// all refused, which is read to its end.
//
//   bench_import [--mb N]

#include "generated_list.h"

#include "core/text_format.h"
#include "database/mem_csv.h"
#include "database/mem_list.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {
constexpr int kSliceMs = 20;

long PeakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

// Writes rows until the file holds `bytes`, a block at a time (the benchmark itself must not
// hold the file).
bool Generate(const QString& path, qint64 bytes, bool eibi, bool refused = false) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    QByteArray block;
    if (!eibi) block = kCsvHeader.toUtf8() + "\r\n";
    for (qint64 k = 0; f.size() + block.size() < bytes; ++k) {
        const double khz = 2300 + (k * 5) % 25000;
        if (eibi)
            block +=
                QStringLiteral("%1;%2-%3;Mo-Fr;USA;Station number %4;E;NAm;remarks here\n")
                    .arg(PlainNumber(khz))
                    .arg(ZeroPad(QString::number(k % 24), 2) + "00", ZeroPad(QString::number((k + 1) % 24), 2) + "30")
                    .arg(k)
                    .toUtf8();
        else
            block += QStringLiteral("Station number %1,%2,AM,6000,2,5000,0,Somewhere,English,0600,0800,Notes,0,0\r\n")
                         .arg(k)
                         .arg(PlainNumber(refused ? khz : khz / 1000))
                         .toUtf8();
        if (block.size() > (1 << 20)) {
            if (f.write(block) != block.size()) return false;
            block.clear();
        }
    }
    return f.write(block) == block.size();
}

// Into an empty list, or added to `list` (entries it holds left out).
void Run(const char* what, const QString& path, ImportKind kind, FrequencyList list = {}) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    const bool adding = list.MemCount() > 0;
    QElapsedTimer total;
    total.start();
    ImportReader reader(file, kind, {}, {}, {kMaxMemCount - list.MemCount(), adding ? &list : nullptr});
    const double startMs = total.nsecsElapsed() / 1e6;
    double longest = 0;
    int slices = 0;
    for (bool more = true; more; ++slices) {
        QElapsedTimer slice;
        slice.start();
        more = reader.Slice(kSliceMs);
        longest = std::max(longest, slice.nsecsElapsed() / 1e6);
    }
    ImportResult result = reader.TakeResult();
    const size_t taken = result.entries.size();
    QElapsedTimer fill;
    fill.start();
    AppendEntries(list, std::move(result.entries));
    const int shown = static_cast<int>(FillMemList(list, {}).entryNumbers.size());
    const double fillMs = fill.nsecsElapsed() / 1e6;
    const double ms = total.nsecsElapsed() / 1e6;
    std::printf("%s: %zu entries (%d shown), %.1f MB of %.1f MB read\n", what, taken, shown,
                reader.BytesRead() / 1048576.0, file.size() / 1048576.0);
    std::printf("  until the list holds them %8.1f ms   (target < 3000 ms)%s\n", ms, ms < 3000 ? "" : "  SLOW");
    std::printf("  longest slice             %8.1f ms   (target < 50 ms)%s, %d slices; append and fill %.1f ms\n",
                longest, longest < 50 ? "" : "  SLOW", slices, fillMs);
    if (adding) std::printf("  the list's entries hashed %8.1f ms (before the first slice)\n", startMs);
    std::printf("  peak resident memory      %8ld MB   (target < 150 MB)%s\n", PeakRssMb(),
                PeakRssMb() < 150 ? "" : "  HIGH");
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    qint64 mb = 100;
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf("--mb");
    if (at >= 0 && at + 1 < args.size()) mb = std::max(1, args[at + 1].toInt());
    QTemporaryDir dir;
    const QString csv = QDir(dir.path()).filePath("big.csv");
    const QString eibi = QDir(dir.path()).filePath("big_eibi.txt");
    if (!Generate(csv, mb << 20, false) || !Generate(eibi, mb << 20, true)) {
        std::fprintf(stderr, "cannot write the generated files in %s\n", qPrintable(dir.path()));
        return 1;
    }
    std::printf("generated files: peak resident memory %ld MB\n", PeakRssMb());
    Run("CSV", csv, ImportKind::Csv);
    Run("EiBi schedule", eibi, ImportKind::Eibi);
    Run("CSV added to a list of 30000", csv, ImportKind::Csv, bench::GeneratedList(30000));
    // The worst case: nothing fits the receiver (every frequency in kHz), so the whole file is read.
    const QString refused = QDir(dir.path()).filePath("refused.csv");
    if (!Generate(refused, mb << 20, false, true)) return 1;
    Run("CSV, every row refused", refused, ImportKind::Csv);
    return 0;
}
