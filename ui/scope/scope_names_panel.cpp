/*
 * Stacks a waterfall over a three-column table of peaks and passes a click on a row to
 * onPeakChosen. ShowPeaks keeps a copy of the peaks in the order of the rows, so a row number is
 * also the index the click handler uses: sorting the table alone would pick the wrong peak.
 */
#include "ui/scope/scope_names_panel.h"

#include "core/units.h"
#include "ui/widgets/scope_names.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
constexpr int kTableHeight = 130;
}  // namespace

ScopeNamesPanel::ScopeNamesPanel(int leftMargin, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(leftMargin, 0, leftMargin, 4);
    waterfall_ = new ScopeWaterfall(this);
    waterfall_->setObjectName(QStringLiteral("PassWaterfall"));
    column->addWidget(waterfall_);
    peaks_ = new QTableWidget(0, 3, this);
    peaks_->setObjectName(QStringLiteral("Peaks"));
    peaks_->setHorizontalHeaderLabels(
        {QStringLiteral("Frequency"), QStringLiteral("Strength"), QStringLiteral("Station")});
    peaks_->verticalHeader()->setVisible(false);
    peaks_->horizontalHeader()->setStretchLastSection(true);
    peaks_->setSelectionBehavior(QAbstractItemView::SelectRows);
    peaks_->setSelectionMode(QAbstractItemView::SingleSelection);
    peaks_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Takes the waterfall's width, so the waterfall has to be made first.
    peaks_->setFixedSize(waterfall_->width(), kTableHeight);
    column->addWidget(peaks_);
    connect(peaks_, &QTableWidget::cellClicked, this, [this](int row, int) {
        // Calling an empty std::function throws, so a panel with no handler set ignores the click.
        if (row >= 0 && row < static_cast<int>(shown_.size()) && onPeakChosen) onPeakChosen(shown_[row]);
    });
}

void ScopeNamesPanel::ShowPeaks(const std::vector<ScopePeak>& peaks, bool khz) {
    shown_ = peaks;
    peaks_->setRowCount(static_cast<int>(peaks.size()));
    for (int row = 0; row < static_cast<int>(peaks.size()); ++row) {
        const ScopePeak& p = peaks[row];
        // Both forms resolve 10 Hz: 14.07415 MHz shows as "14074.15" or "14.07415".
        const QString f = khz ? QString::number(p.freqMHz * kKHzPerMHz, 'f', 2) : QString::number(p.freqMHz, 'f', 5);
        // The table owns its items and deletes the one it replaces.
        peaks_->setItem(row, 0, new QTableWidgetItem(f));
        peaks_->setItem(row, 1, new QTableWidgetItem(QString::number(p.reading)));
        peaks_->setItem(row, 2, new QTableWidgetItem(p.name));
    }
}
