#pragma once
// The frequency list as a table: one row per shown entry, one column per field. The rows are a
// vector of entry numbers over MemArray: a new search or the on-air filter changes only that
// vector, and the view asks for the texts of the rows it paints.

#include "database/mem_list.h"

#include <QAbstractTableModel>
#include <QList>

class MemTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Item data of a row: its entry number.
    static constexpr int EntryRole = Qt::UserRole;

    MemTableModel(const FrequencyList& list, QObject* parent = nullptr);

    // Shows the entries the filter lets through. `onlyTheSearchGrew`: nothing but the search
    // text changed since the last fill and it contains the old one (the operator typed on), so
    // only the rows shown can still match.
    void Refill(const MemListFilter& filter, bool onlyTheSearchGrew = false);
    // Shows nothing (the list control cleared).
    void Clear();
    // The frequency column in kHz or MHz, as the display.
    void SetKhz(bool khz);

    int EntryAt(int row) const { return row >= 0 && row < rows_.size() ? rows_[row] : 0; }
    int RowOf(int entry) const { return static_cast<int>(rows_.indexOf(entry)); }
    const QList<int>& Rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const FrequencyList& list_;
    QList<int> rows_;
    MemListFilter shownFor_;
    bool filled_ = false;
    bool khz_ = false;
};
