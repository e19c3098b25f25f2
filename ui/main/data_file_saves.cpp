/*
 * Ties the memory buttons and the schedule each to a saver with its own write function, and tells
 * the operator when a write fails.
 */
#include "ui/main/data_file_saves.h"

#include "memories/button_memories.h"
#include "scheduler/schedule.h"
#include "ui/services.h"

#include <QDir>

// The folder is shown with the platform's own separators, backslashes on Windows.
QString DataFileNotWrittenText(const QString& fileName, const QString& folder) {
    return QStringLiteral("Could not write %1 in %2").arg(fileName, QDir::toNativeSeparators(folder));
}

// The write functions ask services_ for the folder and data at each write, not at construction.
DataFileSaves::DataFileSaves(const Services& services)
    : QObject(services.MainWindow()),
      services_(services),
      buttons_([this](QString* error) { return SaveButtons(services_.ProgramFolder(), services_.Buttons(), error); },
               this),
      schedule_([this](QString* error) { return SaveSchedule(services_.ProgramFolder(), services_.Schedule(), error); },
                this) {
    buttons_.onFailed = [this](const QString& error) { Failed(error); };
    schedule_.onFailed = [this](const QString& error) { Failed(error); };
}

void DataFileSaves::Failed(const QString& error) {
    // The writer names the file; the message carries its words.
    services_.Dialogs().Tell(services_.MainWindow(), error, DefaultDialogTitle());
}
