#pragma once
// "Software Options" in the "Options" menu and the "&Help" menu ("Contents", "About"), with the
// windows they open: the Options dialog, the user guide and the About window. Made once by the
// main window; the windows and their menu items are rows of the window table.

#include "ui/services.h"

#include <QObject>
#include <QString>

class CorlanMenus;
class QAction;
class QMenu;

class OptionsMenus : public QObject {
    Q_OBJECT
public:
    static inline const QString kConfigScr = QStringLiteral("ConfigScr");
    static inline const QString kAbout = QStringLiteral("FrmAbout");
    static inline const QString kHelp = QStringLiteral("HelpWindow");

    // Adds the "&Help" menu to the main window's menu bar.
    OptionsMenus(const Services& services, CorlanMenus& menus);

    // The guide at its contents page. Not on F1: the function keys recall memories.
    void ShowContents();
    // Asks the receiver for its version when it is not known yet; the text follows the reply.
    void ShowAbout();

    void RequestFirmware();

    QMenu* HelpMenu() const { return help_; }
    QAction* SoftwareOptions() const;
    QAction* Contents() const;
    QAction* About() const;

private:
    Services services_;
    QMenu* help_;
};
