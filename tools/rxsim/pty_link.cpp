#include "pty_link.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace rxsim {

PtyLink::~PtyLink() {
    RemoveLink();
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
}

bool PtyLink::Open(std::string& error) {
    char name[PATH_MAX] = {};
    if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
        error = std::string("openpty: ") + std::strerror(errno);
        return false;
    }
    devicePath_ = name;

    // Every octet must pass untouched: no CR/NL translation, no echo back
    // into the simulator, no line editing. A client normally sets this too;
    // doing it here covers one that does not.
    termios settings{};
    if (::tcgetattr(slave_, &settings) == 0) {
        ::cfmakeraw(&settings);
        settings.c_cc[VMIN] = 1;
        settings.c_cc[VTIME] = 0;
        ::tcsetattr(slave_, TCSANOW, &settings);
    }

    const int flags = ::fcntl(master_, F_GETFL);
    if (flags < 0 || ::fcntl(master_, F_SETFL, flags | O_NONBLOCK) != 0) {
        error = std::string("fcntl: ") + std::strerror(errno);
        return false;
    }
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
    return true;
}

bool PtyLink::MakeLink(const std::string& path, std::string& error) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) {
        if (!S_ISLNK(info.st_mode)) {
            error = path + " exists and is not a symlink; not replacing it";
            return false;
        }
        if (::unlink(path.c_str()) != 0) {
            error = "cannot remove old link " + path + ": " + std::strerror(errno);
            return false;
        }
    }
    if (::symlink(devicePath_.c_str(), path.c_str()) != 0) {
        error = "cannot make link " + path + ": " + std::strerror(errno);
        return false;
    }
    linkPath_ = path;
    return true;
}

void PtyLink::RemoveLink() {
    if (linkPath_.empty()) return;
    // Only our own link: another simulator may have taken the name since.
    char target[PATH_MAX] = {};
    const ssize_t length = ::readlink(linkPath_.c_str(), target, sizeof target - 1);
    if (length >= 0 && devicePath_ == std::string(target, static_cast<std::size_t>(length)))
        ::unlink(linkPath_.c_str());
    linkPath_.clear();
}

}  // namespace rxsim
