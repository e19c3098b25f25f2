#pragma once
// What the memory buttons do, without the buttons: recall, store, bank changes, clearing,
// captions and tags. The main window shows the results.

#include "memories/button_memories.h"

#include <QString>
#include <array>
#include <optional>

constexpr int kButtonsPerBank = 8;
constexpr int kBankCount = 8;
constexpr int kTagLength = 32;

// Slot 1..64 of button 1..8 in bank 0..7; a bank or button out of range counts as the nearest.
int SlotNumber(int button, int bank);

// A slot's frequency as its caption shows it: "9580.000" in kHz, "09.580000" in MHz.
QString FrequencyCaption(double freqMHz, bool khz);
QString SlotCaption(const ButtonMemory& memory, int slot, bool khz);  // "Freq 9" when empty
// "Mem Bank  1" for bank 0 (a blank stands where a sign would be).
QString BankCaption(int bank);
std::array<QString, kButtonsPerBank> BankCaptions(const ButtonMemories& buttons, int bank, bool khz);

// The bank after or before, wrapping 7 -> 0 and 0 -> 7 (F10 and F9, the frame's left and
// right presses).
int NextBank(int bank);
int PreviousBank(int bank);

// A left click on button 1..8: the state to tune to, or nothing when the slot is empty, in
// which case the slot is cleared of any tag it carried. SelectedButton follows the click
// (0 after an empty slot).
std::optional<QString> RecallButton(ButtonMemories& buttons, int bank, int button, int& selectedButton);
// F1..F8: the state to tune to; an empty slot is left as it is and SelectedButton stays.
std::optional<QString> RecallButtonByKey(const ButtonMemories& buttons, int bank, int button);
// A right press: the present state goes into the slot and the old tag is dropped.
void StoreButton(ButtonMemories& buttons, int bank, int button, const QString& vfoString);
// A press on the bank frame: left moves to the next bank, right to the one before; no button
// is selected afterwards.
void BankFramePress(int& bank, int& selectedButton, bool leftButton);

void ClearCurrentBank(ButtonMemories& buttons, int bank);
void ClearAllBanks(ButtonMemories& buttons);

// Tool tip of a button while "ButtonTips" is on: " tag " for a tagged slot, else empty.
QString ButtonTagTip(const ButtonMemory& memory);
// The tag editor's text as stored: its first 32 characters.
QString TagFromEditor(const QString& text);
