/*
 * Reads the simulator's command line into an Options value and holds the help text. The arguments
 * are walked once from left to right; a value may be the next argument or follow an equals sign,
 * and both forms go through the same helper. The first fault ends the walk with a message and exit
 * code 2, and a help request ends it with 0, so options come back only when every argument was
 * accepted. A value given twice is replaced by the later one, except that station files add up.
 */
#include "options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace rxsim {

namespace {

// The defaults quoted here live in options.h and the limits in ParseOptions, so a change there
// needs one here too. The N line is a consistent example: (21999 - 18000) * 2500 + 1250 = 9998750,
// where 1250 is the remainder that encodes to 6825.
constexpr const char* kUsage =
    "Usage: rxsim [options]\n"
    "\n"
    "Simulates an RX-320 receiver on a pseudo-terminal. The first line on standard\n"
    "output is the device path to open; every command received is then logged as\n"
    "one line. Runs until SIGINT, SIGTERM or SIGHUP; the other end may close and\n"
    "reopen the device any number of times. SIGUSR1 sends the power-up banner.\n"
    "\n"
    "Options:\n"
    "  --link PATH         also make a symlink PATH to the device (a stale symlink\n"
    "                      there is replaced; removed at exit)\n"
    "  --version VER       version reply characters: three (\"106\") or four, the\n"
    "                      first being the character after \"VER\" (\" 106\", \"-106\");\n"
    "                      default \"106\", giving the reply \"VER 106\" + CR\n"
    "  --version-sep C     the character between \"VER\" and the version (default blank)\n"
    "  --stations FILE     load the stations from FILE instead of the built-in ones\n"
    "                      (may be given more than once): one station a line,\n"
    "                      \"frequency_kHz strength [name]\", '#' starts a comment\n"
    "  --noise N           noise floor of the signal reading (default 300)\n"
    "  --seed N            seed of the noise flicker (default 1; same seed, same readings)\n"
    "  --baud N            pace the line at N baud, 10 bits a byte, both ways\n"
    "                      (default: no pacing)\n"
    "  --delay MS          the receiver's own time before each version or signal reply\n"
    "  --no-banner         do not send \"DSP START\" at start (SIGUSR1 still does)\n"
    "  --timestamps        prefix each log line with t=<ms since the Unix epoch>\n"
    "  --quiet-x           leave signal-strength queries out of the log\n"
    "  --help              show this text\n"
    "\n"
    "Log lines (A is the tuning frequency in whole Hz):\n"
    "  N A=9998750 coarse=21999 fine=6825 bfo=0     (\" inexact\" appended when the\n"
    "                                                fine word matches no remainder)\n"
    "  M mode=AM | W filter=4 width=4800 | G agc=2 name=Med\n"
    "  V b1=0 b2=31 level=32 | V b1=127 b2=63 off   (speaker; A for the line output)\n"
    "  ? version | X value=1234 | BAD <hex bytes> | DSP START\n";

// Accepts the text only if all of it is one decimal number from low to high, both included: "5x"
// leaves end on the x and is refused, while strtol lets leading blanks and a plus sign through.
// Null, which takeValue gives when no argument is left, and empty text are refused first. The
// value may be overwritten even when the result is false.
bool ParseInt(const char* text, long low, long high, long& value) {
    if (text == nullptr || *text == '\0') return false;
    char* end = nullptr;
    // strtol reports overflow through errno and does not clear it on success, so an older error
    // would otherwise make a good number fail.
    errno = 0;
    value = std::strtol(text, &end, 10);
    return errno == 0 && *end == '\0' && value >= low && value <= high;
}

}  // namespace

std::optional<Options> ParseOptions(int argc, char** argv, int& exitCode) {
    Options options;
    // Returns the empty result itself, so that each error branch can report, set the exit code and
    // leave in one statement.
    auto fail = [&](const std::string& message) -> std::optional<Options> {
        std::fprintf(stderr, "rxsim: %s (try --help)\n", message.c_str());
        exitCode = 2;
        return std::nullopt;
    };

    for (int i = 1; i < argc; ++i) {
        std::string_view name = argv[i];
        const char* value = nullptr;
        // Owns the zero-terminated copy that value points to. It is declared outside the if so
        // that it lives until the option has been handled.
        std::string inlineValue;
        // Splits at the first equals sign, so --link=a=b gives the path a=b. With --link= the
        // value is empty but not null, so the next argument is not taken in its place.
        if (const auto equals = name.find('='); name.starts_with("--") && equals != std::string_view::npos) {
            inlineValue = std::string(name.substr(equals + 1));
            name = name.substr(0, equals);
            value = inlineValue.c_str();
        }
        // Call it at most once per option: without an inline value each call moves i on by one
        // argument. That argument is taken whatever it looks like, so "--link --quiet-x" makes
        // --quiet-x the path.
        auto takeValue = [&]() -> const char* {
            if (value != nullptr) return value;
            if (i + 1 < argc) return argv[++i];
            return nullptr;
        };
        auto takeInt = [&](long low, long high, long& out) {
            const char* text = takeValue();
            return ParseInt(text, low, high, out);
        };

        // The branches for flags do not look at value, so without this check --no-banner=0 would
        // count as --no-banner.
        const bool isFlag =
            name == "--help" || name == "-h" || name == "--no-banner" || name == "--timestamps" || name == "--quiet-x";
        if (isFlag && value != nullptr) return fail(std::string(name) + " takes no value");

        long number = 0;
        if (name == "--help" || name == "-h") {
            std::fputs(kUsage, stdout);
            exitCode = 0;
            return std::nullopt;
        } else if (name == "--link") {
            const char* path = takeValue();
            if (path == nullptr || *path == '\0') return fail("--link needs a path");
            options.linkPath = path;
        } else if (name == "--version") {
            const char* text = takeValue();
            // A missing value counts as length 0 and so ends in the failing branch below.
            const std::size_t length = text ? std::strlen(text) : 0;
            if (length == 3) {
                options.versionDigits = text;
            } else if (length == 4) {
                // "-106" gives the separator '-' and the digits "106". This replaces the separator
                // of an earlier --version-sep, while a later one replaces this; the
                // three-character form leaves the separator alone.
                options.versionSeparator = text[0];
                options.versionDigits = text + 1;
            } else {
                return fail("--version needs three characters, or four with the separator first");
            }
        } else if (name == "--version-sep") {
            const char* text = takeValue();
            if (text == nullptr || std::strlen(text) != 1) return fail("--version-sep needs exactly one character");
            options.versionSeparator = text[0];
        } else if (name == "--stations") {
            const char* path = takeValue();
            if (path == nullptr || *path == '\0') return fail("--stations needs a file");
            options.stationFiles.emplace_back(path);
        } else if (name == "--noise") {
            if (!takeInt(0, 65535, number)) return fail("--noise needs a number 0..65535");
            options.noiseFloor = static_cast<int>(number);
        } else if (name == "--seed") {
            // The upper limit is the largest std::uint32_t, so the cast below loses nothing.
            if (!takeInt(0, 4294967295L, number)) return fail("--seed needs a number 0..4294967295");
            options.seed = static_cast<std::uint32_t>(number);
        } else if (name == "--baud") {
            // Starts at 1 because 0 is the default that means no pacing, which is had by leaving
            // the option out.
            if (!takeInt(1, 10'000'000, number)) return fail("--baud needs a positive number");
            options.baud = static_cast<int>(number);
        } else if (name == "--delay") {
            if (!takeInt(0, 600'000, number)) return fail("--delay needs a number of milliseconds 0..600000");
            options.delayMs = static_cast<int>(number);
        } else if (name == "--no-banner") {
            options.startBanner = false;
        } else if (name == "--timestamps") {
            options.timestamps = true;
        } else if (name == "--quiet-x") {
            options.quietStrength = true;
        } else {
            // Shows argv[i] rather than name, which has lost what followed an equals sign. No
            // value has been taken on this path, so i still points at the unknown option.
            return fail("unknown option " + std::string(argv[i]));
        }
    }
    return options;
}

}  // namespace rxsim
