/*
 * Holds the table of secondary windows as data and turns each row into a registered window with
 * its button or menu item. Rows builds the table once; RegisterWindows walks it in order, wraps
 * the row's function pointers in closures, hands them to SecondaryWindows under the row's name,
 * then attaches the opener that MakeOpener has put in its place. Registering builds no window: a
 * row's make function runs when the stored create closure is called. Those closures carry a copy
 * of WindowParts, whose references must stay valid for as long as a window can be made or an
 * opener clicked.
 */
#include "ui/window_table.h"

#include "controls/band_selector.h"
#include "controls/keypad_entry.h"
#include "core/radio.h"
#include "controls/tuning_tips.h"
#include "ui/aux_window_buttons.h"
#include "ui/aux_window_place.h"
#include "ui/frequency_list/frequency_list_panel.h"
#include "ui/keypad/frm_band.h"
#include "ui/keypad/frm_keypad.h"
#include "ui/main/button_rows.h"
#include "ui/main/frm_about.h"
#include "ui/main/help_window.h"
#include "ui/main/tool_tips.h"
#include "ui/main/tuning_wiring.h"
#include "ui/mini/mini.h"
#include "ui/options/config_scr.h"
#include "ui/options/options_menus.h"
#include "ui/recorder/frm_wave.h"
#include "ui/scan/frm_scan.h"
#include "ui/scheduler/frm_sked.h"
#include "ui/scheduler/sked_wiring.h"
#include "ui/scope/bscope.h"
#include "ui/secondary_windows.h"
#include "ui/spectrum/frm_spectrum.h"
#include "ui/widgets/panel_button.h"

#include <QAction>
#include <QMenu>

namespace {

using Keys = WindowRow::Keys;
using At = WindowRow::Opener::At;

// Shared by the scope's own row and the callback given to the Mini strip, so both name the same
// registered window.
const QString kBScope = QStringLiteral("BScope");

// Built at the first call, so it must not be reached from another static initialiser before
// kBScope is ready. The functions in the rows are plain pointers, so their lambdas can capture
// nothing and take what they need from their arguments. The designated initialisers have to follow
// the order in which WindowRow declares its fields.
const std::vector<WindowRow>& Rows() {
    // In the order their openers are made (the order the keyboard visits the buttons).
    static const std::vector<WindowRow> rows{
        {.name = OptionsMenus::kConfigScr,
         .make = [](const WindowParts& p) -> QWidget* {
             auto* dlg = new ConfigScr(p.services, p.options);
             // A list colour chosen shows at once on the frequency list too, not at the next start.
             FrequencyListPanel& list = p.list;
             // Capturing the local reference binds the panel itself and not p, so the slot does
             // not depend on the WindowParts the dialog was made from. With the list as context
             // object, Qt drops the connection when either the dialog or the list is destroyed.
             QObject::connect(dlg, &ConfigScr::listColorsChanged, &list, [&list] { list.ApplyColours(); });
             return dlg;
         },
         .opener = {.at = At::OptionsMenuAbovePort, .slot = 0, .caption = "Software Options"}},
        {.name = OptionsMenus::kHelp,
         .make = [](const WindowParts&) -> QWidget* { return new HelpWindow; },
         .opener = {.at = At::HelpMenu,
                    .slot = 0,
                    .caption = "Contents",
                    .open = [](const WindowParts& p) { p.menus.ShowContents(); }}},
        {.name = OptionsMenus::kAbout,
         .make = [](const WindowParts& p) -> QWidget* {
             OptionsMenus& menus = p.menus;
             return new FrmAbout(p.services.Receiver().Link().State().FirmwareText,
                                 [&menus] { menus.RequestFirmware(); });
         },
         .opener = {.at = At::HelpMenu,
                    .slot = 0,
                    .caption = "About",
                    .open = [](const WindowParts& p) { p.menus.ShowAbout(); }}},
        {.name = AuxWindowButtons::kKeypad,
         .make = [](const WindowParts& p) -> QWidget* {
             Radio& radio = p.services.Receiver();
             QWidget& main = *p.services.MainWindow();
             TuningWiring& wiring = p.wiring;
             return new FrmKeypad(
                 p.services.Settings(), p.services.Typing(), [&radio](double f) { TuneToKeypadEntry(radio, f); },
                 [&main, &wiring] {
                     // Activated before the focus is set, because Qt sends key presses to the
                     // focus widget of the active window, and at this point that may still be the
                     // keypad.
                     main.activateWindow();
                     wiring.FocusMainWindow();
                 });
         },
         .topKey = "KeyPadTop",
         .leftKey = "KeyPadLeft",
         .keys = Keys::Window,
         .onTop = [](const SettingsFields& cfg) { return cfg.KeyPadOnTop; },
         .opener = {.at = At::LowerRow,
                    .slot = LowerButtons::Pad,
                    .caption = "Pad",
                    .tip = TuningTips::kKeyPad,
                    .open = [](const WindowParts& p) { p.aux.ShowKeypad(); }}},
        // Made anew on every switch (it loads the state as it is then) and thrown away on return.
        {.name = AuxWindowButtons::kMini,
         .make = [](const WindowParts& p) -> QWidget* {
             AuxWindowButtons& aux = p.aux;
             SecondaryWindows& windows = p.services.Windows();
             auto* strip =
                 new Mini(p.services.Receiver(), p.services.Settings(), p.services.Buttons(), p.wiring.Controls(),
                          p.services.Typing(), p.services.Time(), [&aux] { aux.ReturnedFromMini(); });
             // Opened by name through SecondaryWindows, as a click on the BS button does, so the
             // strip needs no pointer to the scope.
             strip->SetBandScope([&windows] { windows.Show(kBScope); });
             return strip;
         },
         .keys = Keys::StandsForMain,
         .onTop = [](const SettingsFields& cfg) { return cfg.MiniOnTop; },
         .opener = {.at = At::LowerRow,
                    .slot = LowerButtons::Mini,
                    .caption = "Mini",
                    .tip = AuxWindowButtons::kMiniTip,
                    .open = [](const WindowParts& p) { p.aux.SwitchToMini(); }}},
        {.name = AuxWindowButtons::kBand,
         .make = [](const WindowParts& p) -> QWidget* {
             Radio& radio = p.services.Receiver();
             return new FrmBand(p.services.Settings(), p.services.Bands(),
                                [&radio](const BandTune& t) { TuneToBand(radio, t); });
         },
         .topKey = "BandSelTop",
         .leftKey = "BandSelLeft",
         .keys = Keys::Window,
         .onTop = [](const SettingsFields& cfg) { return cfg.BandSelectOnTop; },
         .opener = {.at = At::ButtonRow,
                    .slot = ButtonRow::Band,
                    .caption = "Band",
                    .tip = TuningTips::kBand,
                    .open = [](const WindowParts& p) { p.aux.ShowBandSelector(); }}},
        {.name = kBScope,
         .make = [](const WindowParts& p) -> QWidget* {
             // Hands over a question and not an answer: MiniStandsIn is asked whenever the scope
             // calls this, so the reply can follow a later switch to or from the strip.
             return new BScope(p.services, p.filterStep, [&aux = p.aux] { return aux.MiniStandsIn(); });
         },
         .topKey = "BSTop",
         .leftKey = "BSLeft",
         .keys = Keys::Owner,
         .opener = {.at = At::ButtonRow,
                    .slot = ButtonRow::Scope,
                    .caption = "BS",
                    .objectName = "CmdScope",
                    .tip = " Show BandScope "}},
        {.name = SkedWiring::kSkedWindow,
         .make = [](const WindowParts& p) -> QWidget* { return p.sked.MakeSked(); },
         .topKey = "SkedTop",
         .leftKey = "SkedLeft",
         .keys = Keys::Window,
         .onTop = [](const SettingsFields&) { return true; },
         .opener = {.at = At::ButtonRow,
                    .slot = ButtonRow::Sked,
                    .caption = "Sked",
                    .objectName = "CmdSchedule",
                    .tip = " Click for Schedule Form "}},
        {.name = SkedWiring::kWaveWindow,
         .make = [](const WindowParts& p) -> QWidget* {
             // The player comes from the same SkedWiring that makes the schedule window.
             return new FrmWave(p.services.Settings(), p.services.Receiver().State(), p.services.Arming(),
                                p.services.ProgramFolder(), p.sked.Player(), p.services.Time());
         },
         .topKey = "FrmWaveTop",
         .leftKey = "FrmWaveLeft",
         .keys = Keys::Window,
         .onTop = [](const SettingsFields&) { return true; },
         .opener = {.at = At::ButtonRow, .slot = ButtonRow::Wave, .caption = "Rec", .objectName = "CmdWave"}},
        {.name = FrmScan::kName,
         .make = [](const WindowParts& p) -> QWidget* { return new FrmScan(p.services, p.list); },
         .topKey = "ScanTop",
         .leftKey = "ScanLeft",
         .keys = Keys::Owner,
         .opener = {.at = At::OptionsMenu, .slot = 0, .caption = "Scan"}},
        {.name = FrmSpectrum::kName,
         .make = [](const WindowParts& p) -> QWidget* { return new FrmSpectrum(p.services); },
         .topKey = "SpectrumTop",
         .leftKey = "SpectrumLeft",
         .keys = Keys::Owner,
         .opener = {.at = At::OptionsMenu, .slot = 0, .caption = "Audio Spectrum"}},

    };
    return rows;
}

// The opener in its place, with its tip; a click runs `open`.
QObject* MakeOpener(const WindowRow::Opener& o, const OpenerPlaces& places, ToolTips& tips,
                    std::function<void()> open) {
    const QString caption = QString::fromLatin1(o.caption);
    if (o.at == At::ButtonRow || o.at == At::LowerRow) {
        // Only a ButtonRow button is given its row at construction; one for the lower row starts
        // with null and is handed over by AddButton alone.
        auto* button = new PanelButton(caption, o.at == At::ButtonRow ? &places.buttons : nullptr);
        if (o.objectName) button->setObjectName(QString::fromLatin1(o.objectName));
        // slot is a plain int that gets its meaning from `at`, so a row must pair At::ButtonRow
        // with a ButtonRow::Place and At::LowerRow with a LowerButtons::Place; the casts accept a
        // mix-up without complaint.
        if (o.at == At::ButtonRow)
            places.buttons.AddButton(button, static_cast<ButtonRow::Place>(o.slot));
        else
            places.lower.AddButton(button, static_cast<LowerButtons::Place>(o.slot));
        // Tips go to buttons only; the menu branch below does not look at o.tip.
        if (o.tip) tips.Bind(button, QString::fromLatin1(o.tip));
        // The button is its own context object, so the closure goes when the button does. Moving
        // open here and again further down is fine because this branch returns.
        QObject::connect(button, &QPushButton::clicked, button, std::move(open));
        return button;
    }
    // Both options menu positions share one menu and differ only in where the item is inserted.
    QMenu* menu = o.at == At::HelpMenu ? places.helpMenu : places.optionsMenu;
    auto* item = new QAction(caption, menu);
    // insertAction with null appends. Software Options therefore lands above beforeInOptions,
    // while Scan and Audio Spectrum are added at the end in table order; slot plays no part for
    // menu items.
    menu->insertAction(o.at == At::OptionsMenuAbovePort ? places.beforeInOptions : nullptr, item);
    if (o.objectName) item->setObjectName(QString::fromLatin1(o.objectName));
    QObject::connect(item, &QAction::triggered, item, std::move(open));
    return item;
}

}  // namespace

// The span views the static table, so it stays valid after the call.
std::span<const WindowRow> WindowTable() { return Rows(); }

void RegisterWindows(const WindowParts& parts, const OpenerPlaces& places) {
    SettingsFields& cfg = parts.services.Settings();
    SecondaryWindows& windows = parts.services.Windows();
    for (const WindowRow& row : Rows()) {
        SecondaryWindows::Registration r;
        r.name = row.name;
        // parts is copied because create can be called after this function has returned; the copy
        // still refers to the same panels and wiring.
        r.create = [parts, make = row.make] { return make(parts); };
        // The setting is read each time the question is asked, so a changed option counts without
        // registering again. A row without the function leaves r.onTop unset, since a wrapper
        // round a null pointer would crash when called.
        if (row.onTop) r.onTop = [&cfg, onTop = row.onTop] { return onTop(cfg); };
        switch (row.keys) {
        case Keys::None: break;
        // The scope, for example, has BSTop and BSLeft passed both as the fields top and left and
        // as its stored position.
        case Keys::Owner:
            r.top = PositionField(cfg, row.topKey);
            r.left = PositionField(cfg, row.leftKey);
            r.stored = PositionKeys(cfg, row.topKey, row.leftKey);
            break;
        // The keypad, for example, gets no top or left here because it handles KeyPadTop and
        // KeyPadLeft itself; only stored refers to them.
        case Keys::Window: r.stored = PositionKeys(cfg, row.topKey, row.leftKey); break;
        case Keys::StandsForMain:
            // It stands where the main window's own keys put it, a window of its own while the
            // main window is hidden.
            r.toolOfMain = false;
            // Answers yes at every call, as this row has no keys to look up; the second member is
            // left empty.
            r.stored = StoredPosition{[] { return true; }, {}};
            break;
        }
        // The name and the function pointer are copied into the closure, so a click needs nothing
        // from this loop. Pad, for example, runs ShowKeypad, whereas BS has no open function and
        // goes to windows.Show with the name "BScope".
        auto open = [parts, &windows, name = row.name, click = row.opener.open] {
            if (click)
                click(parts);
            else
                windows.Show(name);
        };
        windows.Register(std::move(r));
        // r has been moved from by now, so the name is read from the row.
        windows.SetOpener(row.name, MakeOpener(row.opener, places, parts.services.Tips(), std::move(open)));
    }
}
