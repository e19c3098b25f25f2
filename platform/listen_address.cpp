/*
 * Turns a settings text into a host address, handling "localhost" itself because QHostAddress
 * parses numeric addresses only and looks up no names.
 */
#include "platform/listen_address.h"

std::optional<QHostAddress> ListenAddress(const QString& address) {
    const QString name = address.trimmed();
    if (name.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return QHostAddress(QHostAddress::LocalHost);
    const QHostAddress host(name);
    if (host.isNull()) return std::nullopt;
    return host;
}

QString NotAnAddressText(const QString& address) {
    return QStringLiteral("\"%1\" is not a network address").arg(address);
}
