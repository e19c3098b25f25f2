#pragma once
// The address a server of the program listens on, as the settings name it: a numeric address
// or "localhost" (any letter case), with blanks around it ignored.

#include <QHostAddress>
#include <QString>
#include <optional>

// Nothing when the text names no address; the caller says so in its own words.
std::optional<QHostAddress> ListenAddress(const QString& address);
// The message for a text that names no address.
QString NotAnAddressText(const QString& address);
