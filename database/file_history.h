#pragma once
// The six most recently loaded frequency files and the question of saving at exit.

#include <QString>
#include <array>

using FileHistoryList = std::array<QString, 6>;  // entries 1..6 at [0]..[5], newest first, "" = empty

// Puts a loaded path at the top; a path already listed (letter case ignored) moves up, spelled
// as given now. Nothing happens while the main window is starting up. True when it changed.
bool PutInFileHistory(FileHistoryList& history, const QString& path, bool startingUp);
// Caption of recent-file item k (1..6): "1.. Night", or "1.. " for an empty entry.
QString FileHistoryCaption(int k, const QString& entry);

enum class ExitSave {
    Ask,           // "Save Frequencies to A File?" (Yes: the save dialog)
    SaveToFolder,  // silently to the file LastFileName names
    Nothing,
};
inline const QString kExitSaveQuestion = QStringLiteral("Save Frequencies to A File?");
ExitSave ExitSaveChoice(int memCount, const QString& lastFileName, bool saveFileOnExit);
// The file LastFileName names: it is relative to the program folder.
QString ExitSavePath(const QString& programFolder, const QString& lastFileName);
// What LastFileName keeps for a file loaded from (or saved to) path: its bare name when it lies
// in the program folder, else its whole path. So the start-up load and the exit save always
// reach the file the list came from, and never replace another file of the same name in the
// program folder.
QString LastFileNameFor(const QString& programFolder, const QString& path);
