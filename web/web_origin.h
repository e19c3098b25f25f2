#pragma once
// Which requests the web server answers. A page of another site must not drive the receiver
// through a listener's browser: a web socket's Origin must be the server's own address, and
// while the server is for this machine only, the Host must name this machine too (a foreign
// name resolving to 127.0.0.1 is how another site would get itself treated as same-origin).

#include <QByteArray>

// The Host header names a loopback address ("127.0.0.1:8073", "localhost:8073", "[::1]:8073").
bool IsLoopbackHost(const QByteArray& host);
// The Origin header ("http://host:port") names exactly the Host the request was sent to.
bool OriginMatchesHost(const QByteArray& origin, const QByteArray& host);
