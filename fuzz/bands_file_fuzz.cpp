// Bands.txt, the operator's band table, and the label lookup over what it read.
#include "core/band_table.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzApplication();
    static FuzzFolder folder;
    folder.Put(QStringLiteral("Bands.txt"), data, size);
    BandTable table;
    if (ReadBandFile(folder.path(), table))
        for (double f : {0.0, 0.5, 5.0, 9.58, 29.999, 1e16}) (void)BandLabelFor(table, f);
    folder.Clear();
    return 0;
}
