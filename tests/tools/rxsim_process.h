// Runs the receiver simulator as a child process and talks to it over its
// pseudo-terminal, with plain POSIX calls and a timeout on every wait.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace rxsim_test {

class RxSimProcess {
public:
    explicit RxSimProcess(const std::vector<std::string>& args);
    RxSimProcess(const RxSimProcess&) = delete;
    RxSimProcess& operator=(const RxSimProcess&) = delete;
    ~RxSimProcess();

    // The device path from the first output line; empty if the start failed.
    const std::string& Device() const { return device_; }

    // The next log line without its newline, or nothing after the timeout.
    std::optional<std::string> NextLine(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Reads log lines until one equals `line`; false after the timeout.
    bool SkipTo(const std::string& line, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Whatever the simulator has written to stderr so far.
    std::string ErrorText(std::chrono::milliseconds timeout = std::chrono::milliseconds(200));

    void Signal(int number) const;
    // Sends SIGTERM and reaps the process; the exit status, or -1 when it had
    // to be killed or ended by a signal.
    int Terminate();
    // Waits for a process that ends on its own (bad options and the like).
    int WaitExit(std::chrono::milliseconds timeout = std::chrono::seconds(5));

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::string outBuffer_;
    std::string device_;
};

// The program's end of the line, opened raw like a serial port.
class SerialEnd {
public:
    explicit SerialEnd(const std::string& path);
    SerialEnd(const SerialEnd&) = delete;
    SerialEnd& operator=(const SerialEnd&) = delete;
    ~SerialEnd();

    bool IsOpen() const { return fd_ >= 0; }
    void Write(const std::string& bytes) const;
    // Up to `count` bytes, fewer if the timeout passes first.
    std::string Read(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

private:
    int fd_ = -1;
};

}  // namespace rxsim_test
