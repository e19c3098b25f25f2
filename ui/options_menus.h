#pragma once
// "Software Options" in the "Options" menu and the "&Help" menu ("Contents", "About"), with the
// windows they open: the Options dialog, the user guide and the About window. Made once by the
// main window; it registers those windows with the main window's secondary windows.

#include <QObject>

class Corlan;
class QAction;

class OptionsMenus : public QObject {
    Q_OBJECT
public:
    explicit OptionsMenus(Corlan& main);

    void ShowSoftwareOptions();
    // The guide at its contents page. Not on F1: the function keys recall memories.
    void ShowContents();
    // Asks the receiver for its version when it is not known yet; the text follows the reply.
    void ShowAbout();

    QAction* SoftwareOptions() const { return softwareOptions_; }
    QAction* Contents() const { return contents_; }
    QAction* About() const { return about_; }

private:
    void RequestFirmware();
    Corlan& main_;
    QAction* softwareOptions_;
    QAction* contents_;
    QAction* about_;
};
