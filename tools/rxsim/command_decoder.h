// Byte-stream decoder for the receiver's command set, written independently of
// the program's encoder so that a test through the simulator can catch a fault
// in either direction.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rxsim {

inline constexpr std::uint8_t kCarriageReturn = 0x0D;

// IF filter widths in Hz, indexed by the filter number the receiver is sent.
// The widest filter sits at the end of the table, not at the front.
inline constexpr std::array<int, 34> kFilterWidths = {
    6000, 5700, 5400, 5100, 4800, 4500, 4200, 3900, 3600, 3300, 3000, 2850, 2700, 2550, 2400, 2250, 2100,
    1950, 1800, 1650, 1500, 1350, 1200, 1050, 900,  750,  675,  600,  525,  450,  375,  330,  300,  8000};

enum class CommandKind { Tune, Mode, Filter, Agc, Speaker, Line, Version, Strength, Bad };

struct Command {
    CommandKind kind = CommandKind::Bad;
    std::array<std::uint8_t, 6> args{};
    // For Bad: the offending frame as received, letter through the closing CR,
    // cut after kMaxKeptBytes so that endless garbage cannot grow memory.
    std::vector<std::uint8_t> raw;
    std::size_t droppedBytes = 0;
};

// The three tuning words and the tuning frequency they stand for.
struct TuneWords {
    int coarse = 0;
    int fine = 0;
    int bfo = 0;
    long long tuningHz = 0;
    // False when no remainder in 0..2499 encodes to this fine word; tuningHz
    // then uses the nearest remainder above it.
    bool exact = true;
};

TuneWords DecodeTune(const std::array<std::uint8_t, 6>& args);

class CommandDecoder {
public:
    static constexpr std::size_t kMaxKeptBytes = 64;

    // Feeds one received byte; returns a command when this byte completed one.
    std::optional<Command> Feed(std::uint8_t byte);

private:
    enum class State { Idle, Arguments, ExpectCr, Discard };

    Command Finish(CommandKind kind);
    void Keep(std::uint8_t byte);

    State state_ = State::Idle;
    std::uint8_t letter_ = 0;
    std::size_t needed_ = 0;
    std::size_t have_ = 0;
    Command current_;
};

// Hex dump as logged on a BAD line: upper-case pairs separated by blanks.
std::string HexBytes(const std::vector<std::uint8_t>& bytes, std::size_t droppedBytes);

}  // namespace rxsim
