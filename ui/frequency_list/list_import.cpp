/*
 * Reads a file into the frequency list in short slices on the event loop and hands over the
 * entries in one go at the end. Start opens the file and, when the list holds entries, asks
 * whether to replace or add; Begin creates the reader, marks the list as importing and runs the
 * first slice. The timer then repeats Slice until the reader is done and Finish delivers the
 * result. An import counts as running while reader_ is set. Release drops the reader, file, timer
 * and bar, and serves the finish, the cancel and the destructor alike.
 */
#include "ui/frequency_list/list_import.h"

#include "core/tables.h"
#include "database/mem_csv.h"
#include "database/mem_file.h"
#include "platform/operator_dialogs.h"
#include "ui/frequency_list/frequency_list_panel.h"

#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <algorithm>

namespace {
// The bar moves in thousandths, fine enough to show progress in a large file.
constexpr int kProgressSteps = 1000;
}  // namespace

ListImport::ListImport(const Services& services, FrequencyListPanel& list, QObject* parent)
    : QObject(parent), w_(services), list_(list) {
    // An interval of 0 fires again as soon as the event loop has dealt with its waiting events, so
    // slices and window events take turns.
    slice_.setInterval(0);
    connect(&slice_, &QTimer::timeout, this, &ListImport::Slice);
}

ListImport::~ListImport() { Release(); }

void ListImport::Start(const QString& path, bool eibi) {
    if (Running() || w_.FreqList().Locked()) {
        w_.Dialogs().Beep();
        return;
    }
    eibi_ = eibi;
    title_ = eibi ? QStringLiteral("Import EiBi Schedule") : QStringLiteral("Import CSV File");
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) {
        w_.Dialogs().Tell(w_.MainWindow(),
                          QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(path), file->errorString()),
                          kMemReadErrorTitle);
        return;
    }
    // Kept open while the question waits; an answer other than Replace or Add closes it again.
    file_ = std::move(file);
    const int held = w_.FreqList().EntryCount();
    if (held == 0) {
        // An empty list counts as adding: there is nothing to replace, and Finish then leaves the
        // file name and its label alone.
        Begin(true);
        return;
    }
    // The answer may come after this object is gone, so self is tested before a member is touched.
    QPointer<ListImport> self(this);
    w_.Dialogs().Ask(w_.MainWindow(),
                     QStringLiteral("The list holds %1 entries. Replace the list with the file's entries, or add "
                                    "them to it?")
                         .arg(held),
                     title_, OperatorDialogs::Buttons::ReplaceOrAdd, [this, self](OperatorDialogs::Answer answer) {
                         if (!self || !file_) return;
                         if (answer != OperatorDialogs::Answer::Replace && answer != OperatorDialogs::Answer::Add) {
                             file_.reset();
                             return;
                         }
                         // The list may have been taken meanwhile (the editor opened, a sort begun).
                         if (w_.FreqList().Locked()) {
                             file_.reset();
                             w_.Dialogs().Beep();
                             return;
                         }
                         Begin(answer == OperatorDialogs::Answer::Add);
                     });
}

void ListImport::Begin(bool adding) {
    adding_ = adding;
    // Replacing may use the full capacity, since the old entries go before the new ones come in.
    room_ = adding ? kMaxMemCount - w_.FreqList().MemCount() : kMaxMemCount;
    const FrequencyRange range{w_.Settings().MinFreq, w_.Settings().MaxFreq};
    const EibiModes modes{FilterWidthOf(w_.Settings().AMDefaultFilter), w_.Settings().AMDefStep,
                          FilterWidthOf(w_.Settings().CWDefaultFilter), w_.Settings().CWDefStep,
                          w_.Settings().SSBDefStep};
    // The reader works on *file_, so the file must outlive it; Release resets the two in that
    // order. The list is passed only when adding, where entries it already holds matter.
    reader_ = std::make_unique<ImportReader>(*file_, eibi_ ? ImportKind::Eibi : ImportKind::Csv, modes, range,
                                             ImportReader::Into{room_, adding ? &w_.FreqList() : nullptr});
    // Set before the first slice, because that slice may already finish and Release then takes the
    // mark off again.
    w_.FreqList().Importing = true;
    // A small file is in at once; a large one goes on in slices behind a progress bar.
    Slice();
    // After a finish in the first slice file_ is null, and the lines below would read its name.
    if (!Running()) return;
    progress_ = new QProgressDialog(QStringLiteral("Reading %1").arg(QDir::toNativeSeparators(file_->fileName())),
                                    QStringLiteral("Cancel"), 0, kProgressSteps, w_.MainWindow());
    progress_->setWindowTitle(title_);
    progress_->setWindowModality(Qt::NonModal);
    // Left to itself the dialog would reset and close on reaching its maximum, which a full list
    // can bring about before Finish runs.
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setMinimumDuration(0);
    // Closing deletes the dialog, and the QPointer progress_ then turns null by itself.
    progress_->setAttribute(Qt::WA_DeleteOnClose);
    connect(progress_, &QProgressDialog::canceled, this, &ListImport::Cancel);
    // Esc closes the bar without its cancel signal.
    connect(progress_, &QProgressDialog::rejected, this, &ListImport::Cancel);
    progress_->show();
    slice_.start();
}

void ListImport::Slice() {
    if (!reader_) return;
    reader_->Slice(kSliceMs);
    if (reader_->Done()) {
        Finish();
        return;
    }
    if (progress_) {
        // The reading ends at the end of the file or when the list is full, whichever comes first.
        const double ofFile = reader_->Size() > 0 ? double(reader_->BytesRead()) / double(reader_->Size()) : 0;
        // With 300 of 1000 bytes read and 50 entries in a room of 100, the shares are 0.3 and 0.5;
        // the larger one sets the bar to 500.
        const double ofRoom = room_ > 0 ? double(reader_->Result().entries.size()) / room_ : 1;
        progress_->setValue(int(kProgressSteps * std::clamp(std::max(ofFile, ofRoom), 0.0, 1.0)));
    }
}

// May run when nothing is in progress, as each part is tested or can be reset when empty. The
// importing mark is cleared only if this object has a reader.
void ListImport::Release() {
    slice_.stop();
    if (reader_) w_.FreqList().Importing = false;
    reader_.reset();
    file_.reset();
    if (progress_) {
        // Closing the dialog can emit its cancel signals, which would lead back into Cancel and
        // Release.
        disconnect(progress_, nullptr, this, nullptr);
        progress_->close();
    }
}

void ListImport::Cancel() { Release(); }

void ListImport::Finish() {
    // Error, path and result are taken out first, since Release destroys the reader and the file
    // they come from.
    const QString error = reader_->ReadError();
    const QString path = QDir::toNativeSeparators(file_->fileName());
    ImportResult result = reader_->TakeResult();
    Release();
    if (!error.isEmpty()) {
        w_.Dialogs().Tell(w_.MainWindow(),
                          QStringLiteral("Cannot read %1: %2\nThe list is as it was.").arg(path, error),
                          kMemReadErrorTitle);
        return;
    }
    if (!adding_) {
        // The list no longer is the file it came from: the exit must not write it there unasked.
        w_.Settings().LastFileName.clear();
        w_.FreqList().Clear();
        list_.ClearList();
        list_.ShowFileLabel(QString());
    }
    // Built before the entries are moved out of result on the next line.
    const QString summary = result.Summary();
    AppendEntries(w_.FreqList(), std::move(result.entries));
    list_.FillMemList();
    w_.Dialogs().Tell(w_.MainWindow(), summary, title_);
}
