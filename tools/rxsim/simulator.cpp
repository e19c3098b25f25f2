/*
 * Runs the simulated receiver as a single-threaded event loop. Bytes read from the pseudo-terminal
 * go through the decoder, and each finished command updates the receiver state, writes a log line
 * or queues a reply. Replies wait in pending_, sorted by ready time, then move to txQueue_ and out
 * through the same descriptor. Every pass does the work that is due, works out the next deadline
 * and sleeps in ppoll until then or until a descriptor is ready. A zero byteTime_ switches off
 * pacing in both directions.
 */
#include "simulator.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <poll.h>
#include <unistd.h>

namespace rxsim {

namespace {

constexpr std::array<const char*, 4> kModeNames = {"AM", "USB", "LSB", "CW"};
// Indexed by the digit itself, so the empty slot 0 keeps digits 1 to 3 on their names.
constexpr std::array<const char*, 4> kAgcNames = {"", "Slow", "Med", "Fast"};
constexpr std::uint8_t kOutputOff = 127;
// The receiver's passband centre lies this far above the tuning frequency.
constexpr int kIfShiftHz = 1250;
// Replies nobody reads pile up here; past this they are dropped rather than
// letting memory grow without bound.
constexpr std::size_t kMaxQueuedBytes = 65536;

}  // namespace

void WriteLine(const std::string& line) {
    std::string text = line + '\n';
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return;  // a reader that went away is not our problem
        }
        // A short write is carried on from the first byte not yet taken.
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

// The simulator uses masterFd but does not close it, so the caller has to keep it open while Run
// is going. At 9600 baud a byte takes 10 / 9600 s, about 1.04 ms; with a baud of 0 byteTime_ stays
// zero.
Simulator::Simulator(const Options& options, int masterFd, SignalModel model)
    : options_(options), master_(masterFd), model_(std::move(model)) {
    if (options_.baud > 0) {
        // Ten bits a byte: start, eight data bits, stop.
        byteTime_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(10.0 / options_.baud));
    }
    replyDelay_ = std::chrono::milliseconds(options_.delayMs);
}

void Simulator::Log(const std::string& text) const {
    if (!options_.timestamps) {
        WriteLine(text);
        return;
    }
    // Wall-clock time is for the log only; all scheduling uses the steady clock, which clock
    // changes do not move.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    WriteLine("t=" + std::to_string(ms) + " " + text);
}

void Simulator::SendBanner(Clock::time_point now) {
    Log("DSP START");
    QueueReply(now, "DSP START\r");
}

void Simulator::QueueReply(Clock::time_point readyAt, std::string bytes) {
    // upper_bound inserts after entries with an equal time, so replies due together leave in the
    // order they were queued. A banner has no delay and can overtake: with a 50 ms delay, a query
    // at 0 is due at 50, and a banner at 20 goes ahead of it.
    const auto later = std::upper_bound(pending_.begin(), pending_.end(), readyAt,
                                        [](Clock::time_point t, const Reply& r) { return t < r.readyAt; });
    pending_.insert(later, Reply{readyAt, std::move(bytes)});
}

// Runs one decoded command. The arguments index the name and width tables unchecked, so the
// decoder must only pass values in range. Reply delays count from `at`, the time the command's
// last byte arrived.
void Simulator::Handle(const Command& command, Clock::time_point at) {
    const auto& args = command.args;
    char line[160];
    switch (command.kind) {
    case CommandKind::Tune: {
        const TuneWords words = DecodeTune(args);
        tuned_ = true;
        tuningHz_ = words.tuningHz;
        std::snprintf(line, sizeof line, "N A=%lld coarse=%d fine=%d bfo=%d%s", words.tuningHz, words.coarse,
                      words.fine, words.bfo, words.exact ? "" : " inexact");
        Log(line);
        break;
    }
    case CommandKind::Mode: Log(std::string("M mode=") + kModeNames[args[0] - '0']); break;
    case CommandKind::Filter:
        // The filter argument is a plain binary index, not an ASCII digit as for mode and AGC. It
        // is kept because later strength readings depend on the width.
        filter_ = args[0];
        std::snprintf(line, sizeof line, "W filter=%d width=%d", filter_, kFilterWidths[args[0]]);
        Log(line);
        break;
    case CommandKind::Agc:
        std::snprintf(line, sizeof line, "G agc=%d name=%s", args[0] - '0', kAgcNames[args[0] - '0']);
        Log(line);
        break;
    case CommandKind::Speaker:
    case CommandKind::Line: {
        const char letter = command.kind == CommandKind::Speaker ? 'V' : 'A';
        // When the output is on, the second byte counts down from 63: 0 logs level 63 and 20 logs
        // level 43.
        if (args[0] == kOutputOff)
            std::snprintf(line, sizeof line, "%c b1=%d b2=%d off", letter, args[0], args[1]);
        else
            std::snprintf(line, sizeof line, "%c b1=%d b2=%d level=%d", letter, args[0], args[1], 63 - args[1]);
        Log(line);
        break;
    }
    case CommandKind::Version:
        Log("? version");
        QueueReply(at + replyDelay_, std::string("VER") + options_.versionSeparator + options_.versionDigits + "\r");
        break;
    case CommandKind::Strength: {
        const std::uint16_t value =
            tuned_ ? model_.Reading(static_cast<double>(tuningHz_ + kIfShiftHz), kFilterWidths[filter_])
                   : model_.NoiseReading();
        if (!options_.quietStrength) Log("X value=" + std::to_string(value));
        std::string reply = "X";
        // High byte first: 6000 is 0x1770 and goes out as 0x17 0x70. Either byte may be zero or
        // equal '\r', so the reply relies on the string's length and not on a terminator.
        reply += static_cast<char>(value >> 8);
        reply += static_cast<char>(value & 0xFF);
        reply += '\r';
        QueueReply(at + replyDelay_, std::move(reply));
        break;
    }
    case CommandKind::Bad: Log("BAD " + HexBytes(command.raw, command.droppedBytes)); break;
    }
}

void Simulator::Deliver(std::uint8_t byte, Clock::time_point at) {
    if (auto command = decoder_.Feed(byte)) Handle(*command, at);
}

bool Simulator::ReadOneByte(std::uint8_t& byte) {
    const ssize_t got = ::read(master_, &byte, 1);
    return got == 1;
}

void Simulator::ReadAvailable(Clock::time_point now) {
    if (byteTime_ == Clock::duration::zero()) {
        std::uint8_t buffer[4096];
        for (;;) {
            // Reads until the master has nothing left, which relies on the descriptor being
            // non-blocking.
            const ssize_t got = ::read(master_, buffer, sizeof buffer);
            if (got <= 0) {
                if (got < 0 && errno != EAGAIN && errno != EINTR)
                    masterQuietUntil_ = now + std::chrono::milliseconds(100);
                return;
            }
            for (ssize_t i = 0; i < got; ++i) Deliver(buffer[i], now);
        }
    }
    // Paced: take one byte onto the wire; the rest waits in the pty buffer,
    // as it would in the sender's transmit queue.
    if (rxOnWire_) return;
    const ssize_t got = ::read(master_, &rxByte_, 1);
    if (got == 1) {
        // The byte does not count as received yet; ProcessDue delivers it once its stop bit has
        // ended.
        rxOnWire_ = true;
        rxDoneAt_ = now + byteTime_;
    } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
        masterQuietUntil_ = now + std::chrono::milliseconds(100);
    }
}

void Simulator::WriteDue(Clock::time_point now) {
    if (txWaitWritable_) return;
    if (byteTime_ == Clock::duration::zero()) {
        while (!txQueue_.empty()) {
            std::uint8_t buffer[4096];
            const std::size_t count = std::min(txQueue_.size(), sizeof buffer);
            // A deque is not contiguous, so the bytes are copied into a flat buffer for write.
            std::copy_n(txQueue_.begin(), count, buffer);
            const ssize_t written = ::write(master_, buffer, count);
            if (written < 0) {
                // A full buffer keeps the queue intact, and writing resumes when Run sees POLLOUT.
                if (errno == EAGAIN)
                    txWaitWritable_ = true;
                else if (errno != EINTR)
                    txQueue_.clear();
                return;
            }
            txQueue_.erase(txQueue_.begin(), txQueue_.begin() + written);
        }
        return;
    }
    // Paced: a byte is handed over when its stop bit has gone out.
    while (!txQueue_.empty() && txNextAt_ <= now) {
        const std::uint8_t byte = txQueue_.front();
        const ssize_t written = ::write(master_, &byte, 1);
        if (written < 0) {
            if (errno == EAGAIN)
                txWaitWritable_ = true;
            else if (errno != EINTR)
                txQueue_.clear();
            return;
        }
        txQueue_.pop_front();
        // Remembered so that a reply arriving just after the queue empties cannot start before
        // this byte has ended.
        txLineFreeAt_ = txNextAt_;
        // Stepping from the schedule and not from the current time keeps late wake-ups from
        // slowing the line.
        txNextAt_ += byteTime_;
    }
}

// The order matters: received bytes come first because they may queue replies that are already
// due, which the second loop moves to txQueue_ before WriteDue sends them.
void Simulator::ProcessDue(Clock::time_point now) {
    // Catches up after a late wake-up: at 9600 baud, 5 ms late, it delivers the overdue byte and
    // up to four more that were waiting.
    while (rxOnWire_ && rxDoneAt_ <= now) {
        rxOnWire_ = false;
        const Clock::time_point doneAt = rxDoneAt_;
        Deliver(rxByte_, doneAt);
        // A byte already waiting follows the previous one without a gap.
        if (ReadOneByte(rxByte_)) {
            rxOnWire_ = true;
            rxDoneAt_ = doneAt + byteTime_;
        }
    }

    while (!pending_.empty() && pending_.front().readyAt <= now) {
        Reply reply = std::move(pending_.front());
        pending_.pop_front();
        // A reply that does not fit is dropped whole, so the reader never gets a truncated one
        // from here.
        if (txQueue_.size() + reply.bytes.size() > kMaxQueuedBytes) continue;
        // Only an idle line needs a new start time. With 1 ms bytes, a reply ready at 10 ms on a
        // line free at 12 ms has its first byte handed over at 13 ms.
        if (txQueue_.empty()) txNextAt_ = std::max(reply.readyAt, txLineFreeAt_) + byteTime_;
        txQueue_.insert(txQueue_.end(), reply.bytes.begin(), reply.bytes.end());
    }

    WriteDue(now);
}

Simulator::Clock::time_point Simulator::NextDeadline(bool& any) const {
    Clock::time_point next = Clock::time_point::max();
    if (rxOnWire_) next = std::min(next, rxDoneAt_);
    if (!pending_.empty()) next = std::min(next, pending_.front().readyAt);
    // Without pacing there is no deadline for output, and a blocked queue waits for POLLOUT, not
    // for a time.
    if (!txQueue_.empty() && !txWaitWritable_ && byteTime_ != Clock::duration::zero()) next = std::min(next, txNextAt_);
    // A quiet period that is over must be left out, or its past time would turn every sleep into a
    // zero wait.
    if (masterQuietUntil_ > Clock::now()) next = std::min(next, masterQuietUntil_);
    any = next != Clock::time_point::max();
    return next;
}

// Returns false when the run should end. It reads until the pipe is empty, so signalFd has to be
// non-blocking. SIGUSR1 sends the banner again; any other number stops the run.
bool Simulator::HandleSignals(int signalFd, Clock::time_point now) {
    std::uint8_t numbers[64];
    for (;;) {
        const ssize_t got = ::read(signalFd, numbers, sizeof numbers);
        if (got <= 0) return true;
        for (ssize_t i = 0; i < got; ++i) {
            if (numbers[i] == SIGUSR1)
                SendBanner(now);
            else
                return false;
        }
    }
}

int Simulator::Run(int signalFd) {
    if (options_.startBanner) SendBanner(Clock::now());

    for (;;) {
        const Clock::time_point now = Clock::now();
        ProcessDue(now);

        const bool masterQuiet = masterQuietUntil_ > now;
        // While a paced byte is on the wire, input is not polled for, since waiting data would
        // wake the loop again and again.
        const bool wantRead = !masterQuiet && (byteTime_ == Clock::duration::zero() || !rxOnWire_);
        const bool wantWrite = !masterQuiet && txWaitWritable_;
        pollfd fds[2] = {{signalFd, POLLIN, 0}, {master_, 0, 0}};
        fds[1].events = static_cast<short>((wantRead ? POLLIN : 0) | (wantWrite ? POLLOUT : 0));
        // With no events wanted the master would still report hang-ups.
        const nfds_t count = fds[1].events != 0 ? 2 : 1;

        bool haveDeadline = false;
        const Clock::time_point deadline = NextDeadline(haveDeadline);
        timespec wait{};
        timespec* timeout = nullptr;
        if (haveDeadline) {
            // The deadline may have passed since `now` was taken, and ppoll rejects a negative
            // timeout.
            const auto left = std::max(Clock::duration::zero(), deadline - now);
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
            wait.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
            wait.tv_nsec = static_cast<long>(ns % 1'000'000'000);
            timeout = &wait;
        }

        const int ready = ::ppoll(fds, count, timeout, nullptr);
        if (ready < 0) {
            if (errno == EINTR) continue;
            std::perror("rxsim: poll");
            return 1;
        }
        const Clock::time_point woke = Clock::now();
        if ((fds[0].revents & POLLIN) && !HandleSignals(signalFd, woke)) return 0;
        if (count < 2) continue;
        if (fds[1].revents & POLLOUT) {
            txWaitWritable_ = false;
            // Time spent blocked is not made up; otherwise every byte whose slot had passed would
            // go out in one burst.
            txNextAt_ = std::max(txNextAt_, woke);
        }
        // Input is checked before hang-up, so data left by a departing peer is still read.
        if (fds[1].revents & POLLIN)
            ReadAvailable(woke);
        else if (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL))
            masterQuietUntil_ = woke + std::chrono::milliseconds(100);
    }
}

}  // namespace rxsim
