/*
 * Listens for browsers, hands them the page's files and then keeps one web socket for each
 * admitted page. Start checks address and access code before SetUpRoutes; OnWebSocket checks a new
 * socket and enters it under one id in both sessions_ and pages_, which must gain and lose that id
 * together. Incoming text passes OnMessage, where sessions_ decides whether control_ may be
 * touched. Sound runs from audio_ through OnAudioFrame to the spectrum and the listening pages,
 * and UpdateAudio must follow a change in who listens. SendState and SendControl remember the last
 * text per page and hold back repeats.
 */
#include "platform/web_server.h"

#include "platform/listen_address.h"

#include "web/access_code.h"
#include "web/web_origin.h"
#include "web/web_spectrum.h"

#include <QFile>
#include <QHostInfo>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QUrlQuery>
#include <QWebSocket>

namespace {
constexpr int kSweepMs = 5000;  // how often silent pages are looked for
// What a Host may call a server listening on `host` off loopback: its address (every address of
// the machine when it listens on all of them) and the machine's own names.
QList<QByteArray> ServerNames(const QHostAddress& host) {
    QList<QByteArray> names;
    auto add = [&names](const QHostAddress& a) {
        QHostAddress plain = a;
        // A link-local IPv6 address prints with its interface, as in fe80::1%eth0; without the
        // scope it becomes plain fe80::1.
        plain.setScopeId({});
        names.append(plain.toString().toLatin1().toLower());
    };
    if (host == QHostAddress::Any || host == QHostAddress::AnyIPv4 || host == QHostAddress::AnyIPv6) {
        // The unspecified addresses as well: the menu shows one, and a browser opens this machine by it.
        names << "0.0.0.0"
              << "::";
        for (const QHostAddress& a : QNetworkInterface::allAddresses()) add(a);
    } else {
        add(host);
    }
    // A machine called Radio in the domain lan adds radio, radio.local and radio.lan.
    const QByteArray name = QHostInfo::localHostName().toLatin1().toLower();
    if (!name.isEmpty()) {
        names.append(name);
        names.append(name + ".local");
        const QByteArray domain = QHostInfo::localDomainName().toLatin1().toLower();
        if (!domain.isEmpty()) names.append(name + "." + domain);
    }
    return names;
}

// A closed page's browser gets this long to answer the close before the connection is cut.
constexpr int kCloseGraceMs = 2000;

// Callers keep the socket out of pages_, or take it out first, since it lives on here until the
// browser answers or the grace time ends.
void CloseSocket(QWebSocket* socket, QWebSocketProtocol::CloseCode code, const QString& why = {}) {
    socket->close(code, why);
    // The socket is the timer's context, so if it is deleted earlier, after an answered close, the
    // timer goes with it and the lambda never sees a dead pointer.
    QTimer::singleShot(kCloseGraceMs, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
}
const QString kResourceFolder = QStringLiteral(":/corlan/web/");

// What every answer carries: nothing is loaded from elsewhere, nothing runs in a frame of
// another site, nothing is kept in a cache.
const QByteArray kContentPolicy =
    "default-src 'self'; object-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

void AddSecurityHeaders(QHttpServerResponse& response) {
    response.setHeader("Content-Security-Policy", kContentPolicy);
    response.setHeader("X-Content-Type-Options", "nosniff");
    response.setHeader("X-Frame-Options", "DENY");
    // The page's own address can carry the access code in its query; this keeps it out of the
    // Referer header.
    response.setHeader("Referrer-Policy", "no-referrer");
    // index.html is filled in with the access code, so a stored copy would keep the code on disk.
    response.setHeader("Cache-Control", "no-store");
}

// A wrong Host and a wrong code get the same answer, so the caller is not told which of the two
// failed.
QHttpServerResponse Refused() {
    QHttpServerResponse response("text/plain", "Forbidden\n", QHttpServerResponse::StatusCode::Forbidden);
    AddSecurityHeaders(response);
    return response;
}
}  // namespace

WebServer::WebServer(WebControl& control, WebStateFeed& feed, QObject* parent, std::function<qint64()> clockMs)
    : QObject(parent),
      control_(control),
      feed_(feed),
      clockMs_(std::move(clockMs)),
      audio_(this),
      spectrum_(WebAudioCapture::kRate, kWebSpectrumRowsPerSecond) {
    steady_.start();
    // The steady clock is already running here, as Now() goes through clockMs_ from the first page
    // on.
    if (!clockMs_) clockMs_ = [this] { return steady_.elapsed(); };
    // This is "off" at construction, so the Stop inside the first Start reports no change.
    lastStatus_ = StatusText();
    connect(&feed_, &WebStateFeed::stateChanged, this, [this](const QByteArray& state) {
        for (auto& entry : pages_) SendState(entry.second, state);
    });
    inputLook_.setInterval(kInputLookMs);
    connect(&inputLook_, &QTimer::timeout, this, &WebServer::LookForInput);
    // A page is closed at the first sweep after its silence has grown too long, so up to about 5 s
    // late.
    sweep_.setInterval(kSweepMs);
    connect(&sweep_, &QTimer::timeout, this, [this] {
        for (const int id : sessions_.Silent(Now())) Close(id, QStringLiteral("silent too long"));
    });
    audio_.onFrame = [this](const QByteArray& pcm) { OnAudioFrame(pcm); };
    spectrum_.onFrame = [this](const std::vector<float>& db) {
        // The message is built once and the same text goes to the listening pages; one with too
        // much unsent misses the row, as it misses sound.
        const QString row = QString::fromLatin1(WebSpectrumMessage(db, spectrum_.BinHz(), AudioSpectrum::kTopHz));
        for (auto& [id, page] : pages_)
            if (page.listening && page.socket->bytesToWrite() <= kMaxUnsentBytes) page.socket->sendTextMessage(row);
    };
}

// The admitted sockets are children of this object and are deleted by the QObject base, after
// pages_ and sessions_ are gone. Without the disconnect, a closing socket could still call the
// handler that uses both.
WebServer::~WebServer() {
    for (auto& [id, page] : pages_) page.socket->disconnect(this);
}

// The old server is stopped before the new address is looked at, so a failed Start leaves the
// server off even if it was running before.
bool WebServer::Start(const QString& address, quint16 port, const QString& accessCode) {
    Stop();
    error_.clear();
    const std::optional<QHostAddress> listenOn = ListenAddress(address);
    if (!listenOn) {
        error_ = NotAnAddressText(address);
        return false;
    }
    const QHostAddress host = *listenOn;
    if (!host.isLoopback() && !IsAccessCode(accessCode)) {
        error_ = QStringLiteral("An access code is needed to serve %1").arg(host.toString());
        return false;
    }
    // The port is opened before http_ exists: IsListening() goes by http_, so a failed listen
    // needs no undoing, and the socket's own error text is at hand.
    auto tcp = std::make_unique<QTcpServer>();
    if (!tcp->listen(host, port)) {
        error_ = QStringLiteral("Cannot listen on %1:%2: %3").arg(host.toString()).arg(port).arg(tcp->errorString());
        return false;
    }
    address_ = host;
    // Asked back from the socket, because with port 0 the system has picked the number.
    port_ = tcp->serverPort();
    // On loopback a given code is dropped. An empty code_ is what Allowed, File and PageUrl take
    // to mean that no code is needed.
    code_ = host.isLoopback() ? QByteArray() : accessCode.toLatin1();
    serverNames_ = host.isLoopback() ? QList<QByteArray>() : ServerNames(host);
    http_ = std::make_unique<QHttpServer>();
    SetUpRoutes();
    // The HTTP server takes over the listening socket, hence the release; the routes are in place
    // before it gets connections.
    http_->bind(tcp.release());
    sweep_.start();
    ReportStatus();
    return true;
}

void WebServer::Stop() {
    for (auto& [id, page] : pages_) {
        // Must come before abort, which can emit disconnected at once: that handler erases from
        // pages_ and would break this loop.
        page.socket->disconnect(this);
        page.socket->abort();
        page.socket->deleteLater();
    }
    pages_.clear();
    // The sessions start afresh, but nextId_ counts on, so an id from before the stop is not given
    // out again.
    sessions_ = WebSessions();
    inputLook_.stop();
    sweep_.stop();
    audio_.Stop();
    http_.reset();
    port_ = 0;
    ReportStatus();
}

bool WebServer::IsListening() const { return http_ != nullptr; }
quint16 WebServer::Port() const { return port_; }

QString WebServer::PageUrl() const {
    if (!IsListening()) return {};
    const QString host = address_.protocol() == QAbstractSocket::IPv6Protocol
                             ? QStringLiteral("[%1]").arg(address_.toString())
                             : address_.toString();
    QString url = QStringLiteral("http://%1:%2/").arg(host).arg(port_);
    if (!code_.isEmpty()) url += QStringLiteral("?code=") + QString::fromLatin1(code_);
    return url;
}

QString WebServer::StatusText() const {
    if (!IsListening()) return QStringLiteral("off");
    const int n = PageCount();
    return n == 0 ? PageUrl() : PageUrl() + (n == 1 ? QStringLiteral(", 1 page") : QStringLiteral(", %1 pages").arg(n));
}

QString WebServer::ExposureWarning() const {
    if (!IsListening() || address_.isLoopback()) return {};
    return QStringLiteral(
               "The web page is open on %1:%2: anyone on that network who has the access code can "
               "listen and tune the receiver. Open it at %3")
        .arg(address_.toString())
        .arg(port_)
        .arg(PageUrl());
}

bool WebServer::Allowed(const QByteArray& host, const QByteArray& code) const {
    // The Host is checked even without a code: a page from another site whose name resolves to
    // this machine still sends its own name, and is refused.
    if (code_.isEmpty()) return IsLoopbackHost(host);
    return HostNamesServer(host, serverNames_) && AccessCodeMatches(code, code_);
}

bool WebServer::RequestAllowed(const QHttpServerRequest& request) const {
    return Allowed(request.value("Host"), QUrlQuery(request.url()).queryItemValue(QStringLiteral("code")).toLatin1());
}

QHttpServerResponse WebServer::File(const QHttpServerRequest& request, const QString& name,
                                    const QByteArray& type) const {
    // Checked before the file is opened. The name comes from the fixed routes, not from the
    // request, so a request cannot choose a path.
    if (!RequestAllowed(request)) return Refused();
    QFile file(kResourceFolder + name);
    if (!file.open(QIODevice::ReadOnly)) return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
    QByteArray body = file.readAll();
    // The page names its own files with the code, so that they are served to it as well.
    if (name.endsWith(u".html")) body.replace("{{query}}", code_.isEmpty() ? QByteArray() : "?code=" + code_);
    QHttpServerResponse response(type, body);
    AddSecurityHeaders(response);
    return response;
}

void WebServer::SetUpRoutes() {
    using Method = QHttpServerRequest::Method;
    http_->route("/", Method::Get,
                 [this](const QHttpServerRequest& r) { return File(r, "index.html", "text/html; charset=utf-8"); });
    http_->route("/corlan.css", Method::Get,
                 [this](const QHttpServerRequest& r) { return File(r, "corlan.css", "text/css; charset=utf-8"); });
    http_->route("/corlan.js", Method::Get, [this](const QHttpServerRequest& r) {
        return File(r, "corlan.js", "text/javascript; charset=utf-8");
    });
    // The socket's own path: the route takes the request and answers nothing, so that the server
    // goes on to the upgrade (a request no route takes is not upgraded).
    http_->route("/ws", [](const QHttpServerRequest&, QHttpServerResponder&&) {});
    // Start makes a new http_ each time, so this connection is made anew and ends with the old
    // object.
    connect(http_.get(), &QHttpServer::newWebSocketConnection, this, &WebServer::OnWebSocket);
}

void WebServer::OnWebSocket() {
    // ReportStatus below emits a signal whose receiver may call Stop, which resets http_; it is
    // therefore tested again on each round.
    while (http_ && http_->hasPendingWebSocketConnections()) {
        QWebSocket* socket = http_->nextPendingWebSocketConnection().release();
        // The receiver is the socket itself, so disconnect(this) in Close and Stop leaves this
        // connection standing and the socket still deletes itself.
        connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        const QNetworkRequest request = socket->request();
        const QByteArray host = request.rawHeader("Host");
        const QUrl url = socket->requestUrl();
        const QByteArray given = QUrlQuery(url).queryItemValue(QStringLiteral("code")).toLatin1();
        // Browsers let a page of one site open a web socket to another, so the Origin has to match
        // the Host as well.
        const bool allowed =
            url.path() == u"/ws" && OriginMatchesHost(socket->origin().toLatin1(), host) && Allowed(host, given);
        // Ids start at 1, because SendControl reads 0 from Controller() as nobody in control. A
        // refused socket uses up its id too.
        const int id = nextId_++;
        if (!allowed) {
            // A wrong code or another site: the socket is closed unspoken to.
            CloseSocket(socket, QWebSocketProtocol::CloseCodePolicyViolated);
            continue;
        }
        if (!sessions_.Admit(id, Now())) {
            // A listener of its own: told why, so that the page can say so and try again.
            CloseSocket(socket, static_cast<QWebSocketProtocol::CloseCode>(kCloseFull), QStringLiteral("full"));
            continue;
        }
        socket->setParent(this);
        // Qt refuses anything larger itself, before OnMessage would have to convert and parse it.
        socket->setMaxAllowedIncomingFrameSize(WebLimits::kMaxMessageBytes);
        socket->setMaxAllowedIncomingMessageSize(WebLimits::kMaxMessageBytes);
        pages_[id].socket = socket;
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, id](const QString& text) { OnMessage(id, text); });
        connect(socket, &QWebSocket::binaryMessageReceived, this,
                [this, id](const QByteArray&) { Close(id, QStringLiteral("binary message")); });
        // Runs when the browser's side goes away. Close and Stop disconnect this first and do the
        // same bookkeeping themselves, so a page is not taken out twice.
        connect(socket, &QWebSocket::disconnected, this, [this, id] {
            sessions_.Leave(id);
            pages_.erase(id);
            if (pages_.empty()) inputLook_.stop();
            UpdateAudio();
            SendControlToAll();
            ReportStatus();
        });
        // Looked up now, since the timer may have been stopped while there were no pages and the
        // old answer may be out of date.
        inputPresent_ = WebAudioCapture::InputPresent();
        inputLook_.start();
        SendState(pages_[id], control_.StateJson());
        SendControlToAll();
        ReportStatus();
    }
}

// An id that has already gone is ignored. The page leaves both maps before the others are told, so
// their page and listener counts no longer include it.
void WebServer::Close(int id, const QString& why) {
    const auto it = pages_.find(id);
    if (it == pages_.end()) return;
    QWebSocket* socket = it->second.socket;
    socket->disconnect(this);
    pages_.erase(it);
    sessions_.Leave(id);
    CloseSocket(socket, QWebSocketProtocol::CloseCodePolicyViolated, why);
    if (pages_.empty()) inputLook_.stop();
    UpdateAudio();
    SendControlToAll();
    ReportStatus();
}

// A message passes the rate limit, then the parser, then, if it would change the receiver, the
// question of control. One that fails is answered with an error and goes no further.
void WebServer::OnMessage(int id, const QString& text) {
    const auto it = pages_.find(id);
    if (it == pages_.end()) return;
    Page& page = it->second;
    if (!sessions_.Allow(id, Now())) {
        SendControl(id, page, QStringLiteral("too fast"));
        return;
    }
    const WebParse parse = ParseWebMessage(text.toUtf8(), control_.Limits());
    if (!parse.command) {
        SendControl(id, page, parse.error);
        return;
    }
    const WebCommand& c = *parse.command;
    const qint64 now = Now();
    // Reached only by messages that kept to the rate and could be parsed.
    sessions_.Heard(id, now);
    using Kind = WebCommand::Kind;
    switch (c.kind) {
    case Kind::Hello:
        page.socket->sendTextMessage(QString::fromUtf8(control_.BandsJson()));
        // Forgetting what was sent makes both go out again in full, even if unchanged, for a page
        // that starts over on the same socket.
        page.sentState.clear();
        page.sentControl.clear();
        SendState(page, control_.StateJson());
        SendControl(id, page);
        return;
    case Kind::Ping: return;
    // listsAt starts at -1000, so a first request at time 0 passes: 0 + 1000 >= 1000. The same
    // band asked for again 400 ms later gets nothing.
    case Kind::Lists:
        // Another band is answered at once; the same again only after a while.
        if (c.value != page.listsBand || now - page.listsAt >= kListsMinMs) {
            page.listsBand = c.value;
            SendLists(page);
        }
        return;
    case Kind::Listen:
        page.listening = c.on;
        // Comes before SendControl, so that the answer already says whether the input started. The
        // other pages get the new listener count with the next LookForInput.
        UpdateAudio();
        SendControl(id, page);
        return;
    case Kind::Take:
        // Refused (the page's countdown ran out a moment early): the page is told the time left.
        if (sessions_.Take(id, now) != WebSessions::Control::Granted) page.sentControl.clear();
        SendControlToAll();
        return;
    default: break;
    }
    // The kinds that leave the receiver alone have returned above; what is left changes it and
    // needs control.
    if (sessions_.Change(id, now) != WebSessions::Control::Granted) {
        SendControl(id, page, QStringLiteral("in use"));
        return;
    }
    if (c.kind == Kind::Entry) {
        // Enter gives back the reason for a refusal, empty when the entry was taken; Apply below
        // tells only yes or no.
        const QString why = control_.Enter(c.text);
        if (!why.isEmpty()) SendError(page, why, QStringLiteral("entry"));
    } else if (!control_.Apply(c)) {
        SendControl(id, page, QStringLiteral("refused"));
    }
    // Each change starts the controller's idle minute again: the others' countdowns are set
    // right once a second at most, not at every notch.
    if (now - toldChangeAt_ >= 1000) {
        // A countdown set back to the number last sent would give the same text, and SendControl
        // would hold it back while the page counts on; clearing sentControl forces it out.
        toldChangeAt_ = now;
        for (auto& [other, p] : pages_)
            if (other != id) p.sentControl.clear();
    }
    // Control may have passed to this page; its change itself comes back through the feed.
    SendControlToAll();
}

void WebServer::SendControl(int id, Page& page, const QString& error) {
    const int controller = sessions_.Controller();
    const QString control = controller == id  ? QStringLiteral("you")
                            : controller == 0 ? QStringLiteral("free")
                                              : QStringLiteral("in use");
    QString audio = QStringLiteral("off");
    // A missing or failed input outranks the page's own wish, so it reads "none" even for a page
    // that is not listening.
    if (!inputPresent_ || audioFailed_)
        audio = QStringLiteral("none");
    else if (page.listening && audio_.Running())
        audio = QStringLiteral("on");
    int listeners = 0;
    for (const auto& [other, p] : pages_) listeners += p.listening;
    // Rounding up keeps the page from reaching zero early: 1001 ms gives 2000 / 1000 = 2, 1000 ms
    // gives 1, and 0 stays 0.
    const qint64 takeoverMs = sessions_.TakeoverInMs(id, Now());
    QJsonObject o{{QStringLiteral("t"), QStringLiteral("control")},
                  {QStringLiteral("control"), control},
                  {QStringLiteral("pages"), PageCount()},
                  {QStringLiteral("listeners"), listeners},
                  // Whole seconds, rounded up: the page counts them down itself.
                  {QStringLiteral("takeoverIn"), static_cast<int>((takeoverMs + 999) / 1000)},
                  {QStringLiteral("audio"), audio},
                  {QStringLiteral("rate"), WebAudioCapture::kRate}};
    const QByteArray text = QJsonDocument(o).toJson(QJsonDocument::Compact);
    if (text != page.sentControl) {
        page.sentControl = text;
        page.socket->sendTextMessage(QString::fromUtf8(text));
    }
    // Sent outside the comparison above, so a repeated refusal is told each time.
    if (!error.isEmpty()) SendError(page, error);
}

void WebServer::SendError(Page& page, const QString& error, const QString& about) {
    QJsonObject o{{QStringLiteral("t"), QStringLiteral("error")}, {QStringLiteral("error"), error}};
    if (!about.isEmpty()) o.insert(QStringLiteral("about"), about);
    page.socket->sendTextMessage(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
}

void WebServer::SendState(Page& page, const QByteArray& state) {
    if (page.sentState == state) return;
    page.sentState = state;
    page.socket->sendTextMessage(QString::fromUtf8(state));
}

void WebServer::SendLists(Page& page) {
    // Set here rather than in OnMessage, so lists sent by SendListsToAll also hold off the page's
    // next request for the same band.
    page.listsAt = Now();
    page.socket->sendTextMessage(QString::fromUtf8(control_.OnAirJson(page.listsBand)));
    page.socket->sendTextMessage(QString::fromUtf8(control_.ButtonsJson()));
}

void WebServer::SendListsToAll() {
    if (pages_.empty()) return;
    for (auto& [id, page] : pages_) SendLists(page);
}

void WebServer::SendControlToAll() {
    for (auto& [id, page] : pages_) SendControl(id, page);
}

void WebServer::LookForInput() {
    if (pages_.empty()) {
        inputLook_.stop();
        return;
    }
    // Asked once a look, not once a page.
    inputPresent_ = WebAudioCapture::InputPresent();
    // Also carries the running countdown: when its whole second has changed, the text differs and
    // is sent.
    SendControlToAll();
}

// May be called after any change to the pages: it leaves a running input alone, so a second
// listener does not interrupt the first.
void WebServer::UpdateAudio() {
    bool wanted = false;
    for (const auto& [id, page] : pages_) wanted |= page.listening;
    if (!wanted) {
        audio_.Stop();
        audioFailed_ = false;
    } else if (!audio_.Running()) {
        // Done before the input starts, so no frame of the new run is lost to the reset.
        spectrum_.Reset();
        // A failure shows as "none" in SendControl until a later call starts the input or nobody
        // listens any more.
        audioFailed_ = !audio_.Start();
    }
}

// At 24000 bytes a second the limit of 65536 bytes is about 2.7 s of sound. It is tested before
// sending, so what waits can pass it by one message.
void WebServer::OnAudioFrame(const QByteArray& pcm) {
    spectrum_.Feed(pcm);
    for (auto& [id, page] : pages_) {
        if (!page.listening) continue;
        // A page on a slow link loses sound rather than the program holding it without bound.
        if (page.socket->bytesToWrite() > kMaxUnsentBytes) continue;
        page.socket->sendBinaryMessage(pcm);
    }
}

void WebServer::ReportStatus() {
    const QString status = StatusText();
    if (status == lastStatus_) return;
    // Stored before the signal, so a receiver that leads back here is compared with the new text
    // and does not set off the same report again.
    lastStatus_ = status;
    emit StatusChanged(status);
}
