/*
 * Maps a button and a bank to one slot of the memories and carries out recall, store, clearing and
 * captions on that slot. The functions keep no state of their own: the caller owns the memories,
 * the bank and the selected button and passes them in. An empty VfoString is what marks a slot as
 * empty, whatever its label holds.
 */
#include "memories/button_rules.h"

#include "core/text_format.h"
#include "core/units.h"
#include "memories/history.h"

#include <algorithm>

int SlotNumber(int button, int bank) {
    // Button 3 in bank 2 gives 3 + 8 * 2 = 19. Clamping both parts keeps the result within 1..64,
    // so slot 0 is never reached from here.
    return std::clamp(button, 1, kButtonsPerBank) + kButtonsPerBank * std::clamp(bank, 0, kBankCount - 1);
}

QString FrequencyCaption(double freqMHz, bool khz) {
    return khz ? FormatNumber(freqMHz * kKHzPerMHz, QStringLiteral("###00.000"))
               : FormatNumber(freqMHz, QStringLiteral("0#.000000"));
}

QString SlotCaption(const ButtonMemory& memory, int slot, bool khz) {
    // The number counts through the banks, so button 1 of bank 1 is slot 9.
    if (memory.VfoString.isEmpty()) return QStringLiteral("Freq ") + QString::number(slot);
    return FrequencyCaption(VfoFrequency(memory.VfoString), khz);
}

QString BankCaption(int bank) {
    return QStringLiteral("Mem Bank ") + NumberText(std::clamp(bank, 0, kBankCount - 1) + 1);
}

std::array<QString, kButtonsPerBank> BankCaptions(const ButtonMemories& buttons, int bank, bool khz) {
    std::array<QString, kButtonsPerBank> captions;
    for (int k = 1; k <= kButtonsPerBank; ++k) {
        const int slot = SlotNumber(k, bank);
        // Buttons count from 1 but the array from 0, hence k - 1.
        captions[k - 1] = SlotCaption(buttons[slot], slot, khz);
    }
    return captions;
}

// A stored bank out of range reads as its nearest before it moves.
int NextBank(int bank) {
    const int b = std::clamp(bank, 0, kBankCount - 1);
    return b == kBankCount - 1 ? 0 : b + 1;
}
int PreviousBank(int bank) {
    const int b = std::clamp(bank, 0, kBankCount - 1);
    return b == 0 ? kBankCount - 1 : b - 1;
}

std::optional<QString> RecallButton(ButtonMemories& buttons, int bank, int button, int& selectedButton) {
    ButtonMemory& m = buttons[SlotNumber(button, bank)];
    if (m.VfoString.isEmpty()) {
        // m refers to the caller's own entry, so this assignment clears the stored slot.
        m = ButtonMemory{};
        selectedButton = 0;
        return std::nullopt;
    }
    // The button within its bank is kept, not the slot: button 3 in bank 2 selects 3, not 19.
    selectedButton = std::clamp(button, 1, kButtonsPerBank);
    return m.VfoString;
}

std::optional<QString> RecallButtonByKey(const ButtonMemories& buttons, int bank, int button) {
    const ButtonMemory& m = buttons[SlotNumber(button, bank)];
    if (m.VfoString.isEmpty()) return std::nullopt;
    return m.VfoString;
}

void StoreButton(ButtonMemories& buttons, int bank, int button, const QString& vfoString) {
    buttons[SlotNumber(button, bank)] = ButtonMemory{vfoString, QString()};
}

void BankFramePress(int& bank, int& selectedButton, bool leftButton) {
    selectedButton = 0;
    bank = leftButton ? NextBank(bank) : PreviousBank(bank);
}

void ClearCurrentBank(ButtonMemories& buttons, int bank) {
    // A bank out of range clears the nearest one: bank 9 clears slots 57..64.
    for (int k = 1; k <= kButtonsPerBank; ++k) buttons[SlotNumber(k, bank)] = ButtonMemory{};
}

void ClearAllBanks(ButtonMemories& buttons) {
    // Slots run from 1 to 64 inclusive, so the container must accept index 64.
    for (int slot = 1; slot <= kButtonsPerBank * kBankCount; ++slot) buttons[slot] = ButtonMemory{};
}

QString ButtonTagTip(const ButtonMemory& memory) {
    return memory.VfoString.isEmpty() || memory.Label.isEmpty() ? QString() : u' ' + memory.Label + u' ';
}

QString TagFromEditor(const QString& text) { return text.left(kTagLength); }
