/*
 * Keeps a newest-first list of file paths and settles what happens to the station list at exit,
 * with LastFileNameFor choosing the form of the name that ExitSavePath later turns back into a
 * path.
 */
#include "database/file_history.h"

#include "database/mem_file.h"

#include <QDir>
#include <QFileInfo>

bool PutInFileHistory(FileHistoryList& history, const QString& path, bool startingUp) {
    if (startingUp) return false;
    if (history[0].isEmpty()) {
        history[0] = path;
        return true;
    }
    // Taking the old copy out first keeps the shift below from dropping the oldest path: with A,
    // B, C listed, loading b leaves A, C and then gives b, A, C.
    for (size_t k = 0; k < history.size(); ++k) {
        if (history[k].compare(path, Qt::CaseInsensitive) == 0) {
            for (size_t m = k; m + 1 < history.size(); ++m) history[m] = history[m + 1];
            history.back().clear();
            break;
        }
    }
    for (size_t m = history.size() - 1; m > 0; --m) history[m] = history[m - 1];
    history[0] = path;
    return true;
}

QString FileHistoryCaption(int k, const QString& entry) {
    return QString::number(k) + QStringLiteral(".. ") + StripFileName(entry);
}

ExitSave ExitSaveChoice(int memCount, const QString& lastFileName, bool saveFileOnExit) {
    if (memCount > 0 && lastFileName.isEmpty()) return ExitSave::Ask;
    if (saveFileOnExit && memCount > 0) return ExitSave::SaveToFolder;
    return ExitSave::Nothing;
}

QString ExitSavePath(const QString& programFolder, const QString& lastFileName) {
    // filePath returns an absolute name unchanged, so a whole path kept by LastFileNameFor still
    // works.
    return QDir(programFolder).filePath(lastFileName);
}

QString LastFileNameFor(const QString& programFolder, const QString& path) {
    const QFileInfo file(path);
    const QString folder = file.absoluteDir().canonicalPath();
    // canonicalPath is empty for a folder that does not exist; two such folders must not count as
    // equal.
    if (!programFolder.isEmpty() && !folder.isEmpty() && folder == QDir(programFolder).canonicalPath())
        return file.fileName();
    return file.absoluteFilePath();
}
