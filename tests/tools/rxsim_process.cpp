/*
 * Runs the program at RXSIM_PATH as a child and lets a test follow its output, its exit and a
 * terminal line. The constructor spawns it with both output streams on pipes and takes its first
 * line as the device name; later lines come through NextLine() and SkipTo(), which share one
 * buffer. SerialEnd opens a terminal by path, raw and non-blocking. Each timeout is turned into
 * one steady-clock deadline, so retries don't extend the wait.
 */
#include "tools/rxsim_process.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace rxsim_test {

namespace {

using Clock = std::chrono::steady_clock;

// Never negative, because poll() takes a negative timeout as "wait forever".
int MillisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits for `fd` to become readable and reads what is there; false on timeout
// or end of file.
bool ReadSome(int fd, std::string& into, Clock::time_point deadline) {
    pollfd entry{fd, POLLIN, 0};
    for (;;) {
        const int ready = ::poll(&entry, 1, MillisecondsLeft(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        char buffer[4096];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        // Zero bytes is end of file: no process holds the write end any more.
        if (got <= 0) return false;
        into.append(buffer, static_cast<std::size_t>(got));
        return true;
    }
}

}  // namespace

RxSimProcess::RxSimProcess(const std::vector<std::string>& args) {
    int outPipe[2], errPipe[2];
    // O_CLOEXEC keeps the original pipe ends out of the child; the dup2 copies made below don't
    // inherit the flag.
    if (::pipe2(outPipe, O_CLOEXEC) != 0) return;
    if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        ::close(outPipe[0]);
        ::close(outPipe[1]);
        return;
    }

    std::vector<std::string> argvText = {RXSIM_PATH};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers reach into argvText, which must not change until the spawn is done.
    for (std::string& text : argvText) argv.push_back(text.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    const int spawned = ::posix_spawn(&pid_, RXSIM_PATH, &actions, nullptr, argv.data(), environ);
    // The parent's write ends are closed next, or reads would never see end of file once the child
    // has gone.
    posix_spawn_file_actions_destroy(&actions);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    out_ = outPipe[0];
    err_ = errPipe[0];
    if (spawned != 0) {
        // Marks that there is no child, so Signal() and WaitExit() do nothing; the destructor
        // still closes the read ends.
        pid_ = -1;
        return;
    }
    if (auto first = NextLine()) device_ = *first;
}

RxSimProcess::~RxSimProcess() {
    if (pid_ > 0) Terminate();
    if (out_ >= 0) ::close(out_);
    if (err_ >= 0) ::close(err_);
}

// A buffered line is returned even when no time is left. With "a\nb" buffered this gives "a" and
// keeps "b" until the rest of its line arrives.
std::optional<std::string> RxSimProcess::NextLine(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (const auto end = outBuffer_.find('\n'); end != std::string::npos) {
            std::string line = outBuffer_.substr(0, end);
            outBuffer_.erase(0, end + 1);
            return line;
        }
        if (out_ < 0 || !ReadSome(out_, outBuffer_, deadline)) return std::nullopt;
    }
}

// Lines passed over on the way are consumed and can't be read again.
bool RxSimProcess::SkipTo(const std::string& line, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (auto next = NextLine(std::chrono::milliseconds(MillisecondsLeft(deadline))))
        if (*next == line) return true;
    return false;
}

// Collects until end of file or the deadline, so a child that keeps its error stream open costs
// the whole timeout.
std::string RxSimProcess::ErrorText(std::chrono::milliseconds timeout) {
    std::string text;
    const auto deadline = Clock::now() + timeout;
    while (err_ >= 0 && ReadSome(err_, text, deadline)) {}
    return text;
}

void RxSimProcess::Signal(int number) const {
    // The check matters: kill() with 0 or -1 would signal a whole group of processes, the test
    // included.
    if (pid_ > 0) ::kill(pid_, number);
}

// Polls for the exit every 5 ms and kills a child that outlasts the timeout. The result is the
// exit code, or -1 for a timeout, a death by signal or no child.
int RxSimProcess::WaitExit(std::chrono::milliseconds timeout) {
    if (pid_ <= 0) return -1;
    const auto deadline = Clock::now() + timeout;
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) break;
        if (done < 0 || Clock::now() >= deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The child is reaped and its number may be reused, so it must not be signalled again.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RxSimProcess::Terminate() {
    Signal(SIGTERM);
    return WaitExit();
}

SerialEnd::SerialEnd(const std::string& path) {
    if (path.empty()) return;
    // O_NONBLOCK makes reads and writes return at once, leaving the waiting to poll() and its
    // deadline; O_NOCTTY keeps the line from becoming the controlling terminal.
    fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) return;
    termios settings{};
    ::tcgetattr(fd_, &settings);
    ::cfmakeraw(&settings);
    ::cfsetspeed(&settings, B1200);
    // TCSANOW, not TCSAFLUSH: whatever the receiver sent before we opened
    // (its start banner) must stay readable.
    ::tcsetattr(fd_, TCSANOW, &settings);
}

SerialEnd::~SerialEnd() {
    if (fd_ >= 0) ::close(fd_);
}

// Continues after partial writes; on an error or after five seconds it returns without reporting
// what was left unsent.
void SerialEnd::Write(const std::string& bytes) const {
    std::size_t done = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (fd_ >= 0 && done < bytes.size()) {
        const ssize_t written = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno != EAGAIN && errno != EINTR) return;
        pollfd entry{fd_, POLLOUT, 0};
        if (::poll(&entry, 1, MillisecondsLeft(deadline)) <= 0 && Clock::now() >= deadline) return;
    }
}

std::string SerialEnd::Read(std::size_t count, std::chrono::milliseconds timeout) const {
    std::string bytes;
    const auto deadline = Clock::now() + timeout;
    while (fd_ >= 0 && bytes.size() < count) {
        pollfd entry{fd_, POLLIN, 0};
        const int ready = ::poll(&entry, 1, MillisecondsLeft(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buffer[256];
        // Takes no more than was asked for, so later bytes stay for the next Read(): a count of
        // 300 asks for 256 first, then at most 44.
        const std::size_t want = std::min(sizeof buffer, count - bytes.size());
        const ssize_t got = ::read(fd_, buffer, want);
        if (got > 0)
            bytes.append(buffer, static_cast<std::size_t>(got));
        else if (got < 0 && errno != EAGAIN && errno != EINTR)
            break;
    }
    // May be shorter than `count` after a timeout or an error.
    return bytes;
}

}  // namespace rxsim_test
