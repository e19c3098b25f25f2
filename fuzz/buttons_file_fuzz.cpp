// Buttons.Dat as a hand edit or a damaged disk may leave it (the file's text, as the loader reads it).
#include "fuzz_support.h"
#include "memories/button_memories.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ButtonMemories buttons;
    (void)ParseButtons(QString::fromLatin1(FuzzBytes(data, size)), buttons);
    return 0;
}
