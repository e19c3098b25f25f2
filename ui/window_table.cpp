#include "ui/window_table.h"

#include "core/band_selector.h"
#include "core/keypad_entry.h"
#include "core/radio.h"
#include "core/tuning_tips.h"
#include "ui/aux_window_buttons.h"
#include "ui/aux_window_place.h"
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
#include "ui/widgets/panel_button.h"

#include <QAction>
#include <QMenu>

namespace {

using Keys = WindowRow::Keys;
using At = WindowRow::Opener::At;

const QString kBScope = QStringLiteral("BScope");

const std::vector<WindowRow>& Rows() {
    // In the order their openers are made (the order the keyboard visits the buttons).
    static const std::vector<WindowRow> rows{
        {OptionsMenus::kConfigScr,
         [](const WindowParts& p) -> QWidget* { return new ConfigScr(p.services, p.options); },
         nullptr,
         nullptr,
         Keys::None,
         nullptr,
         {At::OptionsMenuAbovePort, 0, "Software Options"}},
        {OptionsMenus::kHelp,
         [](const WindowParts&) -> QWidget* { return new HelpWindow; },
         nullptr,
         nullptr,
         Keys::None,
         nullptr,
         {At::HelpMenu, 0, "Contents", nullptr, nullptr, [](const WindowParts& p) { p.menus.ShowContents(); }}},
        {OptionsMenus::kAbout,
         [](const WindowParts& p) -> QWidget* {
             OptionsMenus& menus = p.menus;
             return new FrmAbout(p.services.Ctx().link.FirmwareText, [&menus] { menus.RequestFirmware(); });
         },
         nullptr,
         nullptr,
         Keys::None,
         nullptr,
         {At::HelpMenu, 0, "About", nullptr, nullptr, [](const WindowParts& p) { p.menus.ShowAbout(); }}},
        {AuxWindowButtons::kKeypad,
         [](const WindowParts& p) -> QWidget* {
             Radio& radio = p.services.Receiver();
             QWidget& main = *p.services.MainWindow();
             TuningWiring& wiring = p.wiring;
             return new FrmKeypad(
                 p.services.Ctx(), [&radio](double f) { TuneToKeypadEntry(radio, f); },
                 [&main, &wiring] {
                     main.activateWindow();
                     wiring.FocusMainWindow();
                 });
         },
         "KeyPadTop",
         "KeyPadLeft",
         Keys::Window,
         [](const SettingsFields& cfg) { return cfg.KeyPadOnTop; },
         {At::LowerRow, LowerButtons::Pad, "Pad", nullptr, TuningTips::kKeyPad,
          [](const WindowParts& p) { p.aux.ShowKeypad(); }}},
        {AuxWindowButtons::kMini,
         // Made anew on every switch (it loads the state as it is then) and thrown away on return.
         [](const WindowParts& p) -> QWidget* {
             AuxWindowButtons& aux = p.aux;
             SecondaryWindows& windows = p.services.Windows();
             auto* strip = new Mini(p.services.Receiver(), p.wiring.Controls(), p.services.Time(),
                                    [&aux] { aux.ReturnedFromMini(); });
             strip->SetBandScope([&windows] { windows.Show(kBScope); });
             return strip;
         },
         nullptr,
         nullptr,
         Keys::StandsForMain,
         [](const SettingsFields& cfg) { return cfg.MiniOnTop; },
         {At::LowerRow, LowerButtons::Mini, "Mini", nullptr, AuxWindowButtons::kMiniTip,
          [](const WindowParts& p) { p.aux.SwitchToMini(); }}},
        {AuxWindowButtons::kBand,
         [](const WindowParts& p) -> QWidget* {
             Radio& radio = p.services.Receiver();
             return new FrmBand(p.services.Ctx(), [&radio](const BandTune& t) { TuneToBand(radio, t); });
         },
         "BandSelTop",
         "BandSelLeft",
         Keys::Window,
         [](const SettingsFields& cfg) { return cfg.BandSelectOnTop; },
         {At::ButtonRow, ButtonRow::Band, "Band", nullptr, TuningTips::kBand,
          [](const WindowParts& p) { p.aux.ShowBandSelector(); }}},
        {kBScope,
         [](const WindowParts& p) -> QWidget* { return new BScope(p.services, p.filterStep); },
         "BSTop",
         "BSLeft",
         Keys::Owner,
         nullptr,
         {At::ButtonRow, ButtonRow::Scope, "BS", "CmdScope", " Show BandScope "}},
        {SkedWiring::kSkedWindow,
         [](const WindowParts& p) -> QWidget* { return p.sked.MakeSked(); },
         "SkedTop",
         "SkedLeft",
         Keys::Window,
         [](const SettingsFields&) { return true; },
         {At::ButtonRow, ButtonRow::Sked, "Sked", "CmdSchedule", " Click for Schedule Form "}},
        {SkedWiring::kWaveWindow,
         [](const WindowParts& p) -> QWidget* {
             return new FrmWave(p.services.Ctx(), p.sked.Player(), p.services.Time());
         },
         "FrmWaveTop",
         "FrmWaveLeft",
         Keys::Window,
         [](const SettingsFields&) { return true; },
         {At::ButtonRow, ButtonRow::Wave, "Rec", "CmdWave"}},
        {FrmScan::kName,
         [](const WindowParts& p) -> QWidget* { return new FrmScan(p.services, p.list); },
         "ScanTop",
         "ScanLeft",
         Keys::Owner,
         nullptr,
         {At::OptionsMenu, 0, "Scan"}},
    };
    return rows;
}

// The opener in its place, with its tip; a click runs `open`.
QObject* MakeOpener(const WindowRow::Opener& o, const OpenerPlaces& places, ToolTips& tips,
                    std::function<void()> open) {
    const QString caption = QString::fromLatin1(o.caption);
    if (o.at == At::ButtonRow || o.at == At::LowerRow) {
        auto* button = new PanelButton(caption, o.at == At::ButtonRow ? &places.buttons : nullptr);
        if (o.objectName) button->setObjectName(QString::fromLatin1(o.objectName));
        if (o.at == At::ButtonRow)
            places.buttons.AddButton(button, static_cast<ButtonRow::Place>(o.slot));
        else
            places.lower.AddButton(button, static_cast<LowerButtons::Place>(o.slot));
        if (o.tip) tips.Bind(button, QString::fromLatin1(o.tip));
        QObject::connect(button, &QPushButton::clicked, button, std::move(open));
        return button;
    }
    QMenu* menu = o.at == At::HelpMenu ? places.helpMenu : places.optionsMenu;
    auto* item = new QAction(caption, menu);
    menu->insertAction(o.at == At::OptionsMenuAbovePort ? places.beforeInOptions : nullptr, item);
    if (o.objectName) item->setObjectName(QString::fromLatin1(o.objectName));
    QObject::connect(item, &QAction::triggered, item, std::move(open));
    return item;
}

}  // namespace

std::span<const WindowRow> WindowTable() { return Rows(); }

void RegisterWindows(const WindowParts& parts, const OpenerPlaces& places) {
    Context& ctx = parts.services.Ctx();
    SecondaryWindows& windows = parts.services.Windows();
    for (const WindowRow& row : Rows()) {
        SecondaryWindows::Registration r;
        r.name = row.name;
        r.create = [parts, make = row.make] { return make(parts); };
        if (row.onTop) r.onTop = [&ctx, onTop = row.onTop] { return onTop(ctx.cfg); };
        switch (row.keys) {
        case Keys::None: break;
        case Keys::Owner:
            r.top = PositionField(ctx, row.topKey);
            r.left = PositionField(ctx, row.leftKey);
            r.stored = PositionKeys(ctx, row.topKey, row.leftKey);
            break;
        case Keys::Window: r.stored = PositionKeys(ctx, row.topKey, row.leftKey); break;
        case Keys::StandsForMain:
            // It stands where the main window's own keys put it.
            r.stored = StoredPosition{[] { return true; }, {}};
            break;
        }
        auto open = [parts, &windows, name = row.name, click = row.opener.open] {
            if (click)
                click(parts);
            else
                windows.Show(name);
        };
        windows.Register(std::move(r));
        windows.SetOpener(row.name, MakeOpener(row.opener, places, parts.services.Tips(), std::move(open)));
    }
}
