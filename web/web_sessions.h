#pragma once
// Who is connected to the web page and who of them controls the receiver. Every page may
// listen; one at a time controls, the others are told it is in use. A page gets control by
// its first change while nobody has it, or by a tap once the controlling page has changed
// nothing for kControlIdleMs. Time is given by the caller, so the rules run on any clock.

#include <QtGlobal>
#include <map>
#include <vector>

class WebSessions {
public:
    static constexpr int kMaxPages = 8;
    static constexpr qint64 kControlIdleMs = 60000;
    // A page says something at least every 20 s; one silent this long has gone away.
    static constexpr qint64 kSilentPageMs = 60000;

    // False when all places are taken: the page is turned away.
    bool Admit(int page, qint64 nowMs);
    void Leave(int page);
    // Any well-formed message from the page.
    void Heard(int page, qint64 nowMs);
    // A page may send kBurstMessages at once and kMessagesPerSecond on end: a page that sends
    // faster is refused the rest, so it cannot fill the receiver's slow line with commands
    // (the page itself sends wheel notches gathered, and sliders at most ten times a second).
    static constexpr double kMessagesPerSecond = 25;
    static constexpr double kBurstMessages = 50;
    bool Allow(int page, qint64 nowMs);

    enum class Control { Granted, InUse };
    // A change the page wants to make: granted to the controller, or to anyone while nobody is.
    Control Change(int page, qint64 nowMs);
    // The tap on "in use": control passes when the controller has been idle long enough.
    Control Take(int page, qint64 nowMs);

    int Controller() const { return controller_; }  // 0 when nobody controls
    // How long until a tap of this page takes control: 0 when it controls, when nobody does or
    // when the controller has been idle long enough.
    qint64 TakeoverInMs(int page, qint64 nowMs) const;
    bool Knows(int page) const { return pages_.count(page) > 0; }
    int Count() const { return static_cast<int>(pages_.size()); }
    // Pages that have been silent too long, to be closed.
    std::vector<int> Silent(qint64 nowMs) const;

private:
    struct Page {
        qint64 lastHeard = 0;
        double tokens = kBurstMessages;
        qint64 lastToken = 0;
    };
    std::map<int, Page> pages_;
    int controller_ = 0;
    qint64 lastChange_ = 0;
};
