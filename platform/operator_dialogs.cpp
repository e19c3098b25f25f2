/*
 * Puts questions, file choices and colour picks to the operator through Qt dialogs, or answers
 * them from a test's queues. On the Qt side a dialog is built on the heap, connected to its
 * callback, passed to Track() and opened without waiting; it answers from its finished signal and
 * deletes itself on closing. The list Track() keeps lets CloseAll() shut what is still open. On
 * the scripted side a request is recorded and its answer wrapped in a function that Run() calls at
 * once or queues for AnswerNext().
 */
#include "platform/operator_dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QVBoxLayout>

namespace {
// Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255. The top byte is
// ignored.
QColor FromBgrValue(quint32 bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
quint32 ToBgrValue(const QColor& c) {
    return static_cast<quint32>(c.red()) | (static_cast<quint32>(c.green()) << 8) |
           (static_cast<quint32>(c.blue()) << 16);
}

// Cancel has no case of its own: it and NoButton both reach the default.
OperatorDialogs::Answer AnswerOf(int button, OperatorDialogs::Buttons buttons) {
    switch (button) {
    case QMessageBox::Ok: return OperatorDialogs::Answer::Ok;
    case QMessageBox::Yes: return OperatorDialogs::Answer::Yes;
    case QMessageBox::No: return OperatorDialogs::Answer::No;
    default:
        // Closing the box by its frame or Esc is the safe answer.
        return buttons == OperatorDialogs::Buttons::YesNo ? OperatorDialogs::Answer::No
                                                          : OperatorDialogs::Answer::Cancel;
    }
}

QFileDialog* FileDialog(QWidget* parent, const OperatorDialogs::FileRequest& r, QFileDialog::AcceptMode mode) {
    auto* d = new QFileDialog(parent, r.title, r.folder, r.filter);
    d->setAcceptMode(mode);
    // Opening accepts only a file that exists, while saving may name a new one.
    d->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!r.defaultSuffix.isEmpty()) d->setDefaultSuffix(r.defaultSuffix);
    if (!r.fileName.isEmpty()) d->selectFile(r.fileName);
    d->setAttribute(Qt::WA_DeleteOnClose);
    return d;
}
}  // namespace

void QtOperatorDialogs::Track(QWidget* dialog) {
    // A dialog that deleted itself leaves a null pointer behind; dropping those here keeps the
    // list from growing with each question.
    open_.removeAll(nullptr);
    open_.append(dialog);
    // A question stands above every window of the program's: while one kept above the others
    // shows (the Mini kept on top, in the hidden panel's place), the question is kept on top
    // as well, and opening later it stands above that one.
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != dialog && w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
            // Changing a window flag hides a widget already shown, so callers must call Track()
            // before open().
            dialog->setWindowFlag(Qt::WindowStaysOnTopHint, true);
            break;
        }
}

void QtOperatorDialogs::Ask(QWidget* parent, const QString& text, const QString& title, Buttons buttons,
                            AnswerFn then) {
    auto* box = new QMessageBox(parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setText(text);
    box->setWindowTitle(title.isEmpty() ? DefaultDialogTitle() : title);
    switch (buttons) {
    case Buttons::Ok: box->setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box->setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::ReplaceOrAdd:
        box->addButton(QStringLiteral("Replace the list"), QMessageBox::DestructiveRole);
        box->setDefaultButton(box->addButton(QStringLiteral("Add to it"), QMessageBox::AcceptRole));
        box->addButton(QMessageBox::Cancel);
        break;
    }
    // The clicked button is asked for, not the signal's number, which says nothing useful for
    // buttons added with their own text. Those have no standard value either, so ReplaceOrAdd is
    // told apart by role; Cancel and a box closed without a click both end as Cancel.
    QObject::connect(box, &QMessageBox::finished, box, [box, buttons, then = std::move(then)](int) {
        auto* clicked = box->clickedButton();
        if (buttons == Buttons::ReplaceOrAdd) {
            const auto role = clicked ? box->buttonRole(clicked) : QMessageBox::RejectRole;
            if (then)
                then(role == QMessageBox::DestructiveRole ? Answer::Replace
                     : role == QMessageBox::AcceptRole    ? Answer::Add
                                                          : Answer::Cancel);
            return;
        }
        const int standard = clicked ? box->standardButton(clicked) : QMessageBox::NoButton;
        if (then) then(AnswerOf(standard, buttons));
    });
    Track(box);
    box->open();
}

void QtOperatorDialogs::OpenFile(QWidget* parent, const FileRequest& request, PathFn then) {
    auto* d = FileDialog(parent, request, QFileDialog::AcceptOpen);
    QObject::connect(d, &QFileDialog::finished, d, [d, then = std::move(then)](int result) {
        const QStringList files = d->selectedFiles();
        // The result is checked first because a cancelled dialog can still have a file selected.
        // The callback runs on cancel too, with an empty path.
        if (then) then(result == QDialog::Accepted && !files.isEmpty() ? files.first() : QString());
    });
    Track(d);
    d->open();
}

void QtOperatorDialogs::SaveFile(QWidget* parent, const FileRequest& request, PathFn then) {
    auto* d = FileDialog(parent, request, QFileDialog::AcceptSave);
    QObject::connect(d, &QFileDialog::finished, d, [d, then = std::move(then)](int result) {
        const QStringList files = d->selectedFiles();
        if (then) then(result == QDialog::Accepted && !files.isEmpty() ? files.first() : QString());
    });
    Track(d);
    d->open();
}

void QtOperatorDialogs::PickColour(QWidget* parent, const QString& title, quint32 colour, ColourFn then) {
    auto* d = new QColorDialog(FromBgrValue(colour), parent);
    d->setAttribute(Qt::WA_DeleteOnClose);
    if (!title.isEmpty()) d->setWindowTitle(title);
    QObject::connect(d, &QColorDialog::finished, d, [d, then = std::move(then)](int result) {
        if (!then) return;
        if (result == QDialog::Accepted)
            then(ToBgrValue(d->selectedColor()));
        else
            then(std::nullopt);
    });
    Track(d);
    d->open();
}

void QtOperatorDialogs::Beep() { QApplication::beep(); }

void QtOperatorDialogs::CloseAll() {
    // The member is emptied first, so the loop walks a list of its own that nothing run by the
    // closing can alter.
    const auto open = std::exchange(open_, {});
    for (const auto& d : open) {
        if (!d) continue;
        // Their callbacks must not run: the program is ending under them.
        QObject::disconnect(d, nullptr, nullptr, nullptr);
        d->close();
        d->deleteLater();
    }
}

// ---- Scripted ----

void ScriptedDialogs::Run(std::function<void()> answer) {
    // The flag counts at the moment of the request: clearing it later does not release callbacks
    // already waiting.
    if (deferred)
        pending.append(std::move(answer));
    else
        answer();
}

bool ScriptedDialogs::AnswerNext() {
    if (pending.isEmpty()) return false;
    // Taken out of the queue before it runs, because the callback may ask again and append to the
    // same list.
    auto next = pending.takeFirst();
    next();
    return true;
}

void ScriptedDialogs::Ask(QWidget*, const QString& text, const QString& title, Buttons buttons, AnswerFn then) {
    asked.push_back({text, title, buttons});
    // The answer is picked when this runs, not when the question is asked, so with deferred set a
    // test can still queue it after seeing the question.
    Run([this, buttons, then = std::move(then)] {
        const Answer fallback = buttons == Buttons::YesNo          ? Answer::Yes
                                : buttons == Buttons::ReplaceOrAdd ? Answer::Add
                                                                   : Answer::Ok;
        const Answer a = !answers.isEmpty() ? answers.takeFirst() : fallback;
        if (then) then(a);
    });
}

void ScriptedDialogs::OpenFile(QWidget*, const FileRequest& request, PathFn then) {
    fileRequests.push_back(request);
    Run([this, then = std::move(then)] {
        // Unlike Ask(), which falls back to a consenting answer, an empty queue here means a
        // cancel.
        const QString p = paths.isEmpty() ? QString() : paths.takeFirst();
        if (then) then(p);
    });
}

void ScriptedDialogs::SaveFile(QWidget* parent, const FileRequest& request, PathFn then) {
    // Opens and saves share one record and one queue, so a test must queue paths in the order of
    // the requests, whichever kind they are.
    OpenFile(parent, request, std::move(then));
}

void ScriptedDialogs::PickColour(QWidget*, const QString& title, quint32, ColourFn then) {
    colourTitles.push_back(title);
    Run([this, then = std::move(then)] {
        // An empty queue and a queued nothing look the same to the callback: both cancel.
        const auto c = colours.isEmpty() ? std::nullopt : colours.takeFirst();
        if (then) then(c);
    });
}
