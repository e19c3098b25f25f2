/*
 * Registers the options, About and guide windows with the window table, adds the menu items that
 * open them and keeps the About window's firmware text current. The table builds a window from its
 * factory, and later calls reach it by the same key. A version request only sends a command; the
 * text arrives separately through the notifier.
 */
#include "ui/options_menus.h"

#include "core/commands.h"
#include "ui/config_scr.h"
#include "ui/corlan.h"
#include "ui/corlan_menus.h"
#include "ui/frm_about.h"
#include "ui/help_window.h"
#include "ui/secondary_windows.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {
// The same key has to be used for Register, Show and Find, so each is spelled out once here.
const QString kConfigScr = QStringLiteral("ConfigScr");
const QString kAbout = QStringLiteral("FrmAbout");
const QString kHelp = QStringLiteral("HelpWindow");
}  // namespace

OptionsMenus::OptionsMenus(Corlan& main) : QObject(&main), main_(main) {
    SecondaryWindows& windows = main.Windows();
    // None of them keeps a position: each opens beside the main window.
    windows.Register({kConfigScr, [&main] { return new ConfigScr(main); }, nullptr, nullptr, {}, {}});
    // The factory runs after this constructor's line has passed, so it reads the firmware text as
    // it stands when the window is made. It captures this object and the main window by reference
    // or pointer, so both must still exist whenever it runs.
    windows.Register({kAbout,
                      [this, &main] { return new FrmAbout(main.Ctx().link.FirmwareText, [this] { RequestFirmware(); }); },
                      nullptr, nullptr, {}, {}});
    windows.Register({kHelp, [] { return new HelpWindow; }, nullptr, nullptr, {}, {}});

    QMenu* options = main.Menus().OptionsMenu();
    softwareOptions_ = new QAction(QStringLiteral("Software Options"), options);
    // insertAction places the item just before the port menu's entry.
    options->insertAction(main.Menus().PortMenuAction(), softwareOptions_);
    connect(softwareOptions_, &QAction::triggered, this, &OptionsMenus::ShowSoftwareOptions);

    QMenu* help = main.menuBar()->addMenu(QStringLiteral("&Help"));
    contents_ = help->addAction(QStringLiteral("Contents"));
    about_ = help->addAction(QStringLiteral("About"));
    connect(contents_, &QAction::triggered, this, &OptionsMenus::ShowContents);
    connect(about_, &QAction::triggered, this, &OptionsMenus::ShowAbout);

    connect(&main.Receiver().Notifier(), &RadioNotifier::firmwareChanged, this, [this](const QString& text) {
        // Find gives null while no About window exists, and the change is then left for ShowAbout
        // to pick up.
        if (auto* about = main_.Windows().Find<FrmAbout>(kAbout)) about->SetFirmwareText(text);
    });
}

void OptionsMenus::ShowSoftwareOptions() { main_.Windows().Show(kConfigScr); }

void OptionsMenus::ShowContents() {
    if (auto* help = qobject_cast<HelpWindow*>(main_.Windows().Show(kHelp))) help->ShowContents();
}

void OptionsMenus::ShowAbout() {
    SecondaryWindows& windows = main_.Windows();
    // Taken before Show changes the answer: a first opening gives existed false, a reopening gives
    // existed true with wasShown false, and only the latter may send a request below.
    const bool existed = windows.Find(kAbout) != nullptr;
    const bool wasShown = windows.IsShown(kAbout);
    auto* about = qobject_cast<FrmAbout*>(windows.Show(kAbout));
    if (!about) return;
    const QString& firmware = main_.Ctx().link.FirmwareText;
    // Set on every opening, since a window kept from earlier may hold older text.
    about->SetFirmwareText(firmware);
    // A window made just now has asked already; one opened again asks once more while the
    // receiver has still not answered.
    if (existed && !wasShown && firmware.isEmpty()) RequestFirmware();
}

void OptionsMenus::RequestFirmware() { main_.Receiver().Link().SendCommand(Commands::Version()); }
