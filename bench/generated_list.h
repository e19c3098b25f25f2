#pragma once
// A full station list for the benchmarks: 32,767 entries of mixed names, sites, languages and
// times, the same list every run.

#include "database/mem_array.h"

#include <QString>
#include <random>

namespace bench {

inline FrequencyList GeneratedList(int count) {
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

}  // namespace bench
