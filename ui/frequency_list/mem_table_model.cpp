/*
 * Presents the frequency list to a Qt view while holding only the numbers of the shown entries;
 * the texts are read from the list when the view asks. Refill works out the rows and remembers the
 * filter behind them, which lets a later Refill search only those rows and lets SetKhz repeat the
 * same search in the other unit. The list is held by reference, so it must outlive the model.
 */
#include "ui/frequency_list/mem_table_model.h"

MemTableModel::MemTableModel(const FrequencyList& list, QObject* parent) : QAbstractTableModel(parent), list_(list) {}

void MemTableModel::Refill(const MemListFilter& shown, bool onlyTheSearchGrew) {
    MemListFilter filter = shown;
    filter.khz = khz_;
    // The old rows can serve as the starting set only if every other condition is unchanged. A
    // different time or weekday could bring in entries that were not shown before.
    const bool narrowing =
        onlyTheSearchGrew && filled_ && filter.onAirOnly == shownFor_.onAirOnly && filter.now == shownFor_.now &&
        filter.weekday == shownFor_.weekday &&
        SearchNarrows(ParseSearch(shownFor_.search, shownFor_.bands), ParseSearch(filter.search, filter.bands));
    // Worked out before the reset begins, while rows_ still holds the old rows that NarrowMemList
    // reads.
    MemListRows rows = narrowing ? NarrowMemList(list_, rows_, filter) : FillMemList(list_, filter);
    beginResetModel();
    rows_ = std::move(rows.entryNumbers);
    shownFor_ = filter;
    filled_ = true;
    endResetModel();
}

void MemTableModel::Clear() {
    beginResetModel();
    rows_.clear();
    // Forces the next Refill to go through the whole list; narrowing the emptied rows could find
    // nothing.
    filled_ = false;
    endResetModel();
}

void MemTableModel::SetKhz(bool khz) {
    if (khz == khz_) return;
    khz_ = khz;
    // A number in the search finds frequencies as they are shown.
    if (filled_ && ParseSearch(shownFor_.search, shownFor_.bands).number) {
        // A full fill, without narrowing: in the other unit entries outside the present rows may
        // match the number.
        Refill(shownFor_);
        return;
    }
    // With no rows the last index would be row -1. Only the frequency texts change here, so the
    // view keeps its selection and position.
    if (!rows_.isEmpty()) {
        const int column = static_cast<int>(MemColumn::Frequency);
        emit dataChanged(index(0, column), index(static_cast<int>(rows_.size()) - 1, column), {Qt::DisplayRole});
    }
}

int MemTableModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int MemTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kMemColumnCount; }

QVariant MemTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const int n = rows_[index.row()];
    // Answered before the entry is checked, so a row still gives its number when the list no
    // longer has that entry; its texts are then empty.
    if (role == EntryRole) return n;
    if (!list_.IsEntry(n)) return {};
    const auto column = static_cast<MemColumn>(index.column());
    if (role == Qt::DisplayRole) {
        QString text = MemListCell(list_.MemArray[n], column, khz_);
        // Notes may hold line breaks: the row shows them as one line.
        if (column == MemColumn::Notes) text.replace(QChar(u'\r'), QString()).replace(u'\n', u' ');
        return text;
    }
    if (role == Qt::TextAlignmentRole && column == MemColumn::Frequency)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    return {};
}

QVariant MemTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kMemColumnCount) return {};
    if (role == Qt::DisplayRole) return MemColumnHeading(static_cast<MemColumn>(section));
    if (role == Qt::TextAlignmentRole && static_cast<MemColumn>(section) == MemColumn::Frequency)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    return {};
}
