#pragma once
// The look shared by the regions of the front panel: the selected-by-red-text convention
// and the faceplate colours.

#include "ui/widgets/bgr_color.h"
#include "ui/widgets/panel_button.h"

#include <QColor>
#include <QFont>

namespace PanelStyle {

// Selected buttons and active toggles have red text (0x0000FF), the others black.
inline constexpr quint32 kSelectedText = 0x0000FF;
inline constexpr quint32 kNormalText = 0x000000;

inline void MarkSelected(PanelButton* button, bool selected) {
    button->SetTextColor(FromBgr(selected ? kSelectedText : kNormalText));
}

// The buttons whose selection is shown by their text: bold, so the red reads at a glance.
inline void Selector(PanelButton* button) {
    QFont f = button->font();
    f.setBold(true);
    button->setFont(f);
}

// The brushed-grey faceplate the frames and buttons sit on.
inline QColor Faceplate() { return QColor(0xB4, 0xB6, 0xB8); }

}  // namespace PanelStyle
