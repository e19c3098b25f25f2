#include "ui/frequency_list/frequency_file_menu.h"

#include "core/field_reader.h"
#include "core/receiver_state.h"
#include "core/tables.h"
#include "database/file_history.h"
#include "database/mem_csv.h"
#include "database/mem_file.h"
#include "platform/operator_dialogs.h"
#include "ui/frequency_list/frequency_list_panel.h"
#include "ui/frequency_list/list_import.h"
#include "ui/main/corlan_menus.h"
#include "ui/widgets/panel_button.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <utility>

namespace {
// The file dialog returns this when the operator cancels.
const QString kCancelledName = QStringLiteral("*.320");

bool Chosen(const QString& path) { return !path.isEmpty() && path != kCancelledName; }
// How soon a start-up list that found the editor holding the list looks again.
constexpr int kStartUpRetryMs = 100;
}  // namespace

FrequencyFileMenu::FrequencyFileMenu(const Services& services, CorlanMenus& menus, QMenu* vfoMenu,
                                     FrequencyListPanel& list)
    : QObject(services.MainWindow()), w_(services), list_(list), import_(new ListImport(services, list, this)) {
    QWidget& window = *services.MainWindow();
    menu_ = new QMenu(QStringLiteral("&File"), &window);
    newFile_ = menu_->addAction(QStringLiteral("New Frequency File"));
    openMenu_ = menu_->addMenu(QStringLiteral("Open File"));
    for (int k = 1; k <= 6; ++k) {
        recent_[k] = openMenu_->addAction(FileHistoryCaption(k, QString()));
        connect(recent_[k], &QAction::triggered, this, [this, k] { OpenRecent(k); });
    }
    load_ = menu_->addAction(QStringLiteral("Load Frequency File"));
    save_ = menu_->addAction(QStringLiteral("Save Frequency File"));
    menu_->addSeparator();
    importCsv_ = menu_->addAction(QStringLiteral("Import CSV File"));
    exportCsv_ = menu_->addAction(QStringLiteral("Export CSV File"));
    importEibi_ = menu_->addAction(QStringLiteral("Import EiBi Schedule"));

    menus.Bar()->insertMenu(vfoMenu->menuAction(), menu_);

    // "Options" > "Frequency File Details", after "Show ToolTips".
    QMenu* details = new QMenu(QStringLiteral("Frequency File Details"), &window);
    QMenu* options = menus.OptionsMenu();
    auto* format = qobject_cast<QMenu*>(menus.DisplayFormatItem(0)->parent());
    options->insertMenu(format ? format->menuAction() : menus.PortMenuAction(), details);
    for (int i = 0; i < 2; ++i) {
        details_[i] = details->addAction(i == 0 ? QStringLiteral("No") : QStringLiteral("Yes"));
        details_[i]->setCheckable(true);
        connect(details_[i], &QAction::triggered, &list_, &FrequencyListPanel::ToggleDetails);
    }
    connect(&list_, &FrequencyListPanel::detailsChanged, this, [this](bool shown) {
        details_[0]->setChecked(!shown);
        details_[1]->setChecked(shown);
    });

    connect(newFile_, &QAction::triggered, this, &FrequencyFileMenu::NewFile);
    connect(load_, &QAction::triggered, this, &FrequencyFileMenu::LoadFrequencyFile);
    connect(save_, &QAction::triggered, this, &FrequencyFileMenu::SaveFrequencyFile);
    auto importFrom = [this](bool eibi) {
        if (!ListFree()) return;
        const OperatorDialogs::FileRequest request{
            eibi ? QStringLiteral("Import EiBi Schedule") : QStringLiteral("Import CSV File"),
            eibi ? QStringLiteral("EiBi Schedules (*.csv *.txt)") : QStringLiteral("CSV Files (*.csv)"),
            QStringLiteral("csv"), w_.ProgramFolder(), QString()};
        QPointer<FrequencyFileMenu> self(this);
        w_.Dialogs().OpenFile(w_.MainWindow(), request, [this, self, eibi](const QString& path) {
            if (self && !path.isEmpty()) import_->Start(path, eibi);
        });
    };
    connect(importCsv_, &QAction::triggered, this, [importFrom] { importFrom(false); });
    connect(importEibi_, &QAction::triggered, this, [importFrom] { importFrom(true); });
    connect(exportCsv_, &QAction::triggered, this, [this] {
        const OperatorDialogs::FileRequest request{QStringLiteral("Export CSV File"),
                                                   QStringLiteral("CSV Files (*.csv)"), QStringLiteral("csv"),
                                                   w_.ProgramFolder(), QString()};
        QPointer<FrequencyFileMenu> self(this);
        w_.Dialogs().SaveFile(w_.MainWindow(), request, [this, self](const QString& path) {
            if (!self || path.isEmpty()) return;
            QString error;
            if (!WriteFileWhole(path, ExportCsv(w_.FreqList()), &error))
                w_.Dialogs().Tell(w_.MainWindow(),
                                  QStringLiteral("Error Writing %1\n%2").arg(QDir::toNativeSeparators(path), error),
                                  kMemWriteErrorTitle);
        });
    });
}

bool FrequencyFileMenu::ListFree() {
    if (!w_.FreqList().Locked()) return true;
    w_.Dialogs().Beep();
    return false;
}

// ---- Loading ----

void FrequencyFileMenu::LoadArray(const QString& path, bool atStartUp) {
    ShowLoad(path, ::LoadArray(w_.FreqList(), path), atStartUp);
}

void FrequencyFileMenu::ShowLoad(const QString& path, const LoadOutcome& outcome, bool atStartUp) {
    if (outcome.status == LoadOutcome::Status::Refused) {
        w_.Dialogs().Beep();
        return;
    }
    if (outcome.Failed()) {
        // Nothing was loaded: the list, its label and LastFileName still name the file the list
        // came from. At start-up the list holds nothing of the file named, so the name goes:
        // the exit then asks where entries added since should go instead of overwriting it.
        if (atStartUp) w_.Settings().LastFileName.clear();
        // The on-air filter may have been switched off for the load: the rows follow it.
        if (w_.FreqList().MemCount() > 0) list_.FillMemList();
        w_.Dialogs().Tell(w_.MainWindow(), kMemReadErrorText, kMemReadErrorTitle);
        return;
    }
    list_.DisableListButtons();
    list_.ClearList();
    w_.Settings().LastFileName = LastFileNameFor(w_.ProgramFolder(), path);
    list_.ShowFileLabel(FileLabel(outcome.names.shortName, outcome.memCount));
    if (outcome.memCount > 0) list_.FillMemList();
    if (outcome.EntersHistory() &&
        PutInFileHistory(w_.Settings().FileHistory, path, atStartUp || w_.Receiver().State().StartingUp))
        ShowFileHistory();
}

void FrequencyFileMenu::LoadLastFile(bool atStartUp) {
    const QString& name = w_.Settings().LastFileName;
    if (!name.isEmpty()) LoadArray(ExitSavePath(w_.ProgramFolder(), name), atStartUp);
}

void FrequencyFileMenu::LoadLastFileInBackground() {
    const QString name = w_.Settings().LastFileName;
    if (name.isEmpty() || startUpRead_) return;
    const QString path = ExitSavePath(w_.ProgramFolder(), name);
    auto read = std::make_shared<MemFileRead>();
    QThread* thread = QThread::create([path, read] { *read = ReadMemFile(path); });
    startUpRead_ = thread;
    takeStartUpRead_ = [this, path, name, read] { TakeStartUpRead(path, name, read); };
    connect(thread, &QThread::finished, this, [this, thread] {
        // The exit may have waited for the thread and taken the read already.
        if (startUpRead_ != thread) return;
        thread->deleteLater();
        startUpRead_ = nullptr;
        if (auto take = std::exchange(takeStartUpRead_, nullptr)) take();
    });
    thread->start();
}

void FrequencyFileMenu::FinishStartUpRead() {
    if (!startUpRead_) return;
    disconnect(startUpRead_, nullptr, this, nullptr);
    startUpRead_->wait();                                 // a read of one file, a few tens of milliseconds at most
    std::exchange(startUpRead_, nullptr)->deleteLater();  // a finished signal may still be on its way
    if (auto take = std::exchange(takeStartUpRead_, nullptr)) take();
}

void FrequencyFileMenu::TakeStartUpRead(const QString& path, const QString& name, std::shared_ptr<MemFileRead> read) {
    // Another file, a new list or an import has taken the list's place: it stays.
    if (w_.Settings().LastFileName != name) return;
    if (w_.FreqList().Locked()) {  // the editor holds it: once it lets go
        QTimer::singleShot(kStartUpRetryMs, this, [this, path, name, read] { TakeStartUpRead(path, name, read); });
        return;
    }
    if (w_.FreqList().EntryCount() > 0) {
        // Entries added before the file came are not overwritten by it, nor is the file by
        // them: the exit asks where they go.
        w_.Settings().LastFileName.clear();
        return;
    }
    ShowLoad(path, TakeMemFile(w_.FreqList(), std::move(*read)), true);
}

FrequencyFileMenu::~FrequencyFileMenu() {
    // The read touches nothing of the window's: it is let finish.
    if (startUpRead_) {
        disconnect(startUpRead_, nullptr, this, nullptr);
        startUpRead_->wait();
        delete startUpRead_;
    }
}

void FrequencyFileMenu::NewFile() {
    if (!ListFree()) return;
    list_.ClearOnAir();
    w_.Settings().LastFileName.clear();
    w_.FreqList().Clear();
    list_.ClearList();
    list_.DisableListButtons();
    list_.ListButton(0)->setEnabled(true);
}

void FrequencyFileMenu::LoadFrequencyFile() {
    if (!ListFree()) return;
    const OperatorDialogs::FileRequest request{QStringLiteral("Open Memory File"), QStringLiteral("*.320"),
                                               QStringLiteral("320"), w_.ProgramFolder(), kCancelledName};
    QPointer<FrequencyFileMenu> self(this);
    w_.Dialogs().OpenFile(w_.MainWindow(), request, [this, self](const QString& path) {
        if (!self || !Chosen(path)) return;
        list_.ClearOnAir();
        LoadArray(path);
    });
}

void FrequencyFileMenu::OpenRecent(int k) {
    if (k < 1 || k > 6 || !ListFree()) return;
    const QString path = w_.Settings().FileHistory[k - 1];
    if (!path.isEmpty()) LoadArray(path);
}

void FrequencyFileMenu::ShowFileHistory() {
    // An empty entry opens nothing, so it is not offered; with none at all the submenu is greyed.
    bool any = false;
    for (int k = 1; k <= 6; ++k) {
        const QString& path = w_.Settings().FileHistory[k - 1];
        recent_[k]->setText(FileHistoryCaption(k, path));
        recent_[k]->setVisible(!path.isEmpty());
        any = any || !path.isEmpty();
    }
    openMenu_->menuAction()->setEnabled(any);
}

// ---- Saving ----

void FrequencyFileMenu::SaveFrequencyFile() {
    list_.ClearOnAir();
    // The list now belongs to the file it went to: the label names it, the exit saves there
    // without asking, and the next start opens it.
    SaveOnDemand({}, true);
}

void FrequencyFileMenu::SaveOnDemand(std::function<void()> then, bool keepName) {
    const OperatorDialogs::FileRequest request{QStringLiteral("Save Memory to A File!"), QStringLiteral("*.320"),
                                               QStringLiteral("320"), w_.ProgramFolder(), kCancelledName};
    QPointer<FrequencyFileMenu> self(this);
    w_.Dialogs().SaveFile(w_.MainWindow(), request,
                          [this, self, keepName, then = std::move(then)](const QString& path) {
                              if (!self) return;
                              if (!Chosen(path)) {
                                  if (then) then();
                                  return;
                              }
                              ReportSave(path, then, false, keepName);
                          });
}

bool FrequencyFileMenu::ReportSave(const QString& path, const std::function<void()>& then, bool unattended,
                                   bool keepName) {
    const SaveResult result = SaveArray(w_.FreqList(), path);
    // Kept before `then`, which at the end goes on to write the settings.
    if (const auto names = SplitMemFilePath(path); result.wrote && keepName && names) {
        w_.Settings().LastFileName = LastFileNameFor(w_.ProgramFolder(), path);
        list_.ShowFileLabel(FileLabel(names->shortName, w_.FreqList().EntryCount()));
    }
    if (result.ok || unattended) {
        // Nobody is there to press OK: a box would hold the end until someone did.
        if (!result.ok) std::fprintf(stderr, "corlan: %s\n", qPrintable(QString(result.message).replace(u'\n', u' ')));
        if (then) then();
        return result.ok;
    }
    w_.Dialogs().Ask(w_.MainWindow(), result.message, kMemWriteErrorTitle, OperatorDialogs::Buttons::Ok,
                     [then](OperatorDialogs::Answer) {
                         if (then) then();
                     });
    return false;
}

void FrequencyFileMenu::AskSaveOnExit(std::function<void()> then, bool unattended) {
    FinishStartUpRead();
    switch (ExitSaveChoice(w_.FreqList().EntryCount(), w_.Settings().LastFileName, w_.Settings().SaveFileOnExit)) {
    case ExitSave::Ask: {
        if (unattended) {
            std::fprintf(stderr,
                         "corlan: the frequency list (%d entries) was never saved to a file and is not saved now\n",
                         w_.FreqList().EntryCount());
            if (then) then();
            return;
        }
        QPointer<FrequencyFileMenu> self(this);
        w_.Dialogs().Ask(w_.MainWindow(), kExitSaveQuestion, DefaultDialogTitle(), OperatorDialogs::Buttons::YesNo,
                         [this, self, then](OperatorDialogs::Answer answer) {
                             if (self && answer == OperatorDialogs::Answer::Yes) {
                                 SaveOnDemand(then, true);
                                 return;
                             }
                             if (then) then();
                         });
        return;
    }
    case ExitSave::SaveToFolder:
        exitSavePath_ = ExitSavePath(w_.ProgramFolder(), w_.Settings().LastFileName);
        exitSaveUnattended_ = unattended;
        break;
    case ExitSave::Nothing: break;
    }
    if (then) then();
}

void FrequencyFileMenu::SaveListAtExit(std::function<void()> then) {
    // Taking the path also empties it, so a second call writes nothing and just runs `then`.
    const QString path = std::exchange(exitSavePath_, QString());
    if (path.isEmpty()) {
        if (then) then();
        return;
    }
    // keepName stays off: the path was made from LastFileName, so the setting already names this
    // file.
    ReportSave(path, then, exitSaveUnattended_);
}
