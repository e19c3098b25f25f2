// Speed of the frequency database on a full list: a generated file of 32,767 entries is loaded,
// shown, searched and sorted; each figure is the best of a few runs, in milliseconds.
//
//   bench_database [--runs N]

#include "generated_list.h"

#include "database/mem_file.h"
#include "database/mem_list.h"
#include "database/mem_sort.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>

namespace {

// The smallest time is kept because other load on the machine can only lengthen a run. `prepare`
// runs before the clock starts, so its cost stays out of the figure. `runs` must be at least 1, or
// the starting 1e99 comes back as the result.
double BestMs(int runs, const std::function<void()>& prepare, const std::function<void()>& work) {
    double best = 1e99;
    for (int r = 0; r < runs; ++r) {
        prepare();
        QElapsedTimer t;
        t.start();
        work();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

void Report(const char* what, double ms, double target) {
    // A time equal to the target already counts as SLOW. The test uses the unrounded value, so
    // 149.96 against 150 prints as 150.0 without the mark.
    std::printf("%-28s %9.1f ms   (target < %.0f ms)%s\n", what, ms, target, ms < target ? "" : "  SLOW");
}

// A fingerprint of the list's order, printed after each sort: a change made for speed must
// leave it as it was.
QByteArray OrderPrint(const FrequencyList& list) {
    // Twelve hex digits are the first 6 bytes of the hash, enough to compare two runs by eye.
    return QCryptographicHash::hash(MemFileBytes(list), QCryptographicHash::Sha1).toHex().left(12);
}

// `sorted` is a reference read only in here, after the caller's sort has finished, so the print
// shows the order the last run left. Hashing falls outside the measured time.
void ReportSort(const char* what, double ms, double target, const FrequencyList& sorted) {
    std::printf("%-28s %9.1f ms   (target < %.0f ms)%s   order %s\n", what, ms, target, ms < target ? "" : "  SLOW",
                OrderPrint(sorted).constData());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int runs = 5;
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf("--runs");
    // `--runs` without a value keeps 5; zero, a negative number or text that is no number gives 1.
    if (at >= 0 && at + 1 < args.size()) runs = std::max(1, args[at + 1].toInt());

    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("Big.320");
    const FrequencyList source = bench::GeneratedList(kMaxMemCount);
    if (!SaveArray(source, path).ok) return 1;

    FrequencyList list;
    const auto nothing = [] {};
    // The list loaded here is the one the save, fill and search figures below work on.
    Report("load 32767 entries", BestMs(runs, nothing, [&] { LoadArray(list, path); }), 150);
    const QString savedPath = QDir(dir.path()).filePath("Saved.320");
    Report("save 32767 entries", BestMs(runs, nothing, [&] { SaveArray(list, savedPath); }), 100);
    Report("list fill", BestMs(runs, nothing, [&] { FillMemList(list, {}); }), 150);
    Report("search keystroke \"radio\"", BestMs(runs, nothing, [&] { FillMemList(list, {false, "", "radio"}); }), 50);
    Report("search + on-air", BestMs(runs, nothing, [&] { FillMemList(list, {true, "2330", "radio"}); }), 50);

    // Each run sorts a fresh copy of the generated order; otherwise the second run would be timed
    // on a list already sorted.
    const auto reset = [&] { list = source; };
    const auto sortMs = [&](auto sort) { return BestMs(runs, reset, sort); };
    ReportSort("quick sort by frequency", sortMs([&] { QuickSort(list, SortKey::Freq); }), 30, list);
    ReportSort("quick sort by name", sortMs([&] { QuickSort(list, SortKey::Name); }), 30, list);
    ReportSort("quick sort by time", sortMs([&] { QuickSort(list, SortKey::Time); }), 30, list);
    ReportSort("exchange sort by frequency", sortMs([&] { ExchangeSort(list, SortKey::Freq); }), 50, list);
    ReportSort("exchange sort by name", sortMs([&] { ExchangeSort(list, SortKey::Name); }), 50, list);
    ReportSort("exchange sort by time", sortMs([&] { ExchangeSort(list, SortKey::Time); }), 50, list);
    return 0;
}
