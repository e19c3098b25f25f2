/*
 * Judges a request by the text of its Host and Origin headers, without looking up a name. HostName
 * strips port and brackets, IsLoopbackHost and HostNamesServer judge what is left, and
 * OriginMatchesHost rebuilds the host text from the origin and compares it whole, port included.
 */
#include "web/web_origin.h"

#include <QUrl>

namespace {
// The host part of "name:port" or "[v6]:port", lower-cased.
QByteArray HostName(const QByteArray& host) {
    QByteArray h = host.trimmed().toLower();
    if (h.startsWith('[')) {
        const qsizetype end = h.indexOf(']');
        return end < 0 ? QByteArray() : h.mid(1, end - 1);
    }
    // An IPv6 address must come in brackets: a bare "::1" would be cut at its last colon to ":".
    const qsizetype colon = h.lastIndexOf(':');
    return colon < 0 ? h : h.left(colon);
}
}  // namespace

bool IsLoopbackHost(const QByteArray& host) {
    const QByteArray name = HostName(host);
    if (name == "localhost" || name == "::1") return true;
    // 127.0.0.0/8, as four decimal parts.
    const QList<QByteArray> parts = name.split('.');
    if (parts.size() != 4 || parts[0] != "127") return false;
    for (const QByteArray& part : parts) {
        bool ok = false;
        if (part.isEmpty() || part.size() > 3 || part.toUInt(&ok) > 255 || !ok) return false;
    }
    return true;
}

bool HostNamesServer(const QByteArray& host, const QList<QByteArray>& names) {
    if (IsLoopbackHost(host)) return true;
    const QByteArray name = HostName(host);
    return !name.isEmpty() && names.contains(name);
}

bool OriginMatchesHost(const QByteArray& origin, const QByteArray& host) {
    if (origin.isEmpty() || host.isEmpty()) return false;
    const QUrl url(QString::fromLatin1(origin), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != u"http" || !url.path().isEmpty() || url.hasQuery() || url.hasFragment() ||
        !url.userInfo().isEmpty())
        return false;
    // The Origin leaves out the scheme's default port; the Host may or may not.
    const int port = url.port(80);
    const QByteArray name = url.host(QUrl::FullyEncoded).toLatin1().toLower();
    // QUrl gives an IPv6 host without its brackets, but the Host header carries them.
    const QByteArray shown = name.contains(':') ? "[" + name + "]" : name;
    const QByteArray h = host.trimmed().toLower();
    return h == shown + ":" + QByteArray::number(port) || (port == 80 && h == shown);
}
