// Feeds arbitrary bytes to one network client's session, split in two so that line assembly
// across reads is exercised as well as the commands themselves.
#include "remote/rigctl_protocol.h"
#include "tests/support/plain_rig_control.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PlainRigControl rig;
    RigctlSession session(rig);
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    session.Feed(bytes.first(bytes.size() / 2));
    session.Feed(bytes.sliced(bytes.size() / 2));
    return 0;
}
