#pragma once
// The owner of the program's other windows (frequency editor, scheduler, recorder, band scope,
// options, Mini, keypad, band selector, ...). A window is registered once with how to make it
// and which position keys it keeps; the owner creates it on first use, shows it modeless
// (optionally on top), raises it, places it from its keys (twips) and gives its position back
// when it closes. Each time it opens it goes beside the main window unless the operator has put
// it somewhere (its keys hold a place of the operator's, or it was moved in this run). At the end of the run it closes every one of them.
//
// A new window is its class plus one row of the window table (ui/window_table).

#include "ui/aux_window_place.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

class SecondaryWindows : public QObject {
    Q_OBJECT
public:
    struct Registration {
        QString name;                      // "FrmSked", "BScope", ...
        std::function<QWidget*()> create;  // makes the window (parentless or a top-level)
        double* top = nullptr;             // its position keys, in twips; null: not kept
        double* left = nullptr;
        std::function<bool()> onTop;  // whether it stays on top; null: no
        // Whether the position it takes from its keys is one the operator chose (else it opens
        // beside the main window), and how to forget it when it closes where it was put.
        StoredPosition stored;
    };

    SecondaryWindows(double twipsPerPixelX, double twipsPerPixelY, QObject* parent = nullptr);
    ~SecondaryWindows() override;

    void Register(Registration r);
    // The window the others open beside; without one they open where their keys say.
    void SetMainWindow(QWidget* main) { main_ = main; }
    // Creates the window when needed, then shows, places (the first time it is shown), raises
    // and activates it.
    QWidget* Show(const QString& name);
    // The window when it exists (shown or not).
    QWidget* Find(const QString& name) const;
    template <class W>
    W* Find(const QString& name) const {
        return qobject_cast<W*>(Find(name));
    }
    // Its button or menu item, kept with it (a registered window only).
    void SetOpener(const QString& name, QObject* opener);
    QObject* Opener(const QString& name) const;
    template <class O>
    O* Opener(const QString& name) const {
        return qobject_cast<O*>(Opener(name));
    }
    bool IsShown(const QString& name) const;
    // Gives its position back and closes it.
    void Close(const QString& name);
    void CloseAll();
    // Applies a changed "on top" setting to the window at once.
    void ApplyOnTop(const QString& name);

signals:
    // Before a window that is not visible is placed and shown: it loads what it shows (and may
    // take its place from its keys), then it is placed.
    void aboutToShow(const QString& name);
    void closed(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        Registration reg;
        QPointer<QWidget> window;
        bool placed = false;
        std::optional<QPoint> putAt;   // where it was put beside the main window
        bool movedByOperator = false;  // since then, in this run
        QPointer<QObject> opener;
    };
    void Place(Entry& e);
    void StorePosition(const Entry& e);
    Entry* EntryFor(const QObject* window);

    double tppX_, tppY_;
    QPointer<QWidget> main_;
    QHash<QString, Entry> entries_;
};
