#pragma once
// Where the program's other windows stand. The small windows (keypad, band selector, compact
// window) keep their stored positions and sizes in twips, and each may be kept above other
// windows. Every secondary window opens beside the main window, fully on the screen and clear
// of the main window and of the program's other windows, unless the operator put it somewhere
// before: that stored position wins (pulled onto the screen if the screen has shrunk).

#include <QList>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>

class QBoxLayout;
class QWidget;
struct SettingsFields;

// Moves the window to its stored position, sizes it from twips and, when asked, keeps it on top.
void PlaceAuxWindow(QWidget* window, double leftTwips, double topTwips, double widthTwips, double heightTwips,
                    bool onTop);
// Puts the window's frame at a stored position in twips, kept on the screen.
void MoveToTwips(QWidget* window, double leftTwips, double topTwips);
// The window's frame position in twips (left, top), as it is stored when the window closes.
QPointF AuxWindowTwips(const QWidget* window);

struct WindowPlacement {
    QSize size;                    // the window with its frame
    QRect screen;                  // the part of the screen windows may use
    QRect main;                    // the main window with its frame
    QList<QRect> others;           // the program's other windows on the screen
    std::optional<QPoint> chosen;  // where the operator left it
    // The main window's controls (digits, meter, buttons, the open list), which are worse to
    // cover than the rest of it.
    QList<QRect> controls;
    // How small the window may be made, with its frame; empty: it keeps its size.
    QSize minSize;
};

// Gap between windows placed side by side, in pixels.
constexpr int kWindowGap = 8;
// A window that may be made smaller to stand clear is kept at least this big (or its own size).
constexpr QSize kUsableWindow(360, 240);

// The window's frame: the operator's position kept on the screen, or the first place right
// of, below, left of or above the main window (sliding along that side past the other
// windows), then anywhere else, where it is wholly on the screen and covers no window. A
// window that may be made smaller then takes the largest clear place that holds it at its
// smallest. Failing that, the place that covers least of the main window's controls (then of
// the main window, then of the others).
QRect PlaceBeside(const WindowPlacement& p);
// The main window's controls where they stand on the screen: the visible children of its
// central widget.
QList<QRect> MainWindowControls(const QWidget* main);

// Moves (and, when it has no room, shrinks) a window that is about to be shown where
// PlaceBeside says, from the windows as they are now. keepStored: its present position is the
// operator's.
void PlaceBesideMain(QWidget* window, const QWidget* main, bool keepStored);

// For a window that may be made smaller than its controls need (to stand clear of the panel on
// a small screen): a page added to `layout` (with all the room) whose controls scroll then.
QWidget* AddScrollingPage(QBoxLayout* layout, QWidget* window);
// Sizes the window so that its scrolling page shows whole (what adjustSize does for another).
void FitToPage(QWidget* window);

// A window's stored position keys as the placement sees them.
struct StoredPosition {
    // The keys hold a place the operator chose: anything but the value the keys have when
    // nothing was stored (their defaults are no place of their own). Null: never.
    std::function<bool()> byOperator;
    // Puts the keys back to that value, for a window closed where the program put it: the
    // next run places it afresh beside the main window, wherever that is then.
    std::function<void()> forget;
};
StoredPosition PositionKeys(SettingsFields& cfg, const char* topKey, const char* leftKey);
// The field a position key in twips fills; null when the key is none such.
double* PositionField(SettingsFields& cfg, const char* key);
