/*
 * Lets the operator pick a filter by button or list and a tuning step by list, and shows the
 * receiver's current choice. Clicks go to ReceiverControls, which acts on the radio; the panel
 * does not mark the choice itself. The marking follows from the radio's notifier, whose signals
 * set the buttons, caption and list rows. The lists start empty, so FillFilterList and
 * FillStepList have to run before a row can be shown in them.
 */
#include "ui/main/filter_step_panel.h"

#include "controls/receiver_controls.h"
#include <QEvent>

#include "core/tables.h"
#include "core/text_format.h"
#include "ui/frequency_list/list_rows.h"
#include "ui/main/panel_style.h"
#include "ui/main/tool_tips.h"
#include "ui/program_selection.h"
#include "ui/widgets/frame_group.h"

#include <QListWidget>
#include <QSignalBlocker>

// The handlers keep references to the radio and the program selection, so both must outlive the
// panel.
FilterStepPanel::FilterStepPanel(Radio& radio, const ProgramSelection& selection, ToolTips& tips, QWidget* parent)
    : QWidget(parent) {
    // Asked at the time of a click, not now. The two list handlers pass it on; the filter buttons
    // work without it.
    auto programSelecting = [&selection] { return selection.Active(); };
    setFixedSize(256, 196);
    filterFrame_ = new FrameGroup(QStringLiteral("AM Filters "), this);
    filterFrame_->setGeometry(0, 0, 180, 196);
    for (int k = 0; k < 6; ++k) {
        auto* b = new PanelButton(filterFrame_);
        // Two columns and three rows: button 3 has column 1 and row 1, so it stands at 60, 80.
        b->setGeometry(8 + (k % 2) * 52, 24 + (k / 2) * 56, 48, 46);
        PanelStyle::Selector(b);
        // A function rather than fixed text, because widths_ changes with the mode's profile.
        tips.Bind(b, [this, k] { return NumberText(widths_[k]) + QStringLiteral(" Hz "); });
        connect(b, &PanelButton::clicked, this, [&radio, k] { ReceiverControls(radio).FilterButtonPressed(k); });
        bwButtons_[k] = b;
    }
    bwList_ = new QListWidget(filterFrame_);
    bwList_->setGeometry(114, 22, 58, 166);
    // The mouse moves over the list's viewport, not the list widget itself, so the tip is bound
    // there.
    tips.Bind(
        bwList_->viewport(), bwList_, [] { return QStringLiteral(" Select Filter "); }, ToolTips::Kind::General);
    WireListClicks(bwList_, [&radio, programSelecting](int row) {
        ReceiverControls(radio, programSelecting).FilterListSelected(row);
    });

    stepFrame_ = new FrameGroup(QStringLiteral("Step Hz"), this);
    stepFrame_->setGeometry(186, 0, 70, 196);
    stepList_ = new QListWidget(stepFrame_);
    stepList_->setGeometry(7, 22, 56, 166);
    tips.Bind(
        stepList_->viewport(), stepList_, [] { return QStringLiteral(" Select Step Size (Hz) "); },
        ToolTips::Kind::General);
    WireListClicks(stepList_, [&radio, programSelecting](int row) {
        ReceiverControls(radio, programSelecting).StepListSelected(row);
    });
    bwList_->setAccessibleName(QStringLiteral("Filters"));
    stepList_->setAccessibleName(QStringLiteral("Step Hz"));
    for (QListWidget* list : {bwList_, stepList_}) {
        // Tab reaches the lists; a click leaves the keyboard with the window for tuning.
        list->setFocusPolicy(Qt::TabFocus);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    const ReceiverState& rx = radio.State();
    const SettingsFields& cfg = radio.Settings();
    const RadioNotifier& n = radio.Notifier();
    // The buttons take the mode's profile and light those of the filter's width; the list
    // follows the filter without running its handler.
    auto showFilter = [this, &rx, &cfg] {
        // State and settings are read through references at each signal, so the values are
        // current. The comparison is by width: two buttons with the same width both light, and
        // none does when the filter's width is not in the profile.
        const int width = FilterWidthOf(rx.CurFilterNumber);
        std::array<bool, 6> lit{};
        for (int k = 0; k < 6; ++k) lit[k] = cfg.Button[k] == width;
        ShowFilterButtons(cfg.Button, lit);
        ShowFilterRow(FilterRowFor(rx.CurFilterNumber));
    };
    connect(&n, &RadioNotifier::modeChanged, this, [this, showFilter](const QString& name) {
        // The mode's name leads the caption, as in "USB Filters". The buttons are redone too, even
        // if no filter signal comes with the mode.
        ShowFilterFrameCaption(name + QStringLiteral(" Filters"));
        showFilter();
    });
    connect(&n, &RadioNotifier::filterChanged, this, showFilter);
    connect(&n, &RadioNotifier::filterButtonsChanged, this, showFilter);
    connect(&n, &RadioNotifier::stepChanged, this, [this](int stepHz) { ShowStepRow(StepIndexFor(stepHz)); });
}

void FilterStepPanel::FillFilterList() { FillListRows(bwList_, FilterListRows()); }

void FilterStepPanel::FillStepList() { FillListRows(stepList_, StepListRows()); }

void FilterStepPanel::ShowFilterButtons(const std::array<int16_t, 6>& widths, const std::array<bool, 6>& red) {
    // Stored for the tool tips, which must name the same widths as the buttons' text.
    widths_ = widths;
    for (int k = 0; k < 6; ++k) {
        bwButtons_[k]->setText(QString::number(widths[k]));
        PanelStyle::MarkSelected(bwButtons_[k], red[k]);
    }
}

void FilterStepPanel::ShowFilterFrameCaption(const QString& caption) { filterFrame_->SetCaption(caption); }

void FilterStepPanel::ShowFilterRow(int row) {
    // Holds back the list's own signals until the method returns. Without it a change reported by
    // the radio would look like a choice by the operator. The selection model is a separate
    // object, so the highlight still moves.
    const QSignalBlocker block(bwList_);
    bwList_->setCurrentRow(row);
    // item gives null for a row outside the list, for example while it is not filled yet; there is
    // then nothing to scroll to.
    if (auto* item = bwList_->item(row)) bwList_->scrollToItem(item);
}

void FilterStepPanel::ShowStepRow(int row) {
    // Blocked for the same reason as in ShowFilterRow: the step shown here came from the radio and
    // must not be sent back to it.
    const QSignalBlocker block(stepList_);
    stepList_->setCurrentRow(row);
    if (auto* item = stepList_->item(row)) stepList_->scrollToItem(item);
}
