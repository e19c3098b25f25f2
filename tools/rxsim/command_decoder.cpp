/*
 * Turns the receiver's incoming bytes into commands, one byte at a time. Feed runs a state
 * machine: a letter sets how many argument bytes are collected, and a carriage return must follow;
 * a frame that breaks this is swallowed up to its carriage return and reported as Bad. The
 * unfinished frame lives in the decoder between calls until Finish hands it out. DecodeTune is a
 * separate step that turns the arguments of a Tune command back into a frequency.
 */
#include "command_decoder.h"

#include <cmath>
#include <cstdio>

namespace rxsim {

namespace {

struct LetterInfo {
    CommandKind kind;
    std::size_t argumentBytes;
    // Mode and AGC carry an ASCII digit rather than a raw byte, so a CR in the
    // argument position ends the frame instead of being taken as the argument.
    bool asciiDigit;
};

// A new letter needs a line here, at most six argument bytes to fit Command::args, and a check in
// ArgumentsValid if its values are limited.
std::optional<LetterInfo> InfoFor(std::uint8_t letter) {
    switch (letter) {
    case 'N': return LetterInfo{CommandKind::Tune, 6, false};
    case 'W': return LetterInfo{CommandKind::Filter, 1, false};
    case 'V': return LetterInfo{CommandKind::Speaker, 2, false};
    case 'A': return LetterInfo{CommandKind::Line, 2, false};
    case 'M': return LetterInfo{CommandKind::Mode, 1, true};
    case 'G': return LetterInfo{CommandKind::Agc, 1, true};
    case '?': return LetterInfo{CommandKind::Version, 0, false};
    case 'X': return LetterInfo{CommandKind::Strength, 0, false};
    default: return std::nullopt;
    }
}

bool ArgumentsValid(CommandKind kind, const std::array<std::uint8_t, 6>& args) {
    switch (kind) {
    case CommandKind::Mode: return args[0] >= '0' && args[0] <= '3';
    case CommandKind::Agc: return args[0] >= '1' && args[0] <= '3';
    case CommandKind::Filter: return args[0] < kFilterWidths.size();
    default: return true;
    }
}

// The same double arithmetic the receiver's host uses, so that the inverse
// below finds exactly the remainder that was encoded.
int FineWordFor(int remainder) { return static_cast<int>(std::floor(5.46 * remainder)); }

}  // namespace

// Words come high byte first. Coarse 21999 and fine 6825 start the search at 1248, which encodes
// to 6814, pass 1249 with 6819 and stop at 1250 with 6825, so tuningHz is 3999 * 2500 + 1250 =
// 9998750.
TuneWords DecodeTune(const std::array<std::uint8_t, 6>& args) {
    TuneWords words;
    words.coarse = args[0] * 256 + args[1];
    words.fine = args[2] * 256 + args[3];
    words.bfo = args[4] * 256 + args[5];

    // Several remainders never occur as fine words (5.46 > 1 skips values);
    // start near the quotient and step to the first one that encodes at or
    // above the received word.
    int remainder = static_cast<int>(std::ceil(words.fine / 5.46)) - 2;
    if (remainder < 0) remainder = 0;
    // A fine word above 13644, the encoding of 2499, stays at 2499 and comes out inexact.
    if (remainder > 2499) remainder = 2499;
    while (remainder < 2499 && FineWordFor(remainder) < words.fine) ++remainder;
    words.exact = FineWordFor(remainder) == words.fine;

    words.tuningHz = static_cast<long long>(words.coarse - 18000) * 2500 + remainder;
    return words;
}

void CommandDecoder::Keep(std::uint8_t byte) {
    if (current_.raw.size() < kMaxKeptBytes)
        current_.raw.push_back(byte);
    else
        ++current_.droppedBytes;
}

Command CommandDecoder::Finish(CommandKind kind) {
    Command done = std::move(current_);
    done.kind = kind;
    if (kind != CommandKind::Bad) done.raw.clear();
    // Replaced whole, since moving leaves args and droppedBytes as they were and they would leak
    // into the next frame.
    current_ = Command{};
    state_ = State::Idle;
    return done;
}

std::optional<Command> CommandDecoder::Feed(std::uint8_t byte) {
    switch (state_) {
    case State::Idle: {
        Keep(byte);
        const auto info = InfoFor(byte);
        if (!info) {
            // A lone carriage return is already a complete bad frame; going to Discard would
            // swallow the next frame with it.
            if (byte == kCarriageReturn) return Finish(CommandKind::Bad);
            state_ = State::Discard;
            return std::nullopt;
        }
        // Stored only once InfoFor has accepted it, so the later states can dereference
        // InfoFor(letter_) unchecked.
        letter_ = byte;
        needed_ = info->argumentBytes;
        have_ = 0;
        state_ = needed_ == 0 ? State::ExpectCr : State::Arguments;
        return std::nullopt;
    }
    case State::Arguments: {
        Keep(byte);
        if (InfoFor(letter_)->asciiDigit && byte == kCarriageReturn) return Finish(CommandKind::Bad);
        // The index stays inside args because the state changes as soon as have_ reaches needed_,
        // which is at most 6.
        current_.args[have_++] = byte;
        if (have_ == needed_) state_ = State::ExpectCr;
        return std::nullopt;
    }
    case State::ExpectCr: {
        Keep(byte);
        if (byte != kCarriageReturn) {
            state_ = State::Discard;
            return std::nullopt;
        }
        const CommandKind kind = InfoFor(letter_)->kind;
        return Finish(ArgumentsValid(kind, current_.args) ? kind : CommandKind::Bad);
    }
    case State::Discard:
        Keep(byte);
        if (byte == kCarriageReturn) return Finish(CommandKind::Bad);
        return std::nullopt;
    }
    return std::nullopt;
}

// Bytes 4E and 0D with 3 dropped give "4E 0D ... (3 more)".
std::string HexBytes(const std::vector<std::uint8_t>& bytes, std::size_t droppedBytes) {
    std::string text;
    char pair[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(pair, sizeof pair, "%02X", bytes[i]);
        if (i > 0) text += ' ';
        text += pair;
    }
    if (droppedBytes > 0) text += " ... (" + std::to_string(droppedBytes) + " more)";
    return text;
}

}  // namespace rxsim
