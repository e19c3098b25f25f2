#include "ui/window_frame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <utility>

QRect KeptInside(QRect r, const QRect& area) {
    if (area.isEmpty()) return r;
    r.moveLeft(std::max(area.left(), std::min(r.left(), area.right() + 1 - r.width())));
    r.moveTop(std::max(area.top(), std::min(r.top(), area.bottom() + 1 - r.height())));
    return r;
}

namespace {

// Rides on the window it keeps (a child object): its place until the frame is known, and the
// screen it follows.
class FrameKeeper : public QObject {
public:
    explicit FrameKeeper(QWidget* window) : QObject(window), window_(window) {
        setObjectName(QStringLiteral("frameKeeper"));
        window->installEventFilter(this);
    }
    static FrameKeeper* Of(const QWidget* window) {
        return window ? window->findChild<FrameKeeper*>(QStringLiteral("frameKeeper"), Qt::FindDirectChildrenOnly)
                      : nullptr;
    }

    void Want(QPoint frameTopLeft) {
        wanted_ = frameTopLeft;
        Watch();
        if (Settle()) return;
        // Not framed yet: the frame is taken to be as the last one was (none, the first time).
        // A window never sized yet takes the size its layout asks for when it is shown.
        const QMargins m = Margins();
        const QSize size = window_->testAttribute(Qt::WA_Resized) ? window_->size() : window_->sizeHint();
        const QRect frame(frameTopLeft, size.expandedTo(window_->minimumSize()).grownBy(m));
        MoveFrame(KeptInside(frame, Available(frame.center())).topLeft(), m);
    }
    // The place still waiting for the frame, unless the window was moved since, while hidden
    // (shown, the window manager moves it about itself while it frames it).
    std::optional<QPoint> Wanted() const {
        if (!window_->isVisible() && window_->geometry().topLeft() != placedClient_) return std::nullopt;
        return wanted_;
    }
    // The frame as the window system has it: none until the window manager has framed the
    // window (and none ever without a window manager). Asked of the native window: the widget's
    // own idea of its frame is only brought up to date by the next move.
    QMargins Margins() const {
        const QWindow* h = window_->windowHandle();
        return h && h->handle() ? h->frameMargins() : QMargins();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_) {
            switch (event->type()) {
            case QEvent::Show:
                shownOnScreen_ = false;
                // Moved by someone else since it was placed: that place stands.
                if (window_->geometry().topLeft() != placedClient_) wanted_.reset();
                Watch();
                Settle();
                break;
            case QEvent::Move:
                // Moved elsewhere while no window manager frames it: that is the window's place now.
                if (wanted_ && Margins().isNull() && window_->geometry().topLeft() != placedClient_) wanted_.reset();
                if (!Settle()) KeepSettled();
                break;
            case QEvent::WindowActivate: Settle(); break;
            case QEvent::Hide: unframed_.reset(); break;
            default: break;
            }
        } else if (watched == handle_ && event->type() == QEvent::Expose) {
            Settle();
            // Whatever placed it (a stored place, the window manager, a place given up because
            // the window moved meanwhile), its first picture is on the screen: on a slow start
            // the window manager can map it before the wanted place is taken up.
            if (!std::exchange(shownOnScreen_, true)) KeepOnScreen();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The window's native window, watched from when it exists: its first picture comes once the
    // window manager has framed it, and it says when the window changes screens.
    void Watch() {
        QWindow* h = window_->windowHandle();
        if (!h || h == handle_) return;
        if (handle_) handle_->removeEventFilter(this);
        handle_ = h;
        h->installEventFilter(this);
        connect(h, &QWindow::screenChanged, this, [this](QScreen* s) {
            FollowScreen(s);
            KeepOnScreen();
        });
        FollowScreen(h->screen());
    }
    void FollowScreen(QScreen* screen) {
        disconnect(screenChanges_);
        if (screen)
            screenChanges_ = connect(screen, &QScreen::availableGeometryChanged, this, [this] { KeepOnScreen(); });
    }
    QRect Available(QPoint at) const {
        const QScreen* s = QGuiApplication::screenAt(at);
        if (!s) s = window_->screen();
        return s ? s->availableGeometry() : QRect();
    }
    // With the window framed: its frame where it was wanted, kept on the screen.
    bool Settle() {
        if (!wanted_ || !window_->isVisible()) return false;
        const QMargins m = Margins();
        // No frame yet (and none ever without a window manager: the place set stands then).
        if (m.isNull()) return false;
        const QRect frame(*wanted_, window_->size().grownBy(m));
        wanted_.reset();
        // Where it was put before it had a frame (the window manager may be reporting another
        // place of its own just now).
        unframed_ = placedClient_;
        settled_ = KeptInside(frame, Available(frame.center())).topLeft();
        MoveFrame(settled_, m);
        return true;
    }
    // The window manager may report the place it mapped the window at once more after the
    // window was placed from its frame (a late configure): back where it was settled then. No
    // drag of the operator's ends exactly there.
    void KeepSettled() {
        if (!unframed_ || window_->geometry().topLeft() != *unframed_) return;
        const QMargins m = Margins();
        if (!m.isNull()) MoveFrame(settled_, m);
    }
    void KeepOnScreen() {
        if (!window_->isVisible()) return;
        const QMargins m = Margins();
        const QRect frame = window_->geometry().marginsAdded(m);
        MoveFrame(KeptInside(frame, Available(frame.center())).topLeft(), m);
    }
    // The client area's place follows from the frame's; QWidget::move is given it in its own
    // terms (its idea of the frame may lag the window system's).
    void MoveFrame(QPoint frameTopLeft, const QMargins& m) {
        placedClient_ = frameTopLeft + QPoint(m.left(), m.top());
        if (placedClient_ == window_->geometry().topLeft() && window_->testAttribute(Qt::WA_Moved)) return;
        if (!window_->isVisible() && window_->geometry().topLeft() != window_->pos()) {
            // Hidden after it was framed: a move would take off the old frame once more. Its
            // client area is put in place itself (its size as it was).
            const bool resized = window_->testAttribute(Qt::WA_Resized);
            window_->setGeometry(QRect(placedClient_, window_->size()));
            window_->setAttribute(Qt::WA_Resized, resized);
            return;
        }
        window_->move(placedClient_ - (window_->geometry().topLeft() - window_->pos()));
    }

    QWidget* window_;
    QPointer<QWindow> handle_;
    QMetaObject::Connection screenChanges_;
    std::optional<QPoint> wanted_;
    QPoint placedClient_;
    // Since the frame became known in this showing: where the client stood unframed, and
    // where the frame was settled.
    std::optional<QPoint> unframed_;
    QPoint settled_;
    bool shownOnScreen_ = false;
};

}  // namespace

void PlaceFrame(QWidget* window, QPoint frameTopLeft) {
    if (!window) return;
    FrameKeeper* keeper = FrameKeeper::Of(window);
    if (!keeper) keeper = new FrameKeeper(window);
    keeper->Want(frameTopLeft);
}

QPoint FramePosition(const QWidget* window) {
    const FrameKeeper* keeper = FrameKeeper::Of(window);
    if (!keeper) return window->frameGeometry().topLeft();
    if (const auto wanted = keeper->Wanted()) return *wanted;
    const QMargins m = keeper->Margins();
    return window->geometry().topLeft() - QPoint(m.left(), m.top());
}
