#pragma once
// What the import and editor targets check: a list they produce, saved, reads back as a file
// the program accepts, to the same entries, and saves again to the same bytes.

#include "database/mem_array.h"
#include "database/mem_file.h"

#include <cstdlib>
#include <vector>

inline void RequireListReadsBack(const std::vector<MemEntry>& entries, const FrequencyRange& range = {}) {
    FrequencyList list;
    if (AppendEntries(list, entries) != 0) std::abort();
    for (const MemEntry& e : entries)
        if (StorableEntryFault(e, range) != EntryFault::None) std::abort();
    const QByteArray written = MemFileBytes(list);
    const auto back = ParseMemFile(written);
    if (!back || back->size() != entries.size()) std::abort();
    FrequencyList again;
    AppendEntries(again, *back);
    if (MemFileBytes(again) != written) std::abort();
}
