#pragma once
// The two ways of ordering the frequency list. The quick sorts order by one key (names by
// character code, so capitals come first); the exchange sort orders by frequency, then by the
// key with frequency among equals (names upper-cased as the files' 8-bit character set does).
// Each gives its own order for equal keys, and that order is part of the behaviour: an operator
// who sorts again finds equal entries where they stood before.

#include "database/mem_array.h"

#include <cstdint>
#include <vector>

// The first three are the "Sort By" choices; the others sort by a column of the list. Texts
// that are names (location, language, notes) compare as the name does, codes (mode, end time)
// as the start time does.
enum class SortKey { Freq = 1, Name = 2, Time = 3, Mode = 4, Location = 5, Language = 6, End = 7, Notes = 8 };

// Sort entries lo..hi (called with 1 and MemCount). Nothing happens while the list is locked.
void QuickSortByFreq(FrequencyList& list, int lo, int hi);
void QuickSort(FrequencyList& list, SortKey key);  // 1..MemCount

// The exchange sort in bounded steps, so a window can run it on its event loop with a progress
// display. While it runs the list is locked (Locked() is true); the entries move only when
// the last step ends. Destroying it before then leaves the list as it was.
class ExchangeSorter {
public:
    ExchangeSorter(FrequencyList& list, SortKey key);
    ~ExchangeSorter();
    ExchangeSorter(const ExchangeSorter&) = delete;
    ExchangeSorter& operator=(const ExchangeSorter&) = delete;

    // Makes about `comparisons` comparisons; true once the list is sorted.
    bool Step(int64_t comparisons);
    bool Done() const { return done_; }
    // 0..1
    double Progress() const;

private:
    void Finish();
    void ScanRow(int from, int to);

    FrequencyList& list_;
    bool owns_ = false;  // false when the list was already locked: the sorter then does nothing
    bool done_ = false;
    int passes_ = 1;
    int pass_ = 0;
    int n_ = 0;
    int i_ = 0;
    int j_ = 0;
    int64_t made_ = 0;
    int64_t total_ = 0;
    // Each entry's frequency and second key (the upper-cased name or the start time) as ranks,
    // which compare as the values they stand for, and its entry number, in the entries' present
    // order. The passes make the very exchanges the values would, on numbers small enough for
    // a wide compare to test several rows at once.
    std::vector<int16_t> freq_;
    std::vector<int16_t> key_;
    std::vector<int16_t> entry_;
};

// Runs the exchange sort to its end.
void ExchangeSort(FrequencyList& list, SortKey key);
