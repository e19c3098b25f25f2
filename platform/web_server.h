#pragma once
// Serves the receiver's panel and its audio to web browsers: the page and its files from the
// program's resources over HTTP, and one web socket per page for the state, the page's changes
// and the sound. Everything runs on the GUI thread with Qt's asynchronous sockets. A page is
// sent the state as the feed hands it on (at most once a frame, only when it changed), and the
// control and sound status when they change; the sound input is looked for every kInputLookMs.

#include "platform/web_audio_capture.h"
#include "spectrum/audio_spectrum.h"
#include "web/web_control.h"
#include "web/web_sessions.h"
#include "web/web_state_feed.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponse;
class QWebSocket;

class WebServer : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 kDefaultPort = 8073;
    // A sound device plugged in or out is told this late at most.
    static constexpr int kInputLookMs = 1000;
    // A page that does not take its sound is sent no more once this much waits for it.
    static constexpr qint64 kMaxUnsentBytes = 64 * 1024;
    // The close of a page turned away because all places are taken: the page says why and tries
    // again (a code of the range left to applications, with the reason "full").
    static constexpr int kCloseFull = 4000;

    // `clockMs` counts milliseconds for the session rules (a steady clock when not given).
    WebServer(WebControl& control, WebStateFeed& feed, QObject* parent = nullptr, std::function<qint64()> clockMs = {});
    ~WebServer() override;

    // Port 0 picks a free port; Port() then tells which. accessCode empty: none is asked (only
    // for a loopback address). False, with ErrorText(), when it cannot listen; it is then off.
    bool Start(const QString& address, quint16 port, const QString& accessCode);
    void Stop();
    bool IsListening() const;
    quint16 Port() const;
    QString ErrorText() const { return error_; }
    // "off", "http://127.0.0.1:8073/", "http://192.168.1.5:8073/?code=..., 2 pages".
    QString StatusText() const;
    // The address a listener opens, with the code when one is needed.
    QString PageUrl() const;
    // Told once when the server is reachable from other machines; empty on loopback.
    QString ExposureWarning() const;
    // The stations on the air and the memory buttons to every page, when the list changed.
    void SendListsToAll();
    WebAudioCapture& Audio() { return audio_; }

signals:
    void StatusChanged(const QString& status);

private:
    // The lists are long: a page asking again sooner than this is sent nothing.
    static constexpr qint64 kListsMinMs = 1000;
    struct Page {
        QWebSocket* socket = nullptr;
        bool listening = false;
        QByteArray sentState;
        QByteArray sentControl;
        qint64 listsAt = -kListsMinMs;  // when the page was last sent the lists
        int listsBand = 0;              // the band of the stations it asked for, 0 all
    };
    void SendLists(Page& page);

    void SetUpRoutes();
    QHttpServerResponse File(const QHttpServerRequest& request, const QString& name, const QByteArray& type) const;
    bool RequestAllowed(const QHttpServerRequest& request) const;
    // The Host names this machine, and the code (when one is needed) is the right one.
    bool Allowed(const QByteArray& host, const QByteArray& code) const;
    void OnWebSocket();
    void OnMessage(int id, const QString& text);
    void Close(int id, const QString& why);
    void SendState(Page& page, const QByteArray& state);
    void SendControl(int id, Page& page, const QString& error = {});
    // A refusal the page shows where it was asked (about: "entry" beside the typed frequency).
    void SendError(Page& page, const QString& error, const QString& about = {});
    // The control and sound status to every page (who controls, how many pages, the input).
    void SendControlToAll();
    void LookForInput();
    void UpdateAudio();
    void OnAudioFrame(const QByteArray& pcm);
    void ReportStatus();
    qint64 Now() const { return clockMs_(); }
    int PageCount() const { return sessions_.Count(); }

    WebControl& control_;
    WebStateFeed& feed_;
    std::unique_ptr<QHttpServer> http_;
    QHostAddress address_;
    quint16 port_ = 0;
    QByteArray code_;
    QList<QByteArray> serverNames_;   // the names and addresses a Host may give off loopback
    qint64 toldChangeAt_ = -1000000;  // when the others were last told the controller's change
    QString error_;
    QString lastStatus_;
    WebSessions sessions_;
    std::map<int, Page> pages_;
    int nextId_ = 1;
    QTimer inputLook_;
    QTimer sweep_;
    QElapsedTimer steady_;
    std::function<qint64()> clockMs_;
    WebAudioCapture audio_;
    // The listening pages' waterfall, from the sound they are sent.
    AudioSpectrum spectrum_;
    bool audioFailed_ = false;
    bool inputPresent_ = false;  // whether the sound server lists an input, as of the last look
};
