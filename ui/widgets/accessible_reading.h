#pragma once
// What a screen reader reads from a part the program paints itself (the digits, the meter, the
// knobs, the slide rule, the passband picture, a lamp): its role, and a name and a value that
// follow what the part shows; for a knob also the numbers of its level and range. The program's
// own windows that are plain widgets are read as windows.

#include <QAccessible>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

struct AccessibleReading {
    QAccessible::Role role = QAccessible::StaticText;
    // The name; without one, the widget's accessibleName.
    std::function<QString()> name = {};
    // The value as it is read out; without one, none.
    std::function<QString()> value = {};
    // A part that holds a level: the level and its range (nothing where it holds none).
    std::function<std::optional<double>()> level = {};
    std::function<double()> minimum = {};
    std::function<double()> maximum = {};
};

// Gives a widget its reading. Call it as the widget is made, before anything asks for the
// widget's accessible interface (the first answer is kept).
void SetAccessibleReading(QWidget* widget, AccessibleReading reading);

// The part's name and value changed: tells a listening screen reader. Costs nothing while none
// listens.
void AnnounceReading(QWidget* widget);
// Also hands every announcement to a listener (none: only to the screen reader). For a check of
// what is announced where no screen reader's bus is present.
void ListenToReadings(std::function<void(QAccessibleEvent&)> listener);

// Reads the program's windows that are plain widgets as windows; set once, by the first reading
// given or by the main window.
void ReadPlainWindowsAsWindows();
