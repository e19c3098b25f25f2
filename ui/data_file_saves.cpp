/*
 * Gives the button memories and the schedule a saver each, which writes into the program folder; a
 * failure of either ends in Failed, as a message over the main window.
 */
#include "ui/data_file_saves.h"

#include "memories/button_memories.h"
#include "scheduler/schedule.h"
#include "ui/corlan.h"

#include <QDir>

QString DataFileNotWrittenText(const QString& fileName, const QString& folder) {
    return QStringLiteral("Could not write %1 in %2").arg(fileName, QDir::toNativeSeparators(folder));
}

// The savers hold a reference to the window's context, so a write takes the folder and the data as
// they stand at that moment.
DataFileSaves::DataFileSaves(Corlan& window)
    : QObject(&window),
      window_(window),
      buttons_([&ctx = window.Ctx()](QString* error) { return SaveButtons(ctx.ProgramFolder, ctx.buttons, error); },
               this),
      schedule_([&ctx = window.Ctx()](QString* error) { return SaveSchedule(ctx.ProgramFolder, ctx.schedule, error); },
                this) {
    buttons_.onFailed = [this](const QString& error) { Failed(error); };
    schedule_.onFailed = [this](const QString& error) { Failed(error); };
}

void DataFileSaves::Failed(const QString& error) {
    // The writer names the file; the message carries its words.
    window_.Dialogs().Tell(&window_, error, DefaultDialogTitle());
}
