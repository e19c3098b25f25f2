// Network lines through the program's receiver procedures, with every byte that reaches the
// serial port read back the way the receiver reads it: a command it does not know, an argument
// outside its range, or a tuning outside the program's limits would be obeyed by the receiver.
#include "core/radio.h"
#include "core/receiver_state.h"
#include "core/tables.h"
#include "fuzz_support.h"
#include "remote/radio_rig_control.h"
#include "remote/rigctl_protocol.h"
#include "settings/settings.h"

#include <cmath>
#include <cstdlib>

namespace {

// The receiver's tuning words, read back into the frequency it is tuned to (before the IF and
// the passband's offset, which together stay within kSlackHz of the frequency asked).
constexpr double kCoarseStep = 2500, kCoarseBase = 18000, kFineFactor = 5.46, kIfShift = 1250;
constexpr double kSlackHz = 10000;

class CheckingPort : public SerialPort {
public:
    explicit CheckingPort(const SettingsFields& cfg) : cfg_(cfg) {}
    bool Open(const QString&, int) override { return true; }
    void Close() override {}
    bool IsOpen() const override { return true; }
    qint64 BytesToWrite() const override { return 0; }
    void DiscardOutput() override {}
    void Write(const QByteArray& bytes) override {
        pending_ += bytes;
        while (!pending_.isEmpty()) {
            const qsizetype size = CommandSize(pending_[0]);
            if (size == 0) std::abort();  // a command the receiver does not have
            if (pending_.size() < size + 1) return;
            Check(pending_.first(size));
            if (pending_[size] != '\r') std::abort();
            pending_.remove(0, size + 1);
        }
    }

private:
    static qsizetype CommandSize(char c) {
        switch (c) {
        case 'N': return 7;
        case 'V':
        case 'A': return 3;
        case 'W':
        case 'M':
        case 'G': return 2;
        case 'X':
        case '?': return 1;
        default: return 0;
        }
    }
    static int Word(const QByteArray& c, int at) {
        return (static_cast<unsigned char>(c[at]) << 8) | static_cast<unsigned char>(c[at + 1]);
    }
    void Check(const QByteArray& c) const {
        const auto byte = [&](int i) { return static_cast<unsigned char>(c[i]); };
        switch (c[0]) {
        case 'N': {
            const int fine = Word(c, 3);
            if (fine >= kFineFactor * kCoarseStep) std::abort();
            const double a = (Word(c, 1) - kCoarseBase) * kCoarseStep + fine / kFineFactor;
            const double hz = a + kIfShift;
            if (hz < cfg_.MinFreq * 1e6 - kSlackHz || hz > cfg_.MaxFreq * 1e6 + kSlackHz) std::abort();
            break;
        }
        case 'V':
        case 'A':
            if ((byte(1) != 0 && byte(1) != 0x7F) || byte(2) > 63) std::abort();
            break;
        case 'W':
            if (byte(1) >= Tables::kFilterCount) std::abort();
            break;
        case 'M':
            if (c[1] < '0' || c[1] > '3') std::abort();
            break;
        case 'G':
            if (c[1] < '1' || c[1] > '3') std::abort();
            break;
        default: break;
        }
    }
    const SettingsFields& cfg_;
    QByteArray pending_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzApplication();
    static FixedClock clock;
    SettingsFields cfg;
    // The filter buttons' widths as a first run leaves them.
    ParseFilterProfiles(cfg);
    const BandTable bands;
    const QString portOverride;
    CheckingPort port(cfg);
    Radio radio({cfg, bands, portOverride}, port, clock);
    RadioRigControl rig(radio);
    RigctlSession session(rig);
    // The first byte decides where the input is cut into reads, as the network would deliver it.
    const size_t chunk = size ? 1 + data[0] % 64 : 1;
    const QByteArray bytes = FuzzBytes(data, size);
    for (qsizetype at = size ? 1 : 0; at < bytes.size() && !session.Closed(); at += qsizetype(chunk)) {
        session.Feed(bytes.mid(at, qsizetype(chunk)));
        // What a client reads back is what the program holds: never outside its limits.
        const double mhz = radio.State().CurFreqMHz;
        if (!(mhz >= cfg.MinFreq && mhz <= cfg.MaxFreq)) std::abort();
    }
    return 0;
}
