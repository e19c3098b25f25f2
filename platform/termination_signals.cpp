/*
 * Carries a signal out of its handler and into the event loop: the handler writes the number as
 * one byte to a socket pair, and a notifier on the other end reads it and emits
 * terminationRequested. The descriptors are global because a handler receives no object, so two
 * instances at once would overwrite each other's pair.
 */
#include "platform/termination_signals.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_fds[2] = {-1, -1};

void OnSignal(int sig) {
    const char c = static_cast<char>(sig);
    // Only async-signal-safe work here: hand the number to the event loop.
    [[maybe_unused]] ssize_t n = ::write(g_fds[0], &c, 1);
}
}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    // Without a socket pair no handler is installed, and both signals keep the action they had.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_fds) != 0) return;
    notifier_ = new QSocketNotifier(g_fds[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char c = 0;
        if (::read(g_fds[1], &c, 1) == 1) emit terminationRequested(static_cast<unsigned char>(c));
    });
    struct sigaction sa = {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

TerminationSignals::~TerminationSignals() {
    // The handlers go before the descriptors close, so a late signal does not write to a closed
    // one.
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    if (g_fds[0] >= 0) ::close(g_fds[0]);
    if (g_fds[1] >= 0) ::close(g_fds[1]);
    g_fds[0] = g_fds[1] = -1;
}
#else
TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {}
TerminationSignals::~TerminationSignals() = default;
#endif
