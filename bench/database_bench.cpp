// Speed of the frequency database on a full list: a generated file of 32,767 entries is loaded,
// shown, searched and sorted; each figure is the best of a few runs, in milliseconds.
//
//   bench_database [--runs N]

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

FrequencyList Generated(int count) {
    std::mt19937 random(320);
    const char* languages[] = {"English", "Spanish", "French", "Arabic", "Chinese", "Russian"};
    const char* names[] = {"Radio Havana", "BBC", "Voice of", "Deutsche Welle", "NHK World", "Radio Taiwan"};
    FrequencyList list;
    for (int k = 0; k < count; ++k) {
        MemEntry e;
        e.Name = QString("%1 %2").arg(names[random() % 6]).arg(random() % 1000);
        e.Frequency = 0.005 + (random() % 29995000) / 1e6;
        e.Mode = "AM";
        e.Filter = 6000;
        e.AGC = 2;
        e.Step = 5000;
        e.Location = QString("Site %1").arg(random() % 500);
        e.Language = languages[random() % 6];
        e.Start = QString("%1").arg(random() % 24 * 100, 4, 10, QChar('0'));
        e.End = QString("%1").arg(random() % 24 * 100, 4, 10, QChar('0'));
        e.Notes = "generated";
        list.MemArray.push_back(e);
    }
    return list;
}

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
    std::printf("%-28s %9.1f ms   (target < %.0f ms)%s\n", what, ms, target, ms < target ? "" : "  SLOW");
}

// A fingerprint of the list's order, printed after each sort: a change made for speed must
// leave it as it was.
QByteArray OrderPrint(const FrequencyList& list) {
    return QCryptographicHash::hash(MemFileBytes(list), QCryptographicHash::Sha1).toHex().left(12);
}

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
    if (at >= 0 && at + 1 < args.size()) runs = std::max(1, args[at + 1].toInt());

    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("Big.320");
    const FrequencyList source = Generated(kMaxMemCount);
    if (!SaveArray(source, path).ok) return 1;

    FrequencyList list;
    const auto nothing = [] {};
    Report("load 32767 entries", BestMs(runs, nothing, [&] { LoadArray(list, path); }), 150);
    Report("list fill", BestMs(runs, nothing, [&] { FillMemList(list, {}); }), 150);
    Report("search keystroke \"radio\"", BestMs(runs, nothing, [&] { FillMemList(list, {false, "", "radio"}); }), 50);
    Report("search + on-air", BestMs(runs, nothing, [&] { FillMemList(list, {true, "2330", "radio"}); }), 50);

    const auto reset = [&] { list = source; };
    const auto sortMs = [&](auto sort) { return BestMs(runs, reset, sort); };
    ReportSort("quick sort by frequency", sortMs([&] { QuickSort(list, SortKey::Freq); }), 30, list);
    ReportSort("quick sort by name", sortMs([&] { QuickSort(list, SortKey::Name); }), 30, list);
    ReportSort("quick sort by time", sortMs([&] { QuickSort(list, SortKey::Time); }), 30, list);
    ReportSort("exchange sort by frequency", sortMs([&] { ExchangeSort(list, SortKey::Freq); }), 2000, list);
    ReportSort("exchange sort by name", sortMs([&] { ExchangeSort(list, SortKey::Name); }), 2000, list);
    ReportSort("exchange sort by time", sortMs([&] { ExchangeSort(list, SortKey::Time); }), 2000, list);
    return 0;
}
