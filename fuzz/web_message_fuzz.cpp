// Feeds arbitrary bytes to the web page's message parser, its typed entry and the origin, host
// and code checks: what a browser, or anything that speaks to the socket, may send.
#include "web/access_code.h"
#include "web/web_entry.h"
#include "web/web_message.h"
#include "web/web_origin.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    WebLimits limits;
    limits.bandCount = 40;
    (void)ParseWebMessage(bytes, limits);
    const qsizetype half = bytes.size() / 2;
    (void)OriginMatchesHost(bytes.left(half), bytes.mid(half));
    (void)IsLoopbackHost(bytes);
    (void)HostNamesServer(bytes, {"192.168.1.5", "corlan"});
    // What an entry message carries as its text.
    (void)ReadWebEntry(QString::fromUtf8(bytes), SettingsFields());
    (void)AccessCodeMatches(bytes, "k7m2p9q4r8st");
    return 0;
}
