/*
 * Runs one handler both for a change of the current row and for a left press on the row that was
 * already current. PressWatcher sees a press on the viewport before the list does and notes row
 * and button; the pressed slot then compares the pressed row with that note.
 */
#include "ui/frequency_list/list_rows.h"

#include <QEvent>
#include <QMouseEvent>

namespace {
// Notes the selected row before a press can move it.
class PressWatcher : public QObject {
public:
    PressWatcher(QListWidget* list) : QObject(list), list_(list) { list->viewport()->installEventFilter(this); }
    int rowBeforePress = -1;
    bool leftPress = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress && watched == list_->viewport()) {
            rowBeforePress = list_->currentRow();
            leftPress = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QListWidget* list_;
};
}  // namespace

void WireListClicks(QListWidget* list, std::function<void(int)> handler) {
    auto* watcher = new PressWatcher(list);
    QObject::connect(list, &QListWidget::currentRowChanged, list, [handler](int row) {
        // Row -1 means that no row is current, as after the list is emptied.
        if (row >= 0) handler(row);
    });
    QObject::connect(list, &QListWidget::pressed, list, [watcher, handler](const QModelIndex& index) {
        // With row 2 current, a press on row 5 finds 2 noted and stops here, since
        // currentRowChanged has already run the handler for it.
        if (index.isValid() && watcher->leftPress && index.row() == watcher->rowBeforePress) handler(index.row());
    });
}
