// A broadcast schedule comes from a download or a hand edit: whatever its bytes, what the import
// takes saves to a frequency file that reads back whole.
#include "database/mem_csv.h"
#include "fuzz_support.h"
#include "import_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ImportResult result = ImportEibi(FuzzBytes(data, size), 6000, 5000);
    RequireListReadsBack(result.entries);
    int listed = 0;
    for (const auto& skip : result.skips) listed += static_cast<int>(skip.lines.size());
    if (listed != result.skipped) std::abort();
    return 0;
}
