#include "ui/aux_window_place.h"

#include "core/text_format.h"
#include "platform/screen_metrics.h"
#include "settings/settings_keys.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstring>

void PlaceAuxWindow(QWidget* window, double leftTwips, double topTwips, double widthTwips, double heightTwips,
                    bool onTop) {
    window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    const QPoint size = TwipsToPixels(widthTwips, heightTwips);
    // The twips size is the window's intended size; bigger fonts than the layout was drawn for may
    // need more.
    window->resize(window->minimumSizeHint().expandedTo(QSize(size.x(), size.y())));
    window->move(TwipsToPixels(leftTwips, topTwips));
}

QPointF AuxWindowTwips(const QWidget* window) { return PixelsToTwips(window->pos()); }

namespace {

// The rect moved the least way that puts it on the screen (its top left when it is larger).
QRect OnScreen(QRect r, const QRect& screen) {
    r.moveLeft(std::max(screen.left(), std::min(r.left(), screen.right() + 1 - r.width())));
    r.moveTop(std::max(screen.top(), std::min(r.top(), screen.bottom() + 1 - r.height())));
    return r;
}

qint64 Covered(const QRect& r, const WindowPlacement& p) {
    auto area = [&](const QRect& o) {
        const QRect i = r.intersected(o);
        return i.isEmpty() ? qint64{0} : qint64{i.width()} * i.height();
    };
    qint64 sum = area(p.main);
    for (const QRect& o : p.others) sum += area(o);
    return sum;
}

}  // namespace

QPoint PlaceBeside(const WindowPlacement& p) {
    const QRect self(QPoint(), p.size);
    if (p.chosen) return OnScreen(self.translated(*p.chosen), p.screen).topLeft();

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

    std::optional<QPoint> best;
    qint64 bestCovered = 0;
    for (const QPoint& c : candidates) {
        const QRect r = self.translated(c);
        if (p.screen.contains(r) && Covered(r, p) == 0) return c;
        const QRect kept = OnScreen(r, p.screen);
        const qint64 covered = Covered(kept, p);
        if (!best || covered < bestCovered) {
            best = kept.topLeft();
            bestCovered = covered;
        }
    }
    return *best;
}

void PlaceBesideMain(QWidget* window, const QWidget* main, bool keepStored) {
    if (!window || !main || !main->isVisible()) return;
    window->ensurePolished();
    if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
    // A window not yet shown has no frame: it will get one like the main window's.
    const QRect mainFrame = main->frameGeometry(), mainInner = main->geometry();
    const QSize frame(mainFrame.width() - mainInner.width(), mainFrame.height() - mainInner.height());

    WindowPlacement p;
    p.size = window->size() + frame;
    const QScreen* screen = main->screen();
    p.screen = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    p.main = mainFrame;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w == window || w == main || !w->isVisible()) continue;
        const Qt::WindowType type = w->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop || type == Qt::SplashScreen) continue;
        p.others << w->frameGeometry();
    }
    if (keepStored) p.chosen = window->pos();
    window->move(PlaceBeside(p));
}

namespace {
const SettingKey* KeyNamed(const char* name) {
    for (const SettingKey& key : SettingKeys())
        if (std::strcmp(key.readName, name) == 0) return &key;
    return nullptr;
}
}  // namespace

double* PositionField(Context& ctx, const char* key) {
    const SettingKey* row = KeyNamed(key);
    if (!row) return nullptr;
    const FieldRef field = row->field(ctx);
    double* const* twips = std::get_if<double*>(&field);
    return twips ? *twips : nullptr;
}

StoredPosition PositionKeys(Context& ctx, const char* topKey, const char* leftKey) {
    const SettingKey* keys[] = {KeyNamed(topKey), KeyNamed(leftKey)};
    if (!keys[0] || !keys[1]) return {};
    auto isDefault = [&ctx](const SettingKey* key) {
        const auto missing = KeyValueText(key->ifMissing, PrimaryScreenTwips());
        // A pixel apart is the same place: twips go through whole pixels and back.
        const double tolerance = std::max(TwipsPerPixelX(), TwipsPerPixelY());
        return missing && std::abs(LenientNumber(SettingText(key->field(ctx))) - LenientNumber(*missing)) <= tolerance;
    };
    StoredPosition stored;
    stored.byOperator = [=] { return !(isDefault(keys[0]) && isDefault(keys[1])); };
    stored.forget = [&ctx, keys] {
        for (const SettingKey* key : keys)
            if (const auto missing = KeyValueText(key->ifMissing, PrimaryScreenTwips()))
                StoreSettingText(*key, key->field(ctx), *missing);
    };
    return stored;
}
