/*
 * Builds the menu bar's "Exit" and "Options" entries and turns each choice into a change of the
 * settings or of the radio link. Qt flips a checkable item on a click before it emits triggered,
 * so the Choose methods store the new value and then call the matching Show method, which sets the
 * marks again from what is stored. Work that belongs elsewhere goes out through callbacks, which
 * are tested before use and may stay unset. The device rows under "Select Port" are rebuilt each
 * time that menu opens.
 */
#include "ui/main/corlan_menus.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QShortcut>

namespace {
// Check marks are set by the handlers from the settings, never toggled by the menu itself.
QAction* Item(QMenu* menu, const QString& text) {
    QAction* a = menu->addAction(text);
    a->setCheckable(true);
    return a;
}

// Clears every item but the chosen one, which must be in the list itself or nothing ends up
// checked.
void CheckOnly(QAction* chosen, std::initializer_list<QAction*> all) {
    for (QAction* a : all) a->setChecked(a == chosen);
}

// Alt pressed and let go alone puts the keyboard on the menu bar, as on other desktops; the
// style the program draws with leaves that out.
class AltKeyMenus : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_MenuBar_AltKeyNavigation) return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};
}  // namespace

// The radio, settings, port override and dialogs are kept by reference, so they must outlive this
// object.
CorlanMenus::CorlanMenus(QMenuBar* bar, Radio& radio, SettingsFields& cfg, const QString& portOverride,
                         OperatorDialogs& dialogs, QWidget* window)
    : QObject(window),
      bar_(bar),
      radio_(radio),
      cfg_(cfg),
      portOverride_(portOverride),
      dialogs_(dialogs),
      window_(window) {
    // The style goes in by name so that the proxy makes its own base style; given the
    // application's style object, it would take ownership of it.
    auto* style = new AltKeyMenus(QApplication::style()->name());
    // setStyle does not take ownership, so the bar is made the parent and deletes the style.
    style->setParent(bar);
    bar->setStyle(style);
    // The Menu key opens the first menu (F10, elsewhere its key, picks a memory bank here).
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_Menu), window);
    connect(menuKey, &QShortcut::activated, bar, [bar] {
        // "Exit" has no menu and is passed over; a menu put in before "Options" is reached first.
        for (QAction* a : bar->actions())
            if (a->menu() && a->isVisible() && a->isEnabled()) {
                bar->setActiveAction(a);
                return;
            }
    });
    exit_ = bar->addAction(QStringLiteral("E&xit"));
    connect(exit_, &QAction::triggered, this, [this] {
        if (onExit) onExit();
    });

    options_ = bar->addMenu(QStringLiteral("&Options"));

    QMenu* keepAlive = options_->addMenu(QStringLiteral("Keep Alive on Exit"));
    // Slot 0 stays null, so the indices match the numbers the accessors use.
    keepAlive_[1] = Item(keepAlive, QStringLiteral("No"));
    keepAlive_[2] = Item(keepAlive, QStringLiteral("Yes"));
    // Both items share one handler without an index, because a choice only inverts the setting.
    for (int i : {1, 2}) connect(keepAlive_[i], &QAction::triggered, this, [this] { ChooseKeepAlive(); });

    QMenu* tips = options_->addMenu(QStringLiteral("Show ToolTips"));
    tips_[1] = Item(tips, QStringLiteral("None"));
    tips_[2] = Item(tips, QStringLiteral("Button Memories Only"));
    tips_[3] = Item(tips, QStringLiteral("Show All"));
    for (int i : {1, 2, 3}) connect(tips_[i], &QAction::triggered, this, [this, i] { ChooseTips(i); });

    QMenu* format = options_->addMenu(QStringLiteral("Display Format"));
    displayFormat_[0] = Item(format, QStringLiteral("KHZ (KiloHertz)"));
    displayFormat_[1] = Item(format, QStringLiteral("MHZ (MegaHertz)"));
    for (int i : {0, 1}) connect(displayFormat_[i], &QAction::triggered, this, [this, i] { ChooseDisplayFormat(i); });

    QMenu* port = options_->addMenu(QStringLiteral("Select Port"));
    portMenu_ = port->menuAction();
    for (int k = 1; k <= 4; ++k) {
        com_[k] = Item(port, QStringLiteral("Com Port %1").arg(k));
        connect(com_[k], &QAction::triggered, this, [this, k] { ChoosePort(k); });
    }
    portList_ = port;
    // aboutToShow comes before the menu is drawn, so the device rows are current when it appears.
    connect(port, &QMenu::aboutToShow, this, &CorlanMenus::ShowDevices);

    // Network control: its text carries the server's status, set by whoever owns the server.
    networkControl_ = Item(options_, QStringLiteral("Network Control (off)"));
    connect(networkControl_, &QAction::triggered, this, [this] {
        if (onNetworkControl) onNetworkControl();
    });
}

// Each menu lands directly in front of "Options", so several calls leave the menus in call order.
void CorlanMenus::InsertBeforeOptions(QMenu* menu) { bar_->insertMenu(options_->menuAction(), menu); }

void CorlanMenus::ShowTips() {
    const auto& cfg = cfg_;
    // ToolTips is tested first because "Show All" sets both flags.
    CheckOnly(cfg.ToolTips ? tips_[3] : cfg.ButtonTips ? tips_[2] : tips_[1], {tips_[1], tips_[2], tips_[3]});
}

void CorlanMenus::ShowKeepAlive() {
    CheckOnly(cfg_.KeepAlive ? keepAlive_[2] : keepAlive_[1], {keepAlive_[1], keepAlive_[2]});
}

void CorlanMenus::ShowDisplayFormat() {
    CheckOnly(cfg_.KHZ ? displayFormat_[0] : displayFormat_[1], {displayFormat_[0], displayFormat_[1]});
}

void CorlanMenus::ShowPort() {
    const int n = radio_.Link().State().PortNumber;
    // A port number outside 1 to 4 leaves all four unchecked.
    for (int k = 1; k <= 4; ++k) com_[k]->setChecked(k == n);
}

void CorlanMenus::ChooseKeepAlive() {
    // Either item switches the setting, also the one already checked.
    cfg_.KeepAlive = !cfg_.KeepAlive;
    ShowKeepAlive();
}

void CorlanMenus::ChooseTips(int mode) {
    auto& cfg = cfg_;
    // Mode 3 sets both flags, mode 2 only ButtonTips, and mode 1 clears both.
    cfg.ToolTips = mode == 3;
    cfg.ButtonTips = mode >= 2;
    ShowTips();
}

void CorlanMenus::ChooseDisplayFormat(int index) {
    cfg_.KHZ = index == 0;
    ShowDisplayFormat();
    if (onDisplayFormat) onDisplayFormat();
}

void CorlanMenus::ChoosePort(int k) {
    // The number is set before the question is asked, so the answer decides only whether the port
    // is opened now.
    radio_.Link().SetPortNumber(k);
    ShowPort();
    // The answer may come after the window is gone. This object is the window's child, so the
    // check on the window covers it too.
    QPointer<QWidget> window(window_);
    dialogs_.Ask(window_, QStringLiteral("Are you sure you want to change Ports?"),
                 QStringLiteral("Change Serial Port"), OperatorDialogs::Buttons::YesNo,
                 [this, window](OperatorDialogs::Answer answer) {
                     // No: the new port stays chosen and is used from the next start.
                     if (answer != OperatorDialogs::Answer::Yes || !window) return;
                     radio_.Link().OpenPort(QStringLiteral("1200"), [this, window] {
                         if (!window) return;
                         dialogs_.Ask(window, QStringLiteral("Exit the Program and Restart it!"),
                                      QStringLiteral("Port Changed!"), OperatorDialogs::Buttons::OkCancel);
                     });
                 });
}

void CorlanMenus::ShowDevices() {
    // The separator is in this list as well; deleting an action also takes it out of the menu.
    for (QAction* a : devices_) delete a;
    devices_.clear();
    const auto& cfg = cfg_;
    const int n = radio_.Link().State().PortNumber;
    // A device given on the command line is the one this run uses, whatever the settings say.
    const QString& given = portOverride_;
    // The override wins; otherwise port 3, for example, reads PortDevice[2], and a number out of
    // range gives an empty name.
    const QString inUse = !given.isEmpty() ? given : n >= 1 && n <= 4 ? cfg.PortDevice[n - 1] : QString();
    if (!given.isEmpty())
        for (int k = 1; k <= 4; ++k) com_[k]->setChecked(false);
    bool listed = false;
    const QList<SerialDevice> present = devicesPresent ? devicesPresent() : QList<SerialDevice>();
    for (const PortEntry& entry : BuildPortEntries(present, cfg.PortDevice, PortCaptions::Menu)) {
        if (entry.device.isEmpty()) continue;  // the four ports stand above
        // The separator is added with the first device row, so it never stands alone.
        if (devices_.isEmpty()) devices_.append(portList_->addSeparator());
        QAction* a = Item(portList_, entry.caption);
        a->setChecked(entry.device == inUse);
        listed = listed || entry.device == inUse;
        connect(a, &QAction::triggered, this, [this, device = entry.device] { ChooseDevice(device); });
        devices_.append(a);
    }
    // An override that matches no row gets its own checked row, with no handler attached.
    if (!given.isEmpty() && !listed) {
        if (devices_.isEmpty()) devices_.append(portList_->addSeparator());
        QAction* a = Item(portList_, QStringLiteral("%1 (--port)").arg(given));
        a->setChecked(true);  // the menu is built afresh each time it opens
        devices_.append(a);
    }
}

void CorlanMenus::ChooseDevice(const QString& device) {
    const int n = radio_.Link().State().PortNumber;
    if (n < 1 || n > 4 || device.isEmpty()) return;
    // The device is stored under the current port number before ChoosePort asks, so it stays
    // stored after a "No".
    cfg_.PortDevice[n - 1] = device;
    ChoosePort(n);
}
