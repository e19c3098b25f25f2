#pragma once
// The two ways of ordering the frequency list. The quick sorts order by one key (names by
// character code, so capitals come first); the exchange sort orders by frequency, then by the
// key with frequency among equals (names upper-cased as the files' 8-bit character set does).
// Each gives its own order for equal keys, and that order is part of the behaviour: an operator
// who sorts again finds equal entries where they stood before.

#include "database/mem_array.h"

// The first three are the "Sort By" choices; the others sort by a column of the list. Texts
// that are names (location, language, notes) compare as the name does, codes (mode, end time)
// as the start time does.
enum class SortKey { Freq = 1, Name = 2, Time = 3, Mode = 4, Location = 5, Language = 6, End = 7, Notes = 8 };

// Sort entries lo..hi (called with 1 and MemCount). Nothing happens while the list is locked.
void QuickSortByFreq(FrequencyList& list, int lo, int hi);
void QuickSort(FrequencyList& list, SortKey key);  // 1..MemCount

// The exchange sort: the order of its passes of exchanges over all pairs, reached in
// n log n time.
void ExchangeSort(FrequencyList& list, SortKey key);

// Entries 1..MemCount in the opposite order: a sorted list the other way round. Nothing while
// the list is locked.
void ReverseOrder(FrequencyList& list);
