#pragma once
// The text fields of other windows that have the keyboard: while any of them has it, the panel's
// tuning keys stay out of it. Each field says when it takes the keyboard and when it leaves it,
// so that one leaving does not hand the keys back to the panel while another still types; a
// field that goes away without saying so lets go as it goes.

#include <QList>
#include <QObject>
#include <QPointer>

class KeyboardClaims {
public:
    void Take(QObject* field);
    void Leave(QObject* field);
    bool TypingElsewhere() const;

private:
    QList<QPointer<QObject>> fields_;
};
