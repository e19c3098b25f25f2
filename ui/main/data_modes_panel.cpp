#include "ui/main/data_modes_panel.h"

#include "ui/main/panel_style.h"
#include "ui/widgets/frame_group.h"

#include <QLabel>
#include <QRadioButton>

namespace {
const char* const kRowNames[] = {"HF-Fax", "850 Rtty", "425 Rtty", "170 Rtty"};
constexpr int kRowTop = 34, kRowHeight = 18, kNormX = 96, kRevX = 140;
}  // namespace

DataModesPanel::DataModesPanel(QWidget* parent) : QWidget(parent) {
    setFixedSize(186, 132);
    frame_ = new FrameGroup(QStringLiteral("Data Modes"), this);
    frame_->setGeometry(rect());
    // It opens over other controls, which must not show through.
    frame_->SetBackColor(PanelStyle::Faceplate());

    labels_[0] = new QLabel(QStringLiteral("Norm       Rev"), frame_);
    labels_[0]->setGeometry(kNormX - 6, 16, 90, 16);
    for (int r = 0; r < 4; ++r) {
        auto* l = new QLabel(QString::fromLatin1(kRowNames[r]), frame_);
        l->setGeometry(10, kRowTop + r * kRowHeight, 80, 18);
        labels_[r + 1] = l;
    }
    for (int i = 0; i < 9; ++i) {
        auto* b = new QRadioButton(i == 8 ? QStringLiteral("None") : QString(), frame_);
        // The options are cleared all together when the frame opens, which an exclusive group
        // refuses; the handler keeps one selected at a time itself.
        b->setAutoExclusive(false);
        b->setFocusPolicy(Qt::TabFocus);
        // The option's words are the labels of its row and column.
        if (i < 8)
            b->setAccessibleName(QString::fromLatin1(kRowNames[i % 4]) +
                                 (i < 4 ? QStringLiteral(" normal") : QStringLiteral(" reversed")));
        if (i < 8)
            b->setGeometry(i < 4 ? kNormX : kRevX, kRowTop + (i % 4) * kRowHeight, 22, 18);
        else
            b->setGeometry(10, kRowTop + 4 * kRowHeight + 4, 80, 18);
        connect(b, &QRadioButton::clicked, this, [this, i] { emit optionClicked(i); });
        options_[i] = b;
    }
}

void DataModesPanel::ShowOption(int i) {
    for (int k = 0; k < 9; ++k) options_[k]->setChecked(k == i);
}
