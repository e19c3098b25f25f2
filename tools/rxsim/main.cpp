// rxsim: a stand-in for the RX-320 receiver on a pseudo-terminal, for running
// the program without the hardware and for the tests that drive it.

#include "options.h"
#include "pty_link.h"
#include "signal_model.h"
#include "simulator.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <unistd.h>

namespace {

int signalPipeWrite = -1;

void OnSignal(int number) {
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t ignored = ::write(signalPipeWrite, &byte, 1);
    errno = savedErrno;
}

bool InstallSignals(int& readEnd) {
    int ends[2];
    if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) return false;
    readEnd = ends[0];
    signalPipeWrite = ends[1];

    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (int number : {SIGINT, SIGTERM, SIGHUP, SIGUSR1})
        if (::sigaction(number, &action, nullptr) != 0) return false;
    // A log reader that goes away must not kill the simulator mid-session.
    std::signal(SIGPIPE, SIG_IGN);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    const auto options = rxsim::ParseOptions(argc, argv, exitCode);
    if (!options) return exitCode;

    std::vector<rxsim::Station> stations;
    if (options->stationFiles.empty()) {
        stations = rxsim::BuiltInStations();
    } else {
        for (const std::string& path : options->stationFiles) {
            std::ifstream file(path);
            if (!file) {
                std::fprintf(stderr, "rxsim: cannot read stations file %s\n", path.c_str());
                return 2;
            }
            auto more = rxsim::ParseStations(file, path, std::cerr);
            stations.insert(stations.end(), more.begin(), more.end());
        }
    }

    int signalRead = -1;
    if (!InstallSignals(signalRead)) {
        std::perror("rxsim: signals");
        return 1;
    }

    rxsim::PtyLink link;
    std::string error;
    if (!link.Open(error)) {
        std::fprintf(stderr, "rxsim: %s\n", error.c_str());
        return 1;
    }
    if (!options->linkPath.empty() && !link.MakeLink(options->linkPath, error)) {
        std::fprintf(stderr, "rxsim: %s\n", error.c_str());
        return 1;
    }

    // The device path comes first and alone so that a starter can read one
    // line and connect before anything else is logged.
    rxsim::WriteLine(link.DevicePath());

    rxsim::Simulator simulator(*options, link.MasterFd(),
                               rxsim::SignalModel(std::move(stations), options->noiseFloor, options->seed));
    return simulator.Run(signalRead);
}
