#pragma once
// The network rig-control text protocol (the one logging and decoding programs speak to a
// radio on port 4532): lines in, replies out, against a RigControl. Pure: no sockets here.

#include "remote/rig_control.h"

#include <QByteArray>
#include <QByteArrayView>

namespace Rigctl {
// A longer line is a client that is not speaking the protocol; it is answered and dropped.
inline constexpr int kMaxLineBytes = 1024;

// Reply codes ("RPRT n").
inline constexpr int kOk = 0;
inline constexpr int kInvalidParameter = -1;
inline constexpr int kNotImplemented = -4;
inline constexpr int kProtocolError = -8;
inline constexpr int kRejected = -9;
inline constexpr int kNotAvailable = -11;

// Capability bits as the reference client reads them.
inline constexpr unsigned kModeAm = 0x1, kModeCw = 0x2, kModeUsb = 0x4, kModeLsb = 0x8;
inline constexpr unsigned kAllModes = kModeAm | kModeCw | kModeUsb | kModeLsb;
inline constexpr unsigned kVfoA = 0x1, kVfoB = 0x2;
inline constexpr unsigned kLevelAf = 1u << 3, kLevelSql = 1u << 5, kLevelRawStr = 1u << 26, kLevelStrength = 1u << 30;
// The passband picture's limit outside AM.
inline constexpr int kMaxIfShiftHz = 2000;
}  // namespace Rigctl

struct RigctlReply {
    QByteArray text;          // to be sent as it is
    bool disconnect = false;  // close the connection once text is sent
};

// One line without its terminator ("\r" before it is allowed). An empty line has no reply.
RigctlReply AnswerRigctlLine(RigControl& rig, QByteArrayView line);

// One client's byte stream: complete lines are answered in order, a partial line waits for the
// rest. A command acts only once its whole line has arrived, so a client that goes away half
// way through a line leaves nothing done. After a reply that disconnects, input is ignored.
class RigctlSession {
public:
    explicit RigctlSession(RigControl& rig) : rig_(rig) {}
    RigctlReply Feed(QByteArrayView bytes);
    bool Closed() const { return closed_; }

private:
    RigControl& rig_;
    QByteArray pending_;
    bool closed_ = false;
};

// dB relative to S9 from the averaged meter reading: the meter's 0..10 needle scale taken as
// S0..S9 at 6 dB an S unit and a last division of 6 dB over S9, so 0 gives -54 and full scale
// +6. Monotonic in the reading; a reading at or under 0, or no full scale, gives -54.
int StrengthDb(double averaged, double fullScale);

// The capability block, every line ended by "\n".
QByteArray DumpState(const RigControl& rig);
