// The simulated receiver: decodes what arrives on the line, keeps the state the
// commands set, answers the queries, and paces both directions like a UART
// when a baud rate is given.
#pragma once

#include "command_decoder.h"
#include "options.h"
#include "signal_model.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>

namespace rxsim {

// Writes one whole line to standard output at once, so that a reader never
// sees half a line even when it polls the pipe.
void WriteLine(const std::string& line);

class Simulator {
public:
    Simulator(const Options& options, int masterFd, SignalModel model);

    // Runs until a terminating signal arrives on `signalFd` (the read end of
    // the signal self-pipe, one byte per signal number). Returns the exit code.
    int Run(int signalFd);

private:
    using Clock = std::chrono::steady_clock;

    struct Reply {
        Clock::time_point readyAt;
        std::string bytes;
    };

    void ProcessDue(Clock::time_point now);
    void ReadAvailable(Clock::time_point now);
    bool ReadOneByte(std::uint8_t& byte);
    void Deliver(std::uint8_t byte, Clock::time_point at);
    void Handle(const Command& command, Clock::time_point at);
    void QueueReply(Clock::time_point readyAt, std::string bytes);
    void WriteDue(Clock::time_point now);
    void SendBanner(Clock::time_point now);
    bool HandleSignals(int signalFd, Clock::time_point now);
    Clock::time_point NextDeadline(bool& any) const;
    void Log(const std::string& text) const;

    Options options_;
    int master_;
    SignalModel model_;
    CommandDecoder decoder_;
    Clock::duration byteTime_{};
    Clock::duration replyDelay_{};

    // Receiver state as the commands left it.
    bool tuned_ = false;
    long long tuningHz_ = 0;
    int filter_ = 0;

    // Receive side when paced: the one byte on the wire and when its stop bit ends.
    bool rxOnWire_ = false;
    std::uint8_t rxByte_ = 0;
    Clock::time_point rxDoneAt_{};
    // Set after a hang-up or error on the master so that it is not polled in
    // a tight loop.
    Clock::time_point masterQuietUntil_{};

    std::deque<Reply> pending_;
    std::deque<std::uint8_t> txQueue_;
    Clock::time_point txNextAt_{};
    Clock::time_point txLineFreeAt_{};
    bool txWaitWritable_ = false;
};

}  // namespace rxsim
