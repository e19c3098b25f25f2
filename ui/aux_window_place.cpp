#include "ui/aux_window_place.h"

#include "core/receiver_state.h"
#include "core/text_format.h"
#include "platform/screen_metrics.h"
#include "settings/settings_keys.h"
#include "ui/window_frame.h"

#include <QApplication>
#include <QBoxLayout>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

void PlaceAuxWindow(QWidget* window, double leftTwips, double topTwips, double widthTwips, double heightTwips,
                    bool onTop) {
    window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    const QPoint size = TwipsToPixels(widthTwips, heightTwips);
    // The twips size is the window's intended size; fonts bigger than the layout was drawn for may
    // need more. Its controls stand where they were put: the window is not stretched (and a window
    // manager offers no maximising for a window of one size).
    window->setFixedSize(window->minimumSizeHint().expandedTo(QSize(size.x(), size.y())));
    MoveToTwips(window, leftTwips, topTwips);
}

void MoveToTwips(QWidget* window, double leftTwips, double topTwips) {
    PlaceFrame(window, TwipsToPixels(leftTwips, topTwips));
}

QPointF AuxWindowTwips(const QWidget* window) { return PixelsToTwips(FramePosition(window)); }

namespace {

qint64 Area(const QRect& r, const QRect& o) {
    const QRect i = r.intersected(o);
    return i.isEmpty() ? qint64{0} : qint64{i.width()} * i.height();
}

// How badly a place covers what the operator looks at: first the main window's controls, then
// the rest of the main window, then the other windows. Lower is better, compared in that order.
struct Cover {
    qint64 controls = 0, main = 0, others = 0;
    bool None() const { return controls == 0 && main == 0 && others == 0; }
    bool operator<(const Cover& o) const {
        return std::tie(controls, main, others) < std::tie(o.controls, o.main, o.others);
    }
};

Cover Covered(const QRect& r, const WindowPlacement& p) {
    Cover c;
    for (const QRect& k : p.controls) c.controls += Area(r, k);
    c.main = Area(r, p.main);
    for (const QRect& o : p.others) c.others += Area(r, o);
    return c;
}

// The largest window no smaller than p.minSize nor larger than p.size with its top left at
// `at` that is on the screen and covers nothing: cut short at the first window in its way.
std::optional<QRect> ShrunkAt(QPoint at, const WindowPlacement& p) {
    // Short of the screen's edges by a gap: its frame may turn out thicker than the main
    // window's (a window manager gives a window that can be resized a grip along its bottom).
    const QRect screen = p.screen.adjusted(0, 0, -kWindowGap, -kWindowGap);
    if (!screen.contains(at)) return std::nullopt;
    QRect r = QRect(at, p.size).intersected(screen);
    QList<QRect> blockers = p.others;
    blockers << p.main;
    for (bool cut = true; cut;) {
        cut = false;
        for (const QRect& b : std::as_const(blockers)) {
            if (!r.intersects(b)) continue;
            // Narrower (ending before it) or shorter (ending above it), whichever keeps more.
            const int w = b.left() - kWindowGap - r.left(), h = b.top() - kWindowGap - r.top();
            const qint64 narrower = w > 0 ? qint64{w} * r.height() : -1, shorter = h > 0 ? qint64{r.width()} * h : -1;
            if (narrower < 0 && shorter < 0) return std::nullopt;
            if (narrower >= shorter)
                r.setWidth(w);
            else
                r.setHeight(h);
            cut = true;
        }
    }
    if (r.width() < p.minSize.width() || r.height() < p.minSize.height()) return std::nullopt;
    return r;
}

}  // namespace

QRect PlaceBeside(const WindowPlacement& p) {
    const QRect self(QPoint(), p.size);
    if (p.chosen) return KeptInside(self.translated(*p.chosen), p.screen);

    const QRect& m = p.main;
    const int w = p.size.width(), h = p.size.height();
    // Along a side: level with the main window's top (or left) edge, with its other edge, or
    // just past one of the other windows.
    QList<int> ys{m.top(), m.bottom() + 1 - h}, xs{m.left(), m.right() + 1 - w};
    for (const QRect& o : p.others) {
        ys << o.bottom() + 1 + kWindowGap << o.top() - kWindowGap - h;
        xs << o.right() + 1 + kWindowGap << o.left() - kWindowGap - w;
    }
    // Nearest the main window's top (or left) edge first.
    std::stable_sort(ys.begin(), ys.end(), [&](int a, int b) { return std::abs(a - m.top()) < std::abs(b - m.top()); });
    std::stable_sort(xs.begin(), xs.end(),
                     [&](int a, int b) { return std::abs(a - m.left()) < std::abs(b - m.left()); });
    QList<QPoint> candidates;
    for (int y : ys) candidates << QPoint(m.right() + 1 + kWindowGap, y);
    for (int x : xs) candidates << QPoint(x, m.bottom() + 1 + kWindowGap);
    for (int y : ys) candidates << QPoint(m.left() - kWindowGap - w, y);
    for (int x : xs) candidates << QPoint(x, m.top() - kWindowGap - h);
    // Failing those, anywhere against an edge of the screen, of a window or of a control.
    QList<int> gridX{p.screen.left(), p.screen.right() + 1 - w}, gridY{p.screen.top(), p.screen.bottom() + 1 - h};
    QList<QRect> edges = p.others + p.controls;
    edges << m;
    for (const QRect& e : std::as_const(edges)) {
        gridX << e.right() + 1 + kWindowGap << e.left() - kWindowGap - w << e.left() << e.right() + 1 - w;
        gridY << e.bottom() + 1 + kWindowGap << e.top() - kWindowGap - h << e.top() << e.bottom() + 1 - h;
    }
    for (int y : std::as_const(gridY))
        for (int x : std::as_const(gridX)) candidates << QPoint(x, y);

    for (const QPoint& c : std::as_const(candidates)) {
        const QRect r = self.translated(c);
        if (p.screen.contains(r) && Covered(r, p).None()) return r;
    }
    // A window that may be made smaller: the largest clear place that leaves it usable.
    if (!p.minSize.isEmpty() && p.minSize != p.size) {
        std::optional<QRect> best;
        for (const QPoint& c : std::as_const(candidates))
            if (const auto r = ShrunkAt(KeptInside(QRect(c, QSize(1, 1)), p.screen).topLeft(), p))
                if (!best || qint64{r->width()} * r->height() > qint64{best->width()} * best->height()) best = r;
        if (best) return *best;
    }
    std::optional<QRect> best;
    Cover bestCovered;
    for (const QPoint& c : std::as_const(candidates)) {
        const QRect kept = KeptInside(self.translated(c), p.screen);
        const Cover covered = Covered(kept, p);
        if (!best || covered < bestCovered) {
            best = kept;
            bestCovered = covered;
        }
    }
    return *best;
}

QList<QRect> MainWindowControls(const QWidget* main) {
    QList<QRect> controls;
    const auto* window = qobject_cast<const QMainWindow*>(main);
    const QWidget* panel = window ? window->centralWidget() : nullptr;
    if (!panel) return controls;
    for (const QWidget* c : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisible()) controls << QRect(panel->mapToGlobal(c->pos()), c->size());
    return controls;
}

void PlaceBesideMain(QWidget* window, const QWidget* main, bool keepStored) {
    if (!window || !main || !main->isVisible()) return;
    window->ensurePolished();
    if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
    // A window not yet shown has no frame: it will get one like the main window's (or the one
    // it had when it was last shown).
    const QRect mainFrame = main->frameGeometry(), mainInner = main->geometry();
    QSize frame(mainFrame.width() - mainInner.width(), mainFrame.height() - mainInner.height());
    if (const QWindow* h = window->windowHandle(); h && h->handle() && !h->frameMargins().isNull()) {
        const QMargins m = h->frameMargins();
        frame = QSize(m.left() + m.right(), m.top() + m.bottom());
    }

    WindowPlacement p;
    p.size = window->size() + frame;
    // A window of one size stays that size; another may be made smaller down to what its
    // controls need, and no smaller than a usable window.
    if (window->minimumSize() != window->maximumSize()) {
        const QSize usable(std::min(window->width(), kUsableWindow.width()),
                           std::min(window->height(), kUsableWindow.height()));
        p.minSize = window->minimumSizeHint().expandedTo(window->minimumSize()).expandedTo(usable) + frame;
        p.minSize = p.minSize.boundedTo(p.size);
    }
    const QScreen* screen = main->screen();
    p.screen = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    p.main = mainFrame;
    p.controls = MainWindowControls(main);
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w == window || w == main || !w->isVisible()) continue;
        const Qt::WindowType type = w->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop || type == Qt::SplashScreen) continue;
        p.others << w->frameGeometry();
    }
    if (keepStored) p.chosen = FramePosition(window);
    const QRect place = PlaceBeside(p);
    if (place.size() != p.size) window->resize(place.size() - frame);
    PlaceFrame(window, place.topLeft());
}

QWidget* AddScrollingPage(QBoxLayout* layout, QWidget* window) {
    auto* scroll = new QScrollArea(window);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // No stop of the Tab chain of its own: the keys go from control to control as before.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* page = new QWidget(scroll);
    scroll->setWidget(page);
    layout->addWidget(scroll, 1);
    return page;
}

void FitToPage(QWidget* window) {
    const auto* scroll = window->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    if (!scroll || !scroll->widget()) return window->adjustSize();
    // The scroll area asks for less than its page: the window grows by the difference.
    window->resize(window->sizeHint() + (scroll->widget()->sizeHint() - scroll->sizeHint()).expandedTo(QSize(0, 0)));
}

namespace {
const SettingKey* KeyNamed(const char* name) {
    for (const SettingKey& key : SettingKeys())
        if (std::strcmp(key.readName, name) == 0) return &key;
    return nullptr;
}

// A window's position keys fill settings fields only: the receiver's part of the targets is
// never reached through them.
FieldRef FieldOf(const SettingKey& key, SettingsFields& cfg) {
    static ReceiverState noReceiver;
    static AudioState noAudio;
    static LinkState noLink;
    return key.field(SettingsTargets{cfg, noReceiver, noAudio, noLink});
}
}  // namespace

double* PositionField(SettingsFields& cfg, const char* key) {
    const SettingKey* row = KeyNamed(key);
    if (!row) return nullptr;
    const FieldRef field = FieldOf(*row, cfg);
    double* const* twips = std::get_if<double*>(&field);
    return twips ? *twips : nullptr;
}

StoredPosition PositionKeys(SettingsFields& cfg, const char* topKey, const char* leftKey) {
    const SettingKey* keys[] = {KeyNamed(topKey), KeyNamed(leftKey)};
    if (!keys[0] || !keys[1]) return {};
    auto isDefault = [&cfg](const SettingKey* key) {
        const auto missing = KeyValueText(key->ifMissing, PrimaryScreenTwips());
        // A pixel apart is the same place: twips go through whole pixels and back.
        const double tolerance = std::max(TwipsPerPixelX(), TwipsPerPixelY());
        return missing &&
               std::abs(LenientNumber(SettingText(FieldOf(*key, cfg))) - LenientNumber(*missing)) <= tolerance;
    };
    StoredPosition stored;
    stored.byOperator = [=] { return !(isDefault(keys[0]) && isDefault(keys[1])); };
    stored.forget = [&cfg, keys] {
        for (const SettingKey* key : keys)
            if (const auto missing = KeyValueText(key->ifMissing, PrimaryScreenTwips()))
                StoreSettingText(*key, FieldOf(*key, cfg), *missing);
    };
    return stored;
}
