// Buttons.Dat as a hand edit or a damaged disk may leave it.
#include "fuzz_support.h"
#include "memories/button_memories.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzApplication();
    static FuzzFolder folder;
    folder.Put(QStringLiteral("Buttons.Dat"), data, size);
    ButtonMemories buttons;
    (void)LoadButtons(folder.path(), buttons);
    folder.Clear();
    return 0;
}
