#pragma once
// The memory-button frame: the eight buttons of the current bank. It shows the bank; storing,
// recalling and changing banks connect to the buttons and the frame from outside.

#include "core/receiver_state.h"
#include "settings/settings_fields.h"
#include "memories/button_memories.h"

#include <QWidget>
#include <array>

class FrameGroup;
class PanelButton;
class ToolTips;

class MemoryPanel : public QWidget {
    Q_OBJECT
public:
    MemoryPanel(const SettingsFields& cfg, const ButtonMemories& buttons, ToolTips& tips, QWidget* parent = nullptr);

    // The bank's caption and the eight captions, all black.
    void ShowBank(const QString& frameCaption, const std::array<QString, 8>& captions);

    // Slot of button n (1..8) in a bank; a bank outside 0..7 counts as the nearest one.
    static int SlotNumber(int n, int bank);

    FrameGroup* BankFrame() const { return frame_; }              // captioned with the bank
    PanelButton* MemProg(int n) const { return buttons_.at(n); }  // 1..8
    // Shows button n (1..8) as the one chosen and the others not; 0 marks none.
    void MarkButton(int n);
    PanelButton* EditLabels() const { return edit_; }  // "E": edits the buttons' captions

private:
    const SettingsFields& cfg_;
    const ButtonMemories& memories_;
    FrameGroup* frame_;
    std::array<PanelButton*, 9> buttons_{};
    PanelButton* edit_ = nullptr;
};
