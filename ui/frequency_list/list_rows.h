#pragma once
// Selection lists of rows with item data: filling them without running their handlers, and
// wiring a handler that runs as a button's click does.

#include "core/tables.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <QVariant>
#include <functional>

template <class Rows>
void FillListRows(QListWidget* list, const Rows& rows) {
    const QSignalBlocker block(list);
    list->clear();
    for (const ListRow& row : rows) {
        auto* item = new QListWidgetItem(row.text, list);
        item->setData(Qt::UserRole, row.data);
    }
}

// The handler runs for every move of the selection (from code as well; callers that do not want
// that hold a ProgramSelection scope around it) and for a left click on the row already selected, where
// the list itself reports no change.
void WireListClicks(QListWidget* list, std::function<void(int)> handler);
