/*
 * Keeps the admitted pages in a map and the number of the one in control, where 0 means nobody, so
 * Admit takes only numbers above 0. Allow, Change and Take refuse a page that was not admitted.
 * Silent only reports pages; they keep their places until Leave is called.
 */
#include "web/web_sessions.h"

#include <algorithm>

bool WebSessions::Admit(int page, qint64 nowMs) {
    if (page <= 0 || Knows(page) || Count() >= kMaxPages) return false;
    Page& p = pages_[page];
    p.lastHeard = nowMs;
    p.lastToken = nowMs;
    return true;
}

bool WebSessions::Allow(int page, qint64 nowMs) {
    const auto it = pages_.find(page);
    if (it == pages_.end()) return false;
    Page& p = it->second;
    // Tokens refill with the time passed, up to the burst size: an empty budget holds 5 after 200
    // ms. A refused message moves lastToken too, so no stretch of time is counted twice.
    p.tokens =
        std::min(kBurstMessages, p.tokens + static_cast<double>(nowMs - p.lastToken) * kMessagesPerSecond / 1000);
    p.lastToken = nowMs;
    if (p.tokens < 1) return false;
    p.tokens -= 1;
    return true;
}

void WebSessions::Leave(int page) {
    pages_.erase(page);
    if (controller_ == page) controller_ = 0;
}

void WebSessions::Heard(int page, qint64 nowMs) {
    const auto it = pages_.find(page);
    if (it != pages_.end()) it->second.lastHeard = nowMs;
}

WebSessions::Control WebSessions::Change(int page, qint64 nowMs) {
    if (!Knows(page)) return Control::InUse;
    if (controller_ != 0 && controller_ != page) return Control::InUse;
    controller_ = page;
    lastChange_ = nowMs;
    return Control::Granted;
}

WebSessions::Control WebSessions::Take(int page, qint64 nowMs) {
    if (!Knows(page)) return Control::InUse;
    if (controller_ != 0 && controller_ != page && nowMs - lastChange_ < kControlIdleMs) return Control::InUse;
    // A tap by the page already in control does not renew its idle time; Change does.
    if (controller_ != page) lastChange_ = nowMs;  // the new controller's minute starts now
    controller_ = page;
    return Control::Granted;
}

qint64 WebSessions::TakeoverInMs(int page, qint64 nowMs) const {
    if (controller_ == 0 || controller_ == page) return 0;
    return std::max<qint64>(0, kControlIdleMs - (nowMs - lastChange_));
}

std::vector<int> WebSessions::Silent(qint64 nowMs) const {
    std::vector<int> out;
    for (const auto& [page, p] : pages_)
        if (nowMs - p.lastHeard >= kSilentPageMs) out.push_back(page);
    return out;
}
