/*
 * Holds weak pointers to the fields: one whose object is destroyed turns null, is skipped by
 * TypingElsewhere and is dropped at the next Take or Leave.
 */
#include "controls/keyboard_claims.h"

#include <algorithm>

void KeyboardClaims::Take(QObject* field) {
    if (!field) return;
    fields_.removeIf([](const QPointer<QObject>& f) { return f.isNull(); });
    if (!fields_.contains(field)) fields_.append(field);
}

void KeyboardClaims::Leave(QObject* field) {
    fields_.removeIf([field](const QPointer<QObject>& f) { return f.isNull() || f == field; });
}

bool KeyboardClaims::TypingElsewhere() const {
    return std::any_of(fields_.begin(), fields_.end(), [](const QPointer<QObject>& f) { return !f.isNull(); });
}
