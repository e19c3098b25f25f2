#include "platform/operator_dialogs.h"

#include <QApplication>
#include <QMessageBox>

OperatorDialogs::Answer QtOperatorDialogs::Message(QWidget* parent, const QString& text, const QString& title,
                                                   Buttons buttons) {
    QMessageBox box(parent);
    box.setText(text);
    box.setWindowTitle(title.isEmpty() ? DefaultDialogTitle() : title);
    switch (buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
}

void QtOperatorDialogs::Beep() { QApplication::beep(); }

OperatorDialogs::Answer ScriptedDialogs::Message(QWidget*, const QString& text, const QString& title,
                                                 Buttons buttons) {
    asked.push_back({text, title, buttons});
    if (!answers.isEmpty()) return answers.takeFirst();
    return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
}
