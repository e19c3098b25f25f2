// A spreadsheet file can hold anything. Whatever the import takes must be what a frequency file
// holds: the list, saved, reads back whole (a row it takes and the file reader refuses would
// make the whole saved file unreadable), and every row is either taken or counted as skipped.
#include "database/mem_csv.h"
#include "fuzz_support.h"
#include "import_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = FuzzBytes(data, size);
    // The first byte picks a narrower range now and then, as the settings may.
    const FrequencyRange range = size > 0 && data[0] == 'R' ? FrequencyRange{1.5, 25} : FrequencyRange{};
    const ImportResult result = ImportCsv(bytes, range);
    RequireListReadsBack(result.entries, range);
    int listed = 0;
    for (const auto& skip : result.skips) listed += static_cast<int>(skip.lines.size());
    if (listed != result.skipped) std::abort();
    (void)result.Summary();
    return 0;
}
