#include "ui/main/keyboard_access.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <algorithm>

namespace {
bool TabStop(const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) != 0; }

// The region's focusable controls in the window's present Tab order.
QList<QWidget*> StopsIn(QWidget* region) {
    QList<QWidget*> stops;
    const QList<QWidget*> inside = region->findChildren<QWidget*>();
    QWidget* w = region->window();
    QWidget* const start = w;
    do {
        if (w != region && TabStop(w) && inside.contains(w)) stops.append(w);
        w = w->nextInFocusChain();
    } while (w && w != start);
    return stops;
}

struct WindowItem {
    const char* caption;  // the button's
    const char* text;     // the menu item's
    const char* keys;
};

// The shortcuts stay clear of the panel's own keys (digits, + and -, K and M, F1-F10) and of
// the menus' Alt letters.
constexpr WindowItem kWindowItems[] = {
    {"Pad", "&Keypad", "Ctrl+K"},
    {"Band", "&Band Selector", "Ctrl+B"},
    {"BS", "Band &Scope", "Ctrl+G"},
    {"Sked", "Sc&heduler", "Ctrl+T"},
    {"Rec", "&Recorder", "Ctrl+R"},
    {"Data", "&Data Modes", "Ctrl+D"},
    {"DB", "Send to Data&base", "Ctrl+Shift+D"},
    {"Mini", "&Mini Window", "Ctrl+M"},
    {"File", "Frequency &List", "Ctrl+L"},
};
}  // namespace

void OrderTabStops(const QList<TabRegion>& regions) {
    QList<QWidget*> chain;
    for (const TabRegion& r : regions) {
        QList<QWidget*> stops = StopsIn(r.region);
        if (r.byRows) {
            // Controls in a layout stand at their places only once it has run.
            if (QLayout* layout = r.region->layout()) layout->activate();
            auto at = [&r](const QWidget* w) { return w->mapTo(r.region, QPoint(0, 0)); };
            std::stable_sort(stops.begin(), stops.end(), [&at](const QWidget* a, const QWidget* b) {
                const QPoint pa = at(a), pb = at(b);
                return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
            });
        }
        chain += stops;
    }
    for (qsizetype i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

QMenu* BuildWindowsMenu(QMenuBar* bar, QWidget* panel, QMenu* before) {
    auto* menu = new QMenu(QStringLiteral("&Windows"), bar);
    const QList<QAbstractButton*> buttons = panel->findChildren<QAbstractButton*>();
    for (const WindowItem& item : kWindowItems) {
        const QString caption = QString::fromLatin1(item.caption);
        const auto found = std::find_if(buttons.begin(), buttons.end(),
                                        [&caption](const QAbstractButton* b) { return b->text() == caption; });
        if (found == buttons.end()) continue;
        QAction* a = menu->addAction(QString::fromLatin1(item.text));
        a->setShortcut(QKeySequence(QString::fromLatin1(item.keys)));
        a->setObjectName(caption);
        QAbstractButton* button = *found;
        // The captions are abbreviations; the item's words name the button for a screen reader.
        button->setAccessibleName(a->text().remove(u'&'));
        QObject::connect(a, &QAction::triggered, button, [button] {
            if (button->isEnabled()) button->click();
        });
    }
    bar->insertMenu(before ? before->menuAction() : nullptr, menu);
    return menu;
}
