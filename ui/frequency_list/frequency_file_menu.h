#pragma once
// The "File" menu of the main window: a new list, the six recent files, loading and saving
// through the file dialogs, CSV import and export, EiBi import; and the frequency file's part
// of the orderly end (saved silently into the program folder, or the operator is asked).
// Every read or write failure is told to the operator; a file on disk stays whole.

#include "database/mem_file.h"
#include "ui/services.h"

#include <QObject>
#include <array>
#include <functional>
#include <memory>

class CorlanMenus;
class FrequencyListPanel;
class ListImport;
class QAction;
class QMenu;
class QThread;

class FrequencyFileMenu : public QObject {
    Q_OBJECT
public:
    // "File" goes in front of the VFO menu; "Frequency File Details" into "Options".
    FrequencyFileMenu(const Services& services, CorlanMenus& menus, QMenu* vfoMenu, FrequencyListPanel& list);

    QMenu* Menu() const { return menu_; }
    QAction* RecentItem(int k) const { return recent_.at(k); }  // OFile 1..6
    QMenu* OpenFileMenu() const { return openMenu_; }
    ListImport& Import() const { return *import_; }

    // The window's load of a frequency file: the list, its label, LastFileName and the history
    // (which the start-up's load leaves as it is). A load that fails changes none of them but
    // the start-up's, which drops the LastFileName it could not load.
    void LoadArray(const QString& path, bool atStartUp = false);
    // The start-up load of the program folder's copy of "LastFileName" (when there is one).
    void LoadLastFile(bool atStartUp);
    // The same at start-up with the window shown: the file is read and parsed on a thread of
    // its own and the list swapped in whole on the window's thread, so the window takes input
    // meanwhile. The list is left alone when the listener has given it other entries or
    // another file by then.
    void LoadLastFileInBackground();
    bool StartUpReadPending() const { return startUpRead_ != nullptr; }
    // Asks for a name and saves there; `then` runs afterwards in every case. With `keepName`, a
    // list written keeps that file as LastFileName (the exit's save, after which the settings
    // are written).
    void SaveOnDemand(std::function<void()> then = {}, bool keepName = false);
    void NewFile();
    void LoadFrequencyFile();
    void SaveFrequencyFile();
    void OpenRecent(int k);
    // Captions of the six recent-file items from "FileHistory1".."FileHistory6".
    void ShowFileHistory();
    // The frequency file at exit; `then` runs once the question (if any) is answered. An
    // unattended end (a termination signal) asks nothing: what it cannot do without the
    // operator, and a failed write, go to the terminal. A list that goes into the program folder
    // without a question is only noted here and written by SaveListAtExit, so that the end can
    // silence the receiver first.
    void AskSaveOnExit(std::function<void()> then, bool unattended = false);
    // Writes what AskSaveOnExit noted (if anything), tells a failure, then `then`.
    void SaveListAtExit(std::function<void()> then);

    ~FrequencyFileMenu() override;

private:
    void ShowLoad(const QString& path, const LoadOutcome& outcome, bool atStartUp);
    void TakeStartUpRead(const QString& path, const QString& name, std::shared_ptr<MemFileRead> read);
    // The exit waits for a start-up read still running and takes it, so that the list goes back
    // to its file as it came.
    void FinishStartUpRead();
    // Refuses (with a beep) while the editor or a sort holds the list.
    bool ListFree();
    // Tells a failed write (on the terminal when unattended); then `then`. True when written.
    // With keepName, a file written becomes LastFileName.
    bool ReportSave(const QString& path, const std::function<void()>& then, bool unattended = false,
                    bool keepName = false);

    Services w_;
    FrequencyListPanel& list_;
    ListImport* import_;
    QMenu* menu_;
    QMenu* openMenu_ = nullptr;
    QAction* newFile_;
    std::array<QAction*, 7> recent_{};
    QAction* load_;
    QAction* save_;
    QAction* importCsv_;
    QAction* exportCsv_;
    QAction* importEibi_;
    std::array<QAction*, 2> details_{};
    QString exitSavePath_;
    bool exitSaveUnattended_ = false;
    QThread* startUpRead_ = nullptr;
    std::function<void()> takeStartUpRead_;
};
