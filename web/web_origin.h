#pragma once
// Which requests the web server answers. A page of another site must not drive the receiver
// through a listener's browser: a web socket's Origin must be the server's own address, and
// while the server is for this machine only, the Host must name this machine too (a foreign
// name resolving to 127.0.0.1 is how another site would get itself treated as same-origin).

#include <QByteArray>
#include <QList>

// The Host header names a loopback address ("127.0.0.1:8073", "localhost:8073", "[::1]:8073").
bool IsLoopbackHost(const QByteArray& host);
// The Origin header ("http://host:port") names exactly the Host the request was sent to.
bool OriginMatchesHost(const QByteArray& origin, const QByteArray& host);
// Off loopback the same holds with the code given: the Host must name the machine by one of its
// own names or addresses (lower case, an IPv6 address without brackets) or a loopback one,
// never a name the listener's browser was led to by another site.
bool HostNamesServer(const QByteArray& host, const QList<QByteArray>& names);
