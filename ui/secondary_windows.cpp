#include "ui/secondary_windows.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {
// A window manager may nudge a window it maps by a pixel or two: that is no move of the operator's.
constexpr int kUnmovedPixels = 2;
}  // namespace

SecondaryWindows::SecondaryWindows(double twipsPerPixelX, double twipsPerPixelY, QObject* parent)
    : QObject(parent),
      tppX_(twipsPerPixelX > 0 ? twipsPerPixelX : 15),
      tppY_(twipsPerPixelY > 0 ? twipsPerPixelY : 15) {}

SecondaryWindows::~SecondaryWindows() {
    for (auto& e : entries_)
        if (e.window) {
            e.window->removeEventFilter(this);
            delete e.window.data();
        }
}

void SecondaryWindows::Register(Registration r) {
    const QString name = r.name;
    entries_.insert(name, Entry{std::move(r), {}, false, {}, false, {}});
}

QWidget* SecondaryWindows::Show(const QString& name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    Entry& e = *it;
    if (!e.window) {
        e.window = e.reg.create();
        if (!e.window) return nullptr;
        e.window->setAttribute(Qt::WA_DeleteOnClose, false);
        // Its tips show while another window has the keyboard too.
        e.window->setAttribute(Qt::WA_AlwaysShowToolTips);
        e.window->installEventFilter(this);
        e.placed = false;
    }
    if (!e.window->isVisible()) {
        const bool onTop = e.reg.onTop && e.reg.onTop();
        e.window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        emit aboutToShow(name);
        if (!e.placed) Place(e);
        // Every opening: where the operator put it, else beside the main window as things
        // stand now.
        const bool keep = e.movedByOperator || (e.reg.stored.byOperator && e.reg.stored.byOperator());
        e.putAt.reset();
        if (main_ && main_->isVisible()) {
            PlaceBesideMain(e.window, main_, keep);
            if (!keep) e.putAt = e.window->pos();
        }
        e.window->show();
    }
    e.window->raise();
    e.window->activateWindow();
    return e.window;
}

QWidget* SecondaryWindows::Find(const QString& name) const {
    const auto it = entries_.constFind(name);
    return it == entries_.cend() ? nullptr : it->window.data();
}

void SecondaryWindows::SetOpener(const QString& name, QObject* opener) {
    if (auto it = entries_.find(name); it != entries_.end()) it->opener = opener;
}

QObject* SecondaryWindows::Opener(const QString& name) const {
    const auto it = entries_.constFind(name);
    return it == entries_.cend() ? nullptr : it->opener.data();
}

bool SecondaryWindows::IsShown(const QString& name) const {
    const QWidget* w = Find(name);
    return w && w->isVisible();
}

void SecondaryWindows::Close(const QString& name) {
    if (QWidget* w = Find(name)) w->close();
}

void SecondaryWindows::CloseAll() {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->window && it->window->isVisible()) it->window->close();
}

void SecondaryWindows::ApplyOnTop(const QString& name) {
    auto it = entries_.find(name);
    if (it == entries_.end() || !it->window) return;
    const bool onTop = it->reg.onTop && it->reg.onTop();
    const bool visible = it->window->isVisible();
    it->window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);  // hides a shown window
    if (visible) it->window->show();
}

void SecondaryWindows::Place(Entry& e) {
    e.placed = true;
    if (!e.reg.top || !e.reg.left) return;
    const double x = *e.reg.left / tppX_, y = *e.reg.top / tppY_;
    // A stored position that is no number, or off every screen, leaves the window where the
    // system puts it.
    if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > 32000 || std::abs(y) > 32000) return;
    e.window->move(static_cast<int>(x), static_cast<int>(y));
}

void SecondaryWindows::StorePosition(const Entry& e) {
    if (!e.window || !e.reg.top || !e.reg.left) return;
    *e.reg.left = e.window->pos().x() * tppX_;
    *e.reg.top = e.window->pos().y() * tppY_;
}

SecondaryWindows::Entry* SecondaryWindows::EntryFor(const QObject* window) {
    for (auto& e : entries_)
        if (e.window == window) return &e;
    return nullptr;
}

bool SecondaryWindows::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close || event->type() == QEvent::Hide) {
        if (Entry* e = EntryFor(watched); e && e->window->isVisible()) {
            StorePosition(*e);
            if (event->type() == QEvent::Close) emit closed(e->reg.name);
        }
    }
    // After the window has stored its position (its close handler runs before it hides): left
    // where it was put, its keys forget that place; moved, it is the operator's from now on.
    if (event->type() == QEvent::Hide)
        if (Entry* e = EntryFor(watched); e && e->putAt) {
            if ((e->window->pos() - *e->putAt).manhattanLength() > kUnmovedPixels)
                e->movedByOperator = true;
            else if (e->reg.stored.forget)
                e->reg.stored.forget();
        }
    return QObject::eventFilter(watched, event);
}
