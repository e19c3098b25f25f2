#pragma once
// The code a page must present when the web server is reachable from other machines.

#include <QByteArray>
#include <QString>

// Twelve characters from an alphabet without look-alikes (about 60 bits), from the system's
// secure random source.
QString NewAccessCode();
// Whether a code has the form NewAccessCode makes (a hand-edited setting may not).
bool IsAccessCode(const QString& code);
// Compares without stopping at the first difference, so the time taken tells nothing about how
// much of a guess was right. An empty expected code matches nothing.
bool AccessCodeMatches(const QByteArray& given, const QByteArray& expected);
