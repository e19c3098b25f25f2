#pragma once
// Every message box and question the operator sees goes through here, so tests can answer
// them from a script and check what was asked. Texts and titles are the program's own.

#include <QString>
#include <QStringList>

class QWidget;

class OperatorDialogs {
public:
    enum class Buttons { Ok, OkCancel, YesNo };
    enum class Answer { Ok, Cancel, Yes, No };
    virtual ~OperatorDialogs() = default;
    virtual Answer Message(QWidget* parent, const QString& text, const QString& title, Buttons buttons) = 0;
    virtual void Beep() = 0;
};

// The real boxes.
class QtOperatorDialogs : public OperatorDialogs {
public:
    Answer Message(QWidget* parent, const QString& text, const QString& title, Buttons buttons) override;
    void Beep() override;
};

// Answers from a queue (Ok/Yes when it runs dry) and keeps every question asked.
class ScriptedDialogs : public OperatorDialogs {
public:
    struct Asked {
        QString text;
        QString title;
        Buttons buttons;
    };
    Answer Message(QWidget*, const QString& text, const QString& title, Buttons buttons) override;
    void Beep() override { ++beeps; }
    QList<Answer> answers;
    QList<Asked> asked;
    int beeps = 0;
};

// The title the platform gives boxes that name none.
inline QString DefaultDialogTitle() { return QStringLiteral("Corlan"); }
