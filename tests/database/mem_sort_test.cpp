#include "database/mem_sort.h"

#include "db_fixture.h"

#include <QHash>
#include <QStringList>
#include <cstdint>
#include <utility>
#include <gtest/gtest.h>

#include "support/qt_print.h"

namespace {

QStringList Names(const FrequencyList& list) {
    QStringList names;
    for (int n = 1; n <= list.MemCount(); ++n)
        names << list.MemArray[n].Name + u'@' + QString::number(list.MemArray[n].Frequency);
    return names;
}

FrequencyList Mixed() {
    return ListOf({Station("bravo", 6.195, "2300"), Station("Zulu", 9.0, "0100"), Station("Alpha", 7.0, "1200"),
                   Station("bravo", 5.975, "0000"), Station("alpha", 7.0, "1200"), Station("Zulu", 4.0, "0100")});
}

TEST(QuickSort, OrdersByOneKeyWithCapitalsFirst) {
    FrequencyList list = Mixed();
    QuickSort(list, SortKey::Name);
    EXPECT_EQ(Names(list), QStringList({"Alpha@7", "Zulu@9", "Zulu@4", "alpha@7", "bravo@6.195", "bravo@5.975"}));

    list = Mixed();
    QuickSort(list, SortKey::Freq);
    EXPECT_EQ(Names(list), QStringList({"Zulu@4", "bravo@5.975", "bravo@6.195", "alpha@7", "Alpha@7", "Zulu@9"}));

    list = Mixed();
    QuickSort(list, SortKey::Time);
    EXPECT_EQ(Names(list), QStringList({"bravo@5.975", "Zulu@4", "Zulu@9", "alpha@7", "Alpha@7", "bravo@6.195"}));
}

TEST(QuickSort, PivotIsTheMiddleWithHalvesToEven) {
    // Four equal keys: the pivot position decides where each swap goes, so the order shows it.
    FrequencyList list = ListOf({Station("a", 5), Station("b", 5), Station("c", 5), Station("d", 5)});
    QuickSortByFreq(list, 1, 4);
    EXPECT_EQ(Names(list), QStringList({"c@5", "d@5", "a@5", "b@5"}));
}

TEST(ExchangeSort, OrdersByKeyThenFrequencyIgnoringCase) {
    FrequencyList list = Mixed();
    ExchangeSort(list, SortKey::Name);
    EXPECT_EQ(Names(list), QStringList({"alpha@7", "Alpha@7", "bravo@5.975", "bravo@6.195", "Zulu@4", "Zulu@9"}));

    list = Mixed();
    ExchangeSort(list, SortKey::Time);
    EXPECT_EQ(Names(list), QStringList({"bravo@5.975", "Zulu@4", "Zulu@9", "Alpha@7", "alpha@7", "bravo@6.195"}));

    list = Mixed();
    ExchangeSort(list, SortKey::Freq);
    EXPECT_EQ(Names(list), QStringList({"Zulu@4", "bravo@5.975", "bravo@6.195", "alpha@7", "Alpha@7", "Zulu@9"}));
}

// Upper-cased as the files' 8-bit character set does it: "ß" and "ÿ" have no capital there and
// keep their codes above every letter, so "Masse" comes before "Maß".
TEST(ExchangeSort, NamesUpperCaseAsTheEightBitCharacterSetDoes) {
    FrequencyList list = ListOf({Station("ÿ", 5), Station("Maß", 5), Station("zulu", 5), Station("Masse", 5),
                                 Station("émile", 5), Station("ß", 5), Station("Ändern", 5)});
    ExchangeSort(list, SortKey::Name);
    EXPECT_EQ(Names(list), QStringList({"Masse@5", "Maß@5", "zulu@5", "Ändern@5", "émile@5", "ß@5", "ÿ@5"}));
}

// The exchange rule applied to the entries themselves, one comparison at a time.
void ReferenceExchangeSort(FrequencyList& list, SortKey key) {
    auto& a = list.MemArray;
    const int n = list.MemCount();
    const auto freqOver = [](const MemEntry& x, const MemEntry& y) { return x.Frequency > y.Frequency; };
    // The order of Crowded's names without regard to case, written out; other names here are
    // small letters and digits, which compare as they stand.
    static const QHash<QString, int> kNameOrder = {{"ALFA", 0},  {"alfa", 0},  {"Bravo", 1}, {"delta", 2},
                                                   {"Delta", 2}, {"echo", 3},  {"Masse", 4}, {"Maß", 5},
                                                   {"Émile", 6}, {"émile", 6}, {"ÿ", 7}};
    const auto keyOver = [key](const MemEntry& x, const MemEntry& y) {
        if (key != SortKey::Name) return x.Start > y.Start;
        if (kNameOrder.contains(x.Name) && kNameOrder.contains(y.Name))
            return kNameOrder.value(x.Name) > kNameOrder.value(y.Name);
        return x.Name > y.Name;
    };
    for (int pass = 0; pass < (key == SortKey::Freq ? 1 : 2); ++pass)
        for (int i = 1; i < n; ++i)
            for (int j = i + 1; j <= n; ++j)
                if (freqOver(a[i], a[j]) || (pass == 1 && keyOver(a[i], a[j]))) std::swap(a[i], a[j]);
}

// Few distinct names (in mixed case), frequencies and start times, so most entries tie on one
// key and many on both; numbered notes tell tied entries apart.
FrequencyList Crowded(int count, unsigned seed, unsigned frequencies = 4) {
    const QStringList names = {"delta", "Delta", "echo",  "ALFA",  "alfa", "Bravo",
                               "Masse", "Maß",   "Émile", "émile", "ÿ"};
    FrequencyList list;
    for (int k = 0; k < count; ++k) {
        seed = seed * 1103515245u + 12345u;
        MemEntry e = Station(names[(seed >> 8) % names.size()], 5 + (seed >> 12) % frequencies * 0.005,
                             QString("%1").arg((seed >> 16) % 3 * 600, 4, 10, QChar('0')));
        e.Notes = QString::number(k);
        list.MemArray.push_back(e);
    }
    return list;
}

TEST(ExchangeSort, GivesTheOrderOfTheExchangesOnListsWithTies) {
    // Lengths from two to a few hundred, seeds that give different runs of ties: few names,
    // frequencies and times, so most entries tie on one key and many on both.
    // With many frequencies most ties are on the name or time alone.
    for (const int count : {2, 3, 4, 5, 7, 8, 9, 16, 17, 40, 301, 1000}) {
        for (const unsigned seed : {1u, 7u, 12345u}) {
            for (const SortKey key : {SortKey::Freq, SortKey::Name, SortKey::Time}) {
                FrequencyList expected =
                    Crowded(count, seed * 977u + static_cast<unsigned>(count), seed == 7u ? 90u : 4u);
                FrequencyList list = expected;
                ReferenceExchangeSort(expected, key);
                ExchangeSort(list, key);
                EXPECT_EQ(list.MemArray, expected.MemArray)
                    << "count " << count << " seed " << seed << " key " << static_cast<int>(key);
            }
        }
    }
    // Descending frequencies: every comparison exchanges.
    FrequencyList descending, expected;
    for (int k = 0; k < 100; ++k) descending.MemArray.push_back(Station(QString("n%1").arg(k % 7), 20 - k * 0.1));
    expected = descending;
    ReferenceExchangeSort(expected, SortKey::Name);
    ExchangeSort(descending, SortKey::Name);
    EXPECT_EQ(descending.MemArray, expected.MemArray);
}

TEST(Sorts, AColumnsTextSortsAsTheNameOrTheTimeDoes) {
    // The names carried into the location: the quick sort puts capitals first, the exchange
    // sort ignores case and orders equals by frequency.
    FrequencyList byLocation = Mixed();
    for (int n = 1; n <= byLocation.MemCount(); ++n) byLocation.MemArray[n].Location = byLocation.MemArray[n].Name;
    for (const bool quick : {true, false}) {
        FrequencyList byName = byLocation, located = byLocation;
        if (quick) {
            QuickSort(byName, SortKey::Name);
            QuickSort(located, SortKey::Location);
        } else {
            ExchangeSort(byName, SortKey::Name);
            ExchangeSort(located, SortKey::Location);
        }
        EXPECT_EQ(Names(located), Names(byName)) << (quick ? "quick" : "exchange");
    }

    // The end time sorts by character code, then by frequency in the exchange sort.
    FrequencyList byEnd = ListOf(
        {Station("a", 9.0, "0000", "2400"), Station("b", 7.0, "0000", "0200"), Station("c", 6.0, "0000", "2400")});
    ExchangeSort(byEnd, SortKey::End);
    EXPECT_EQ(Names(byEnd), QStringList({"b@7", "c@6", "a@9"}));
}

TEST(Sorts, TinyListsAndSlotZeroStayPut) {
    for (int count = 0; count <= 1; ++count) {
        FrequencyList list;
        if (count) list.MemArray.push_back(Station("only", 9));
        QuickSort(list, SortKey::Name);
        ExchangeSort(list, SortKey::Time);
        EXPECT_EQ(list.MemCount(), count);
    }
    FrequencyList list = Mixed();
    list.MemArray[0].Name = "slot zero";  // would move if a sort touched it
    QuickSort(list, SortKey::Name);
    ExchangeSort(list, SortKey::Name);
    EXPECT_EQ(list.MemArray[0].Name, "slot zero");

    list.EditorIndex = 1;  // no sort while the editor holds the list
    const auto before = Names(list);
    QuickSort(list, SortKey::Freq);
    ExchangeSort(list, SortKey::Freq);
    EXPECT_EQ(Names(list), before);
}

}  // namespace
