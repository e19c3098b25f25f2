/*
 * Lays out eight memory buttons and an edit button in one frame and repaints them when told to.
 * Captions and the chosen mark are pushed in by callers, while tool tips read the settings and
 * memories through references, so both must outlive the panel. It stores and recalls nothing
 * itself.
 */
#include "ui/main/memory_panel.h"

#include "core/receiver_state.h"
#include "memories/button_rules.h"
#include "ui/main/panel_style.h"
#include "ui/main/tool_tips.h"
#include "ui/widgets/frame_group.h"

MemoryPanel::MemoryPanel(const SettingsFields& cfg, const ButtonMemories& buttons, ToolTips& tips, QWidget* parent)
    : QWidget(parent), cfg_(cfg), memories_(buttons) {
    setFixedSize(640, 58);
    frame_ = new FrameGroup(QStringLiteral("Mem Bank  1"), this);
    frame_->setGeometry(rect());
    for (int n = 1; n <= 8; ++n) {
        auto* b = new PanelButton(QStringLiteral("Freq %1").arg(n), frame_);
        // Button 8 starts at 8 + 7 * 75 = 533 and ends at 605, just short of the edit button at
        // 608.
        b->setGeometry(8 + (n - 1) * 75, 22, 72, 28);
        // A tagged memory shows its tag; an empty slot or one without a tag shows none.
        tips.Bind(
            b, [this, n] { return ButtonTagTip(memories_[SlotNumber(n, cfg_.BankNumber)]); },
            ToolTips::Kind::MemoryButton);
        // Index 0 stays null, so loops over the buttons start at 1.
        buttons_[n] = b;
    }
    edit_ = new PanelButton(QStringLiteral("E"), frame_);
    edit_->setAccessibleName(QStringLiteral("Edit button labels"));
    edit_->setGeometry(608, 22, 24, 28);
}

// Without the leading :: the call would find this member again and recurse without end.
int MemoryPanel::SlotNumber(int n, int bank) { return ::SlotNumber(n, bank); }

void MemoryPanel::ShowBank(const QString& frameCaption, const std::array<QString, 8>& captions) {
    frame_->SetCaption(frameCaption);
    for (int n = 1; n <= 8; ++n) {
        buttons_[n]->setText(captions[n - 1]);
        PanelStyle::MarkSelected(buttons_[n], false);
    }
}

void MemoryPanel::MarkButton(int n) {
    for (int k = 1; k <= kButtonsPerBank; ++k) PanelStyle::MarkSelected(MemProg(k), k == n);
}
