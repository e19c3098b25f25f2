// The simulator's end of the serial line: the master side of a pseudo-terminal.
#pragma once

#include <string>

namespace rxsim {

class PtyLink {
public:
    PtyLink() = default;
    PtyLink(const PtyLink&) = delete;
    PtyLink& operator=(const PtyLink&) = delete;
    ~PtyLink();

    // Opens the pseudo-terminal in raw mode with a non-blocking master.
    // Returns false with `error` set on failure.
    bool Open(std::string& error);
    // Makes `path` a symlink to the device; an existing symlink there is
    // replaced, anything else is left alone and reported.
    bool MakeLink(const std::string& path, std::string& error);

    int MasterFd() const { return master_; }
    const std::string& DevicePath() const { return devicePath_; }

private:
    void RemoveLink();

    int master_ = -1;
    // Held open for the whole run: with no slave open, reads on the master
    // fail with EIO at once, which would spin the loop while nobody is
    // connected, and the line settings would be lost between connections.
    int slave_ = -1;
    std::string devicePath_;
    std::string linkPath_;
};

}  // namespace rxsim
