/*
 * Puts the Help menu on the main window's bar and shows the guide and the About window through the
 * window table, which also supplies the menu actions. Firmware text reaches the About window two
 * ways: read from the link state on show, and pushed by the notifier on a change. A version
 * request only sends the command.
 */
#include "ui/options/options_menus.h"

#include "core/commands.h"
#include "core/radio.h"
#include "ui/main/corlan_menus.h"
#include "ui/main/frm_about.h"
#include "ui/main/help_window.h"
#include "ui/secondary_windows.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

OptionsMenus::OptionsMenus(const Services& services, CorlanMenus& menus)
    : QObject(services.MainWindow()), services_(services) {
    help_ = menus.Bar()->addMenu(QStringLiteral("&Help"));

    connect(&services.Receiver().Notifier(), &RadioNotifier::firmwareChanged, this, [this](const QString& text) {
        // Looked up at each change, so nothing happens while no About window exists.
        if (auto* about = services_.Windows().Find<FrmAbout>(kAbout)) about->SetFirmwareText(text);
    });
}

QAction* OptionsMenus::SoftwareOptions() const { return services_.Windows().Opener<QAction>(kConfigScr); }
QAction* OptionsMenus::Contents() const { return services_.Windows().Opener<QAction>(kHelp); }
QAction* OptionsMenus::About() const { return services_.Windows().Opener<QAction>(kAbout); }

void OptionsMenus::ShowContents() {
    if (auto* help = qobject_cast<HelpWindow*>(services_.Windows().Show(kHelp))) help->ShowContents();
}

void OptionsMenus::ShowAbout() {
    SecondaryWindows& windows = services_.Windows();
    // Both states must be read before Show, which changes them. Choosing About again while it is
    // already shown gives wasShown true, so no second request goes out.
    const bool existed = windows.Find(kAbout) != nullptr;
    const bool wasShown = windows.IsShown(kAbout);
    auto* about = qobject_cast<FrmAbout*>(windows.Show(kAbout));
    if (!about) return;
    const QString& firmware = services_.Ctx().link.FirmwareText;
    about->SetFirmwareText(firmware);
    // A window made just now has asked already; one opened again asks once more while the
    // receiver has still not answered.
    if (existed && !wasShown && firmware.isEmpty()) RequestFirmware();
}

void OptionsMenus::RequestFirmware() { services_.Receiver().Link().SendCommand(Commands::Version()); }
