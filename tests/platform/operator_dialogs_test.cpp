// The program's questions stand above its windows kept on top: the Mini kept above other
// windows used to cover a question asked while it stood in the hidden panel's place.
#include "platform/operator_dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QMessageBox* OpenQuestion() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
    return nullptr;
}

TEST(QuestionsAboveTheMini, AskedWhileAWindowIsKeptOnTopTheQuestionIsKeptOnTopToo) {
    for (const bool miniOnTop : {false, true}) {
        QWidget panel;  // hidden, as in the Mini's time
        QWidget mini;
        mini.setWindowFlag(Qt::WindowStaysOnTopHint, miniOnTop);
        mini.show();
        QtOperatorDialogs dialogs;
        dialogs.Ask(&panel, QStringLiteral("Clear all 64 memory buttons?"), QString(), OperatorDialogs::Buttons::YesNo);
        QMessageBox* box = OpenQuestion();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint), miniOnTop) << "Mini on top: " << miniOnTop;
        box->close();
        delete box;
    }
}

}  // namespace
