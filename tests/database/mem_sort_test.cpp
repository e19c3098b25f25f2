#include "database/mem_sort.h"

#include "db_fixture.h"

#include <QStringList>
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

TEST(ExchangeSort, InSmallStepsGivesTheSameOrderAndHoldsTheList) {
    FrequencyList whole, stepped;
    for (int k = 0; k < 200; ++k) {
        const auto e = Station(QString("n%1").arg((k * 37) % 23), 5 + (k * 53) % 17, QString("%1").arg((k * 7) % 24, 2, 10, QChar('0')) + "00");
        whole.MemArray.push_back(e);
        stepped.MemArray.push_back(e);
    }
    ExchangeSort(whole, SortKey::Name);

    {
        ExchangeSorter sorter(stepped, SortKey::Name);
        int steps = 0;
        while (!sorter.Step(7)) {
            ++steps;
            EXPECT_TRUE(stepped.Locked());
            EXPECT_FALSE(DeleteEntry(stepped, 1));
        }
        EXPECT_GT(steps, 1000);
        EXPECT_DOUBLE_EQ(sorter.Progress(), 1);
    }
    EXPECT_FALSE(stepped.Locked());
    EXPECT_EQ(Names(stepped), Names(whole));

    // Given up half way, the list stays as it was.
    FrequencyList again = ListOf({Station("b", 2), Station("a", 1)});
    {
        ExchangeSorter sorter(again, SortKey::Freq);
        EXPECT_TRUE(again.Locked());
    }
    EXPECT_FALSE(again.Locked());
    EXPECT_EQ(Names(again), QStringList({"b@2", "a@1"}));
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
