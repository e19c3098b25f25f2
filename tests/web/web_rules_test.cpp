/*
 * Covers the rules on who may use the web page and who may control the receiver. WebSessions is
 * told the time in milliseconds on each call that needs it, so idle times, silence and message
 * rates are tested without waiting. The order of calls matters there: a page is admitted first,
 * then gains control by a change or a takeover. The other tests cover access codes and the
 * matching of origins and host names, where near misses are the main interest.
 */
#include "web/access_code.h"
#include "web/web_origin.h"
#include "web/web_sessions.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Taken from the class, so the expectations below move with it if the idle time is changed.
constexpr qint64 kMinute = WebSessions::kControlIdleMs;

TEST(WebSessions, OnePageControlsTheOthersSeeItInUse) {
    WebSessions s;
    ASSERT_TRUE(s.Admit(1, 0));
    ASSERT_TRUE(s.Admit(2, 0));
    // 0 means that no page controls, so it cannot serve as a page number.
    EXPECT_EQ(s.Controller(), 0);
    EXPECT_EQ(s.Change(1, 10), WebSessions::Control::Granted);
    EXPECT_EQ(s.Change(2, 20), WebSessions::Control::InUse);
    EXPECT_EQ(s.Take(2, 10 + kMinute - 1), WebSessions::Control::InUse) << "the controller is not idle a minute yet";
    // Time 30 is earlier than the refused takeover above. The grant here shows that the failed
    // attempt left control with page 1.
    EXPECT_EQ(s.Change(1, 30), WebSessions::Control::Granted) << "each change starts the minute again";
    EXPECT_EQ(s.Take(2, 30 + kMinute - 1), WebSessions::Control::InUse);
    EXPECT_EQ(s.Take(2, 30 + kMinute), WebSessions::Control::Granted);
    EXPECT_EQ(s.Controller(), 2);
    EXPECT_EQ(s.Change(1, 30 + kMinute + 1), WebSessions::Control::InUse) << "the old controller must wait in turn";
    EXPECT_EQ(s.Take(1, 30 + kMinute + 2), WebSessions::Control::InUse)
        << "the new controller's minute starts at the tap";
}

TEST(WebSessions, ControlIsFreeWhenTheControllerLeaves) {
    WebSessions s;
    s.Admit(1, 0);
    s.Admit(2, 0);
    s.Change(1, 0);
    s.Leave(1);
    EXPECT_EQ(s.Controller(), 0);
    EXPECT_EQ(s.Change(2, 1), WebSessions::Control::Granted);
    EXPECT_EQ(s.Change(1, 2), WebSessions::Control::InUse) << "a page that left is nobody";
}

TEST(WebSessions, EightPagesAtMostAndSilentOnesAreNamed) {
    WebSessions s;
    for (int page = 1; page <= WebSessions::kMaxPages; ++page) EXPECT_TRUE(s.Admit(page, 0));
    EXPECT_FALSE(s.Admit(WebSessions::kMaxPages + 1, 0));
    EXPECT_FALSE(s.Admit(3, 0)) << "a page is admitted once";
    s.Leave(3);
    EXPECT_TRUE(s.Admit(42, 0));
    // Every admitted page but 42 is heard from. That page was admitted at 0, so it becomes silent
    // at exactly kSilentPageMs and is not yet so one millisecond earlier.
    for (int page : {1, 2, 4, 5, 6, 7, 8}) s.Heard(page, WebSessions::kSilentPageMs);
    EXPECT_EQ(s.Silent(WebSessions::kSilentPageMs), std::vector<int>{42});
    EXPECT_TRUE(s.Silent(WebSessions::kSilentPageMs - 1).empty());
}

TEST(WebSessions, APageSendingFasterThanTheLineCarriesIsRefusedTheRest) {
    WebSessions s;
    s.Admit(1, 0);
    s.Admit(2, 0);
    int taken = 0;
    // All 200 messages arrive at time 0, so no allowance can come back in between and the burst
    // size is all that gets through.
    for (int i = 0; i < 200; ++i) taken += s.Allow(1, 0);
    EXPECT_EQ(taken, static_cast<int>(WebSessions::kBurstMessages));
    EXPECT_TRUE(s.Allow(2, 0)) << "each page has its own allowance";
    // The refusal at 39 ms costs nothing: the message due at 40 ms is still allowed, and a second
    // one at that moment is not.
    EXPECT_FALSE(s.Allow(1, 39));
    EXPECT_TRUE(s.Allow(1, 40)) << "one message per 40 ms comes back";
    EXPECT_FALSE(s.Allow(1, 40));
    // A page that keeps to the rate is never refused.
    for (qint64 t = 1000; t < 5000; t += 40) EXPECT_TRUE(s.Allow(1, t)) << t;
}

TEST(AccessCode, IsRandomOfItsFormAndComparedWhole) {
    // A repeated code would leave the set smaller than the 50 codes drawn.
    std::set<QString> seen;
    for (int i = 0; i < 50; ++i) {
        const QString code = NewAccessCode();
        EXPECT_TRUE(IsAccessCode(code)) << qPrintable(code);
        seen.insert(code);
    }
    EXPECT_EQ(seen.size(), 50u);
    EXPECT_FALSE(IsAccessCode(""));
    EXPECT_FALSE(IsAccessCode("abc"));
    EXPECT_FALSE(IsAccessCode("0oO1lIabcdef"));
    const QByteArray code = NewAccessCode().toLatin1();
    EXPECT_TRUE(AccessCodeMatches(code, code));
    EXPECT_FALSE(AccessCodeMatches(code.left(11), code));
    EXPECT_FALSE(AccessCodeMatches(code + "x", code));
    // Alters one character and leaves the length alone. The replacement is b when the character is
    // already a, so the copy is sure to differ.
    EXPECT_FALSE(AccessCodeMatches(QByteArray(code).replace(11, 1, code[11] == 'a' ? "b" : "a"), code));
    EXPECT_FALSE(AccessCodeMatches("", "")) << "no code set lets nobody in by an empty one";
}

struct OriginRow {
    const char* name;
    const char* origin;
    const char* host;
    bool matches;
};

void PrintTo(const OriginRow& row, std::ostream* os) { *os << row.origin << " for " << row.host; }

class OriginTable : public ::testing::TestWithParam<OriginRow> {};

TEST_P(OriginTable, OnlyThePageOfThisServerMayOpenTheSocket) {
    EXPECT_EQ(OriginMatchesHost(GetParam().origin, GetParam().host), GetParam().matches);
}

// The name is compared without regard to case, and a missing port stands for 80, the http default,
// so corlan.lan matches corlan.lan:80. Another scheme, a path after the port, or an empty or null
// origin is refused even where the rest agrees.
const OriginRow kOrigins[] = {
    {"Same", "http://127.0.0.1:8073", "127.0.0.1:8073", true},
    {"SameByName", "http://corlan.lan:8073", "corlan.lan:8073", true},
    {"CaseOfName", "http://Corlan.LAN:8073", "corlan.lan:8073", true},
    {"Ipv6", "http://[::1]:8073", "[::1]:8073", true},
    {"DefaultPort", "http://corlan.lan", "corlan.lan", true},
    {"DefaultPortNamedInHost", "http://corlan.lan", "corlan.lan:80", true},
    {"OtherPort", "http://127.0.0.1:8080", "127.0.0.1:8073", false},
    {"OtherSite", "http://evil.example:8073", "127.0.0.1:8073", false},
    {"Https", "https://127.0.0.1:8073", "127.0.0.1:8073", false},
    {"NoOrigin", "", "127.0.0.1:8073", false},
    {"NullOrigin", "null", "127.0.0.1:8073", false},
    {"WithPath", "http://127.0.0.1:8073/x", "127.0.0.1:8073", false},
    {"NoHost", "http://127.0.0.1:8073", "", false},
};
INSTANTIATE_TEST_SUITE_P(Web, OriginTable, ::testing::ValuesIn(kOrigins),
                         [](const ::testing::TestParamInfo<OriginRow>& info) { return std::string(info.param.name); });

TEST(WebOrigin, LoopbackHostsAreThisMachineOnly) {
    // All of 127.x.x.x counts as loopback, not just 127.0.0.1.
    for (const char* host :
         {"127.0.0.1:8073", "localhost:8073", "LOCALHOST:1", "[::1]:8073", "127.1.2.3:80", "127.0.0.1"})
        EXPECT_TRUE(IsLoopbackHost(host)) << host;
    for (const char* host : {"evil.example:8073", "127.0.0.1.evil.example:8073", "192.168.1.5:8073", "localhost.evil:1",
                             "128.0.0.1:8073", "127.0.0.256:8073", "", "[::2]:8073"})
        EXPECT_FALSE(IsLoopbackHost(host)) << host;
}

TEST(WebOrigin, OffLoopbackTheHostNamesThisMachine) {
    // The names are bare, while a host may carry a port and puts an IPv6 address in brackets, so
    // both have to come off before comparing. Loopback hosts are accepted without being listed.
    const QList<QByteArray> names{"192.168.1.5", "fe80::1", "corlan", "corlan.local"};
    for (const char* host :
         {"192.168.1.5:8073", "[fe80::1]:8073", "Corlan:8073", "corlan.local:8073", "127.0.0.1:8073", "localhost:8073"})
        EXPECT_TRUE(HostNamesServer(host, names)) << host;
    for (const char* host : {"evil.example:8073", "192.168.1.6:8073", "corlan.evil.example:8073", "", ":8073"})
        EXPECT_FALSE(HostNamesServer(host, names)) << host;
}

TEST(WebSessions, ATakeoverIsCountedDownFromTheControllersLastChange) {
    WebSessions s;
    s.Admit(1, 0);
    s.Admit(2, 0);
    EXPECT_EQ(s.TakeoverInMs(2, 0), 0) << "nobody controls";
    s.Change(1, 1000);
    EXPECT_EQ(s.TakeoverInMs(1, 1000), 0) << "the controller itself";
    EXPECT_EQ(s.TakeoverInMs(2, 1000), kMinute);
    // 30000 ms have gone by since the change at 1000, so that much is taken off the wait.
    EXPECT_EQ(s.TakeoverInMs(2, 31000), kMinute - 30000);
    // Five milliseconds past the end the answer is 0, not -5.
    EXPECT_EQ(s.TakeoverInMs(2, 1000 + kMinute + 5), 0);
    EXPECT_EQ(s.Take(2, 1000 + kMinute), WebSessions::Control::Granted);
    // The takeover swaps the roles: page 1 now has the full idle time to wait.
    EXPECT_EQ(s.TakeoverInMs(1, 1000 + kMinute), kMinute);
}

}  // namespace
