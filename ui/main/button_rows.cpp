/*
 * Places buttons made elsewhere in two fixed-size rows. ButtonRow sorts them in a layout, while
 * LowerButtons computes a fixed position for each.
 */
#include "ui/main/button_rows.h"

#include "ui/widgets/panel_button.h"

#include <QHBoxLayout>
#include <QLabel>

ButtonRow::ButtonRow(QWidget* parent) : QWidget(parent) {
    setFixedSize(254, 58);
    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(0, 22, 0, 8);
    layout_->setSpacing(3);
    // The stretch stays last, as buttons are inserted before it, and packs them to the left.
    layout_->addStretch();
}

// places_ mirrors the layout's order, so an index in one fits the other. With Data present, Sked
// goes in at 0 and Band then at 2; a missing button leaves no gap.
void ButtonRow::AddButton(PanelButton* button, Place place) {
    button->setFixedSize(33, 28);
    qsizetype at = 0;
    while (at < places_.size() && places_[at] < place) ++at;
    places_.insert(at, place);
    layout_->insertWidget(static_cast<int>(at), button);
}

LowerButtons::LowerButtons(QWidget* parent) : QWidget(parent) {
    setFixedSize(196, 126);
    toggleVfo_ = new PanelButton(QStringLiteral("A"), this);
    toggleVfo_->setGeometry(140, 14, 44, 40);
    QFont f = toggleVfo_->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    toggleVfo_->setFont(f);
    toggleVfo_->setAccessibleName(QStringLiteral("VFO A"));
    vfoLabel_ = new QLabel(QStringLiteral("VFO"), this);
    vfoLabel_->setGeometry(140, 56, 44, 16);
    vfoLabel_->setAlignment(Qt::AlignCenter);
}

void LowerButtons::AddButton(PanelButton* button, Place place) {
    button->setParent(this);
    button->setGeometry(8 + 44 * static_cast<int>(place), 14, 40, 40);
    // setParent hides a widget, so it must be shown again.
    button->show();
}

void LowerButtons::ShowVfo(const QString& caption) {
    toggleVfo_->setText(caption);
    toggleVfo_->setAccessibleName(QStringLiteral("VFO ") + caption);
}
