#pragma once
// The program's secondary windows, one row each: its name, how it is made, the settings keys
// that hold its position and who reads them, whether it stays on top, and the button or menu
// item that opens it. The main window goes through the table once: it registers every window
// with SecondaryWindows and puts each opener in its place. A new window is its class and a row
// here (and, when it keeps a position, its two settings fields and key rows).

#include "ui/options/config_scr.h"
#include "ui/services.h"

#include <QString>
#include <span>

class AuxWindowButtons;
class ButtonRow;
class FilterStepPanel;
class FrequencyListPanel;
class LowerButtons;
class OptionsMenus;
class QAction;
class QMenu;
class QWidget;
class SkedWiring;
class TuningWiring;
struct SettingsFields;

// What the windows are made from: the services and the few parts of the main window that some
// of them show on or reach.
struct WindowParts {
    Services services;
    TuningWiring& wiring;
    FrequencyListPanel& list;
    FilterStepPanel& filterStep;
    ConfigScrPanel options;  // what the Options dialog applies at once
    AuxWindowButtons& aux;
    SkedWiring& sked;
    OptionsMenus& menus;
};

// Where the main window has room for an opener.
struct OpenerPlaces {
    ButtonRow& buttons;
    LowerButtons& lower;
    QMenu* optionsMenu;
    QAction* beforeInOptions;  // "Select Port": entries that stand above it
    QMenu* helpMenu;
};

struct WindowRow {
    QString name;
    QWidget* (*make)(const WindowParts& parts);

    // Its position keys, by their names in the settings key table; null: it keeps none.
    const char* topKey = nullptr;
    const char* leftKey = nullptr;
    enum class Keys {
        None,
        Owner,          // twips the owner of the windows reads at the first opening and writes back
        Window,         // the window reads and writes them itself; the owner only places it
        StandsForMain,  // it takes the main window's place: its position is always the operator's
    } keys = Keys::None;
    // Whether it is kept on top; null: not. Only a window standing for the main window is kept
    // above other programs: the others are tool windows of the main window, always above it.
    bool (*onTop)(const SettingsFields& cfg) = nullptr;

    struct Opener {
        enum class At { ButtonRow, LowerRow, OptionsMenu, OptionsMenuAbovePort, HelpMenu } at;
        int slot;  // ButtonRow::Place or LowerButtons::Place
        const char* caption;
        const char* objectName = nullptr;
        const char* tip = nullptr;
        // What a click does; null: the window is shown.
        void (*open)(const WindowParts& parts) = nullptr;
    } opener;
};

std::span<const WindowRow> WindowTable();

// Registers every row's window and makes its opener; the openers are kept with the windows
// (SecondaryWindows::Opener).
void RegisterWindows(const WindowParts& parts, const OpenerPlaces& places);
