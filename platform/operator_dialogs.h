#pragma once
// Every message box, question, file and colour dialog the operator sees goes through
// here. Each opens its dialog and returns at once; what follows the answer runs in the
// callback. So no handler ever waits half way inside a dialog's own event loop while the
// serial line and the timers run underneath it. Tests answer from a script, at once or later,
// and check what was asked. Texts and titles are the program's own.

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

class OperatorDialogs {
public:
    // ReplaceOrAdd: "Replace the list", "Add to it" and Cancel, for what comes into a list
    // that holds entries.
    enum class Buttons { Ok, OkCancel, YesNo, ReplaceOrAdd };
    enum class Answer { Ok, Cancel, Yes, No, Replace, Add };
    using AnswerFn = std::function<void(Answer)>;
    using PathFn = std::function<void(const QString&)>;            // empty when cancelled
    using ColourFn = std::function<void(std::optional<quint32>)>;  // 0x00BBGGRR; nothing when cancelled

    struct FileRequest {
        QString title;
        QString filter;         // "Frequency Files (*.320)"
        QString defaultSuffix;  // "320"
        QString folder;
        QString fileName;
    };

    virtual ~OperatorDialogs() = default;
    // A box with the given buttons; `then` (if any) gets the answer once the operator gave it.
    virtual void Ask(QWidget* parent, const QString& text, const QString& title, Buttons buttons,
                     AnswerFn then = {}) = 0;
    // A message with only "OK", nothing to wait for.
    void Tell(QWidget* parent, const QString& text, const QString& title = QString()) {
        Ask(parent, text, title, Buttons::Ok);
    }
    virtual void OpenFile(QWidget* parent, const FileRequest& request, PathFn then) = 0;
    virtual void SaveFile(QWidget* parent, const FileRequest& request, PathFn then) = 0;
    virtual void PickColour(QWidget* parent, const QString& title, quint32 colour, ColourFn then) = 0;
    virtual void Beep() = 0;
    // Closes every dialog still open without answering it (the program is ending).
    virtual void CloseAll() = 0;
};

// The real dialogs, opened window-modal or application-modal with QDialog::open().
class QtOperatorDialogs : public OperatorDialogs {
public:
    void Ask(QWidget* parent, const QString& text, const QString& title, Buttons buttons, AnswerFn then = {}) override;
    void OpenFile(QWidget* parent, const FileRequest& request, PathFn then) override;
    void SaveFile(QWidget* parent, const FileRequest& request, PathFn then) override;
    void PickColour(QWidget* parent, const QString& title, quint32 colour, ColourFn then) override;
    void Beep() override;
    void CloseAll() override;

private:
    void Track(QWidget* dialog);
    QList<QPointer<QWidget>> open_;
};

// Answers from queues, and keeps every question asked. By default each answer comes at once
// (Ok/Yes/Add, or the file/colour queued, when the queue runs dry); with `deferred` set the
// callbacks wait in `pending` until the test answers them with AnswerNext().
class ScriptedDialogs : public OperatorDialogs {
public:
    struct Asked {
        QString text;
        QString title;
        Buttons buttons;
    };
    void Ask(QWidget* parent, const QString& text, const QString& title, Buttons buttons, AnswerFn then = {}) override;
    void OpenFile(QWidget* parent, const FileRequest& request, PathFn then) override;
    void SaveFile(QWidget* parent, const FileRequest& request, PathFn then) override;
    void PickColour(QWidget* parent, const QString& title, quint32 colour, ColourFn then) override;
    void Beep() override { ++beeps; }
    void CloseAll() override {
        pending.clear();
        ++closeAlls;
    }
    // Runs the oldest waiting callback with the next scripted answer; false when none waits.
    bool AnswerNext();

    QList<Answer> answers;
    QStringList paths;                      // for open and save; "" is a cancel
    QList<std::optional<quint32>> colours;  // nothing is a cancel
    QList<Asked> asked;
    QList<FileRequest> fileRequests;
    QStringList colourTitles;
    bool deferred = false;
    QList<std::function<void()>> pending;
    int beeps = 0;
    int closeAlls = 0;

private:
    void Run(std::function<void()> answer);
};

// The title the platform gives boxes that name none.
inline QString DefaultDialogTitle() { return QStringLiteral("Corlan"); }
