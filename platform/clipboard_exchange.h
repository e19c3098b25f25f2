#pragma once
// The system clipboard as the line to the frequency-database program. It is read only on the
// timer's clipboard step and only when its content changed since the last read, so an idle
// clipboard (or one served by a slow program) costs a tick nothing; it is written only to
// answer or hand over, never taken over for anything else.

#include "memories/database_messages.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

class QClipboard;

class ClipboardExchange : public QObject {
    Q_OBJECT
public:
    // The application's clipboard unless one is given.
    explicit ClipboardExchange(QClipboard* clipboard = nullptr, QObject* parent = nullptr);

    // The timer's clipboard step: reads the text when it changed and has stayed so for
    // kSettleMs, and tells what it asks for. A clipboard still changing (another program's
    // flood of messages) is not read: its owner of the moment is likely gone before it answers,
    // and the read would then wait out the platform's whole clipboard timeout.
    // A refused tune request is cleared from the clipboard here; for a tune request the caller
    // tunes and then calls Clear(), for a state query it calls Answer().
    ClipboardRequest Poll(const ClipboardRules& rules);

    void Answer(const QString& vfoString);  // "100001" and the state, replacing the query
    void Send(const QString& message);      // a message of ours, replacing the clipboard text
    // Empties the clipboard of the request last read, unless the clipboard changed since (a new
    // request, which must not be wiped unread). The X server drops a change of owner
    // that carries an older time than the other program's taking it, so the clear is looked at
    // again shortly and repeated (a few times at most) while that request is still there.
    void Clear();
    static constexpr int kClearCheckMs = 100;
    static constexpr int kSettleMs = 100;
    void SetSettleMs(int ms) { settleMs_ = ms; }
    static constexpr int kClearTries = 5;

private:
    QClipboard* clipboard_;
    bool changed_ = true;  // the content at start-up has not been looked at yet
    QElapsedTimer sinceChange_;
    int settleMs_ = kSettleMs;
    QString lastRead_;
    QTimer clearCheck_;
    int clearTriesLeft_ = 0;
};
