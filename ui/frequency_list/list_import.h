#pragma once
// An import (a spreadsheet file, the EiBi schedule) into the frequency list, read a slice at a
// time on the event loop beside a progress bar with Cancel, so that the panel, the meter and
// network control go on answering while a large file comes in. The list is held while the file
// is read and takes the entries at the end, as a whole; a cancel leaves it as it was.

#include "ui/services.h"

#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <QTimer>
#include <memory>

class FrequencyListPanel;
class ImportReader;
class QFile;

class ListImport : public QObject {
    Q_OBJECT
public:
    // The longest a slice runs before the window has its turn.
    static constexpr int kSliceMs = 20;

    ListImport(const Services& services, FrequencyListPanel& list, QObject* parent);
    ~ListImport() override;

    // Imports the file at path. Into a list that holds entries, the operator is asked whether the
    // file replaces the list (a list of no file, as after "New Frequency File") or adds to it
    // (leaving out entries the list already holds). The message at the end counts what came in,
    // what was refused and why, and what did not fit.
    void Start(const QString& path, bool eibi);
    bool Running() const { return reader_ != nullptr; }
    // Stops the reading; the list stays as it was.
    void Cancel();

    // The slice timer and the progress bar, so that a test can run the slices by hand.
    QTimer& SliceTimer() { return slice_; }
    QProgressDialog* Progress() const { return progress_; }

private:
    void Begin(bool adding);
    void Slice();
    void Finish();
    void Release();

    Services w_;
    FrequencyListPanel& list_;
    QString title_;
    bool eibi_ = false;
    bool adding_ = false;
    int room_ = 0;
    std::unique_ptr<QFile> file_;
    std::unique_ptr<ImportReader> reader_;
    QTimer slice_;
    QPointer<QProgressDialog> progress_;
};
