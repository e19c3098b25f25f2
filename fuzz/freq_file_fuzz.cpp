// A frequency file can come from anywhere (another program, a hand edit, a download): whatever
// its bytes, reading it must neither crash nor hand on an entry outside its ranges, and a list
// that was read writes back to a file that reads to the same list.
#include "database/mem_array.h"
#include "database/mem_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto entries = ParseMemFile(bytes);
    if (!entries) return 0;
    FrequencyList list;
    for (const MemEntry& e : *entries) {
        if (!EntryIsValid(e)) std::abort();
        list.MemArray.push_back(e);
    }
    // Written once, the file is in the program's own form: reading and writing it again must
    // give the same bytes.
    const QByteArray written = MemFileBytes(list);
    const auto again = ParseMemFile(written);
    if (!again || again->size() != entries->size()) std::abort();
    FrequencyList second;
    for (const MemEntry& e : *again) second.MemArray.push_back(e);
    if (MemFileBytes(second) != written) std::abort();
    return 0;
}
