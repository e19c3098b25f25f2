#include "remote/rigctl_protocol.h"

#include "core/tables.h"

#include <QList>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace {

using namespace Rigctl;

constexpr double kSUnitDb = 6;
constexpr double kNeedleFullScale = 10;
constexpr double kS9Needle = 9;

struct Field {
    QByteArray name;  // empty: the value stands alone (the capability block's lines)
    QByteArray value;
};

// What a command produced: its values when it is a read that succeeded, and its code.
struct Outcome {
    int code = kOk;
    QList<Field> fields;
};

using Args = QList<QByteArrayView>;
using Handler = std::function<Outcome(RigControl&, const Args&)>;

// How the normal form answers: a read with its values alone (a client reads exactly as many
// lines as it expects, so the identity is one too), a set with "RPRT n", the capability listing
// with its lines and "RPRT 0" after them.
enum class Kind { Read, Set, Text };

struct Command {
    char shortName;    // 0: long form only
    const char* name;  // long form without the backslash, also the extended header
    int argCount;      // the words it takes from the line
    int requiredArgs;  // of which the first ones must be there; the rest are taken only when given
    Kind kind;
    Handler run;
};

// The one-byte short form some clients send for carrier detect.
constexpr char kGetDcdByte = static_cast<char>(0x8B);

Outcome Code(int code) { return Outcome{code, {}}; }

Outcome Values(QList<Field> fields) { return Outcome{kOk, std::move(fields)}; }

QByteArray Int(long long v) { return QByteArray::number(v); }

QByteArray Decimal(double v) { return QByteArray::number(v, 'f', 6); }

QByteArray Hex(unsigned v) { return "0x" + QByteArray::number(v, 16); }

std::optional<double> ParseNumber(QByteArrayView text) {
    bool ok = false;
    const double v = text.toByteArray().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A whole number, also when a client writes it with decimals ("2400.000000").
std::optional<long long> ParseWhole(QByteArrayView text) {
    const auto v = ParseNumber(text);
    if (!v || *v != std::floor(*v) || std::fabs(*v) > 1e15) return std::nullopt;
    return static_cast<long long>(*v);
}

QByteArray VfoName(int vfo) { return vfo == 1 ? "VFOB" : "VFOA"; }

// A client's mode name as the receiver's demodulator: the data modes are sideband reception to
// a receiver, reverse CW is CW, and synchronous AM is AM. Empty for a mode it cannot receive.
QString ReceiverMode(QByteArrayView m) {
    static const std::pair<const char*, const char*> names[] = {
        {"AM", "AM"},      {"USB", "USB"}, {"LSB", "LSB"}, {"CW", "CW"},  {"PKTUSB", "USB"},
        {"PKTLSB", "LSB"}, {"CWR", "CW"},  {"AMS", "AM"},  {"SAM", "AM"},
    };
    for (const auto& [client, receiver] : names)
        if (m == client) return QString::fromLatin1(receiver);
    return {};
}

std::optional<int> ParseVfo(const RigControl& rig, QByteArrayView name) {
    if (name == "VFOA") return 0;
    if (name == "VFOB") return 1;
    if (name == "currVFO") return rig.Vfo();
    return std::nullopt;
}

// Why a reading cannot be given, if it cannot: a receiver that does not answer has no reading,
// and a client is told so rather than given the meter at rest or the last reading of a receiver
// that has gone; with the meter off nothing is read at all.
std::optional<int> ReadingRefused(const RigControl& rig) {
    if (rig.ReceiverPresence() != Presence::Answering) return kRejected;
    if (!rig.MeterOn()) return kNotAvailable;
    return std::nullopt;
}

// A change that must reach the receiver is refused while its device is closed: nothing changes
// that the receiver could not be told, and the client hears that it did not happen.
bool Unreachable(const RigControl& rig) { return rig.ReceiverPresence() == Presence::Absent; }

Outcome GetLevel(RigControl& rig, const Args& a) {
    // A bare "l" is a scanner asking for the signal.
    const QByteArrayView name = a.isEmpty() ? QByteArrayView("STRENGTH") : a[0];
    const auto level = [](QByteArray value) { return Values({{"Level Value", std::move(value)}}); };
    if (name == "STRENGTH" || name == "RAWSTR") {
        if (const auto refused = ReadingRefused(rig)) return Code(*refused);
        if (name == "RAWSTR") return level(Int(rig.RawReading()));
        return level(Int(StrengthDb(rig.AveragedReading(), rig.MeterFullScale())));
    }
    if (name == "AF") return level(Decimal(rig.AfLevel()));
    if (name == "SQL") return level(Decimal(rig.SquelchLevel()));
    return Code(kInvalidParameter);
}

Outcome SetLevel(RigControl& rig, const Args& a) {
    const auto v = ParseNumber(a[1]);
    if (!v || *v < 0 || *v > 1) return Code(kInvalidParameter);
    // The squelch is the program's own; the volume must reach the receiver.
    if (a[0] == "SQL") return Code(rig.SetSquelchLevel(*v) ? kOk : kInvalidParameter);
    if (a[0] != "AF") return Code(kInvalidParameter);
    if (Unreachable(rig)) return Code(kRejected);
    return Code(rig.SetAfLevel(*v) ? kOk : kInvalidParameter);
}

Outcome SetFreq(RigControl& rig, const Args& a) {
    const auto hz = ParseNumber(a[0]);
    if (!hz) return Code(kInvalidParameter);
    if (Unreachable(rig)) return Code(kRejected);
    if (rig.SetFrequencyHz(*hz)) return Code(kOk);
    // Inside the range the receiver refused it (its tuning cannot reach it at its settings).
    const bool inRange = *hz >= rig.MinFrequencyHz() && *hz <= rig.MaxFrequencyHz();
    return Code(inRange ? kRejected : kInvalidParameter);
}

Outcome SetMode(RigControl& rig, const Args& a) {
    const QString mode = ReceiverMode(a[0]);
    // Without a passband the filter stays as it is.
    const auto width = a.size() > 1 ? ParseWhole(a[1]) : std::optional<long long>(RigControl::kKeepPassband);
    if (mode.isEmpty() || !width || *width < RigControl::kKeepPassband || *width > 1000000)
        return Code(kInvalidParameter);
    if (Unreachable(rig)) return Code(kRejected);
    return Code(rig.SetMode(mode, static_cast<int>(*width)) ? kOk : kInvalidParameter);
}

Outcome SetVfo(RigControl& rig, const Args& a) {
    const auto vfo = ParseVfo(rig, a[0]);
    if (!vfo) return Code(kInvalidParameter);
    // Choosing the VFO already in use is a no-op; a client that repeats it costs no line time.
    if (*vfo == rig.Vfo()) return Code(kOk);
    if (Unreachable(rig)) return Code(kRejected);
    return Code(rig.SetVfo(*vfo) ? kOk : kInvalidParameter);
}

Outcome GetVfoInfo(RigControl& rig, const Args& a) {
    const auto vfo = a.isEmpty() ? std::optional<int>(rig.Vfo()) : ParseVfo(rig, a[0]);
    if (!vfo) return Code(kInvalidParameter);
    const auto state = rig.StateOfVfo(*vfo);
    if (!state) return Code(kNotAvailable);
    return Values({{"Freq", Int(std::llround(state->frequencyHz))},
                   {"Mode", state->mode.toLatin1()},
                   {"Width", Int(state->passbandHz)},
                   {"Split", "0"},
                   {"SatMode", "0"}});
}

// Split off is all a receiver has; the VFO named for transmitting must still be one.
Outcome SetSplit(RigControl& rig, const Args& a) {
    const auto split = ParseWhole(a[0]);
    if (!split || (*split != 0 && *split != 1) || !ParseVfo(rig, a[1])) return Code(kInvalidParameter);
    return Code(*split == 0 ? kOk : kNotAvailable);
}

// A receiver that answers is on already; one that does not cannot be switched on from here, and
// switching it off is not ours.
Outcome SetPowerStat(RigControl& rig, const Args& a) {
    const auto status = ParseWhole(a[0]);
    if (!status || *status < 0 || *status > 2) return Code(kInvalidParameter);
    if (*status != 1) return Code(kNotAvailable);
    return Code(rig.ReceiverPresence() == Presence::Answering ? kOk : kRejected);
}

Outcome SetPtt(RigControl&, const Args& a) {
    const auto ptt = ParseWhole(a[0]);
    if (!ptt || *ptt < 0 || *ptt > 3) return Code(kInvalidParameter);
    return Code(*ptt == 0 ? kOk : kNotAvailable);  // a receiver has no transmitter to key
}

Outcome SetStep(RigControl& rig, const Args& a) {
    const auto hz = ParseWhole(a[0]);
    if (!hz || *hz <= 0 || *hz > 1000000) return Code(kInvalidParameter);
    if (Unreachable(rig)) return Code(kRejected);
    return Code(rig.SetTuningStepHz(static_cast<int>(*hz)) ? kOk : kInvalidParameter);
}

Outcome Lines(const QByteArray& text) {
    Outcome out;
    const QList<QByteArray> lines = text.split('\n');
    for (int i = 0; i + 1 < lines.size(); ++i) out.fields.append({{}, lines[i]});  // the last is empty
    return out;
}

Outcome DumpStateLines(RigControl& rig, const Args&) { return Lines(DumpState(rig)); }

// A logger reads what it may ask for from these "Can ...:" lines; they say what the table below
// answers. The layout (a tab after the colon) is the one clients are written against.
Outcome DumpCapsLines(RigControl& rig, const Args&) {
    const auto line = [](const char* name, const QByteArray& value) { return QByteArray(name) + ":\t" + value + '\n'; };
    const auto can = [&](const char* what, bool yes) { return line(what, yes ? "Y" : "N"); };
    QByteArray text = line("Caps dump for model", "2") + line("Model name", "RX-320") + line("Mfg name", "Corlan") +
                      line("Rig type", "Receiver") + line("PTT type", "None") + line("DCD type", "Rig capable") +
                      line("Port type", "Network link") +
                      line("Receive range", Int(std::llround(rig.MinFrequencyHz())) + " - " +
                                                Int(std::llround(rig.MaxFrequencyHz())) + " Hz, AM CW USB LSB");
    text += can("Can set Frequency", true) + can("Can get Frequency", true) + can("Can set Mode", true) +
            can("Can get Mode", true) + can("Can set VFO", true) + can("Can get VFO", true) +
            can("Can set PTT", false) + can("Can get PTT", true) + can("Can get DCD", true) +
            can("Can set Split VFO", false) + can("Can get Split VFO", true) + can("Can set Tuning Step", true) +
            can("Can get Tuning Step", true) + can("Can set Level", true) + can("Can get Level", true) +
            can("Can set Power Stat", false) + can("Can get Power Stat", true) + can("Can send Morse", false) +
            can("Can send Voice", false) + can("Can get Info", true);
    return Lines(text);
}

Outcome GetInfo(RigControl&, const Args&) { return Values({{"Info", "Corlan RX-320 receiver"}}); }

const QList<Command>& Commands() {
    using enum Kind;
    static const QList<Command> table = {
        {'f', "get_freq", 0, 0, Read,
         [](RigControl& r, const Args&) {
             return Values({{"Frequency", Int(std::llround(r.FrequencyHz()))}});
         }},
        {'F', "set_freq", 1, 1, Set, SetFreq},
        {'m', "get_mode", 0, 0, Read,
         [](RigControl& r, const Args&) {
             return Values({{"Mode", r.ModeName().toLatin1()}, {"Passband", Int(r.PassbandHz())}});
         }},
        {'M', "set_mode", 2, 1, Set, SetMode},
        {'v', "get_vfo", 0, 0, Read,
         [](RigControl& r, const Args&) {
             return Values({{"VFO", VfoName(r.Vfo())}});
         }},
        {'V', "set_vfo", 1, 1, Set, SetVfo},
        {'l', "get_level", 1, 0, Read, GetLevel},
        {'L', "set_level", 2, 2, Set, SetLevel},
        {'t', "get_ptt", 0, 0, Read,
         [](RigControl&, const Args&) {
             return Values({{"PTT", "0"}});
         }},
        {'T', "set_ptt", 1, 1, Set, SetPtt},
        {kGetDcdByte, "get_dcd", 0, 0, Read,
         [](RigControl& r, const Args&) {
             if (const auto refused = ReadingRefused(r)) return Code(*refused);
             return Values({{"DCD", r.SquelchOpen() ? "1" : "0"}});
         }},
        {'s', "get_split_vfo", 0, 0, Read,
         [](RigControl&, const Args&) {
             return Values({{"Split", "0"}, {"TX VFO", "VFOA"}});
         }},
        {'S', "set_split_vfo", 2, 2, Set, SetSplit},
        {'n', "get_ts", 0, 0, Read,
         [](RigControl& r, const Args&) {
             return Values({{"Tuning Step", Int(r.TuningStepHz())}});
         }},
        {'N', "set_ts", 1, 1, Set, SetStep},
        {0, "get_vfo_info", 1, 0, Read, GetVfoInfo},
        {0, "chk_vfo", 0, 0, Read,
         [](RigControl&, const Args&) {
             return Values({{"ChkVFO", "0"}});
         }},
        {0, "dump_state", 0, 0, Read, DumpStateLines},
        {0, "dump_caps", 0, 0, Text, DumpCapsLines},
        {'_', "get_info", 0, 0, Read, GetInfo},
        {0, "get_powerstat", 0, 0, Read,
         [](RigControl& r, const Args&) {
             return Values({{"Power Status", r.ReceiverPresence() == Presence::Answering ? "1" : "0"}});
         }},
        {0, "set_powerstat", 1, 1, Set, SetPowerStat},
    };
    return table;
}

const Command* Find(QByteArrayView word) {
    for (const Command& c : Commands()) {
        if (word.size() == 1 ? c.shortName && word[0] == c.shortName
                             : word.startsWith('\\') && word.sliced(1) == c.name)
            return &c;
    }
    return nullptr;
}

Args Words(QByteArrayView text) {
    Args words;
    qsizetype i = 0;
    const auto blank = [&](qsizetype k) { return text[k] == ' ' || text[k] == '\t' || text[k] == '\r'; };
    while (i < text.size()) {
        while (i < text.size() && blank(i)) ++i;
        const qsizetype start = i;
        while (i < text.size() && !blank(i)) ++i;
        if (i > start) words.append(text.sliced(start, i - start));
    }
    return words;
}

QByteArray Report(int code) { return "RPRT " + Int(code); }

// The extended form's prefix: "+" puts each field on a line of its own, the others join them.
char SeparatorOf(QByteArrayView word) {
    if (word.isEmpty() || !QByteArrayView("+;|,").contains(word[0])) return 0;
    return word[0] == '+' ? '\n' : word[0];
}

// A word that starts a command rather than giving an optional argument to the one before.
bool IsCommandWord(QByteArrayView word) {
    if (SeparatorOf(word)) return true;
    return word.startsWith('\\') || word == "q" || word == "Q" || Find(word);
}

QByteArray Answer(const Command& command, const Args& args, const Outcome& out, char separator) {
    QByteArray reply;
    if (separator) {
        reply = QByteArray(command.name) + ':';
        for (const QByteArrayView w : args) reply += ' ' + w.toByteArray();
        reply += separator;
        if (out.code == kOk) {
            for (const Field& f : out.fields)
                reply += (f.name.isEmpty() ? f.value : f.name + ": " + f.value) + separator;
        }
        reply += Report(out.code) + '\n';
    } else if (command.kind != Kind::Set && out.code == kOk) {
        for (const Field& f : out.fields) reply += f.value + '\n';
        if (command.kind == Kind::Text) reply += Report(kOk) + '\n';
    } else {
        reply = Report(out.code) + '\n';
    }
    return reply;
}

// Printable text, blanks, a carriage return and the carrier-detect byte; anything else is not a
// client of this protocol.
bool IsJunk(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && c != '\t' && c != '\r' && c != '\n') || (u >= 0x7f && c != kGetDcdByte);
}

RigctlReply ProtocolError() { return RigctlReply{Report(kProtocolError) + '\n', true}; }

}  // namespace

int StrengthDb(double averaged, double fullScale) {
    if (!(fullScale > 0) || !(averaged > 0)) return static_cast<int>(-kS9Needle * kSUnitDb);
    const double needle = kNeedleFullScale * std::min(averaged, fullScale) / fullScale;
    return static_cast<int>(std::lround((needle - kS9Needle) * kSUnitDb));
}

QByteArray DumpState(const RigControl& rig) {
    QList<QByteArray> lines = {"0", "2", "1"};
    const QByteArray all = Hex(kAllModes);
    lines << Decimal(rig.MinFrequencyHz()) + ' ' + Decimal(rig.MaxFrequencyHz()) + ' ' + all + " -1 -1 " +
                 Hex(kVfoA | kVfoB) + ' ' + Hex(0x1);
    lines << "0 0 0 0 0 0 0";  // end of the receive ranges
    lines << "0 0 0 0 0 0 0";  // no transmit ranges
    for (const int step : Tables::StepValues) lines << all + ' ' + Int(step);
    lines << "0 0";
    // A client takes a mode's first filter line as its normal width, so those lead.
    const std::pair<unsigned, const char*> modes[] = {
        {kModeAm, "AM"}, {kModeUsb, "USB"}, {kModeLsb, "LSB"}, {kModeCw, "CW"}};
    for (const auto& [bit, name] : modes) lines << Hex(bit) + ' ' + Int(rig.NormalPassbandHz(QLatin1String(name)));
    QList<int> widths(Tables::FilterWidths.begin(), Tables::FilterWidths.end());
    std::sort(widths.begin(), widths.end(), std::greater<>());
    for (const int w : widths) lines << all + ' ' + Int(w);
    lines << "0 0";
    lines << "0"
          << "0" << Int(kMaxIfShiftHz) << "0"
          << "0"
          << "0";  // RIT, XIT, IF shift, announces, preamp, att
    lines << "0x0"
          << "0x0";  // functions
    lines << Hex(kLevelStrength | kLevelRawStr | kLevelSql | kLevelAf) << Hex(kLevelSql | kLevelAf);
    lines << "0x0"
          << "0x0";  // parameters
    return lines.join('\n') + '\n';
}

RigctlReply AnswerRigctlLine(RigControl& rig, QByteArrayView line) {
    if (line.size() > kMaxLineBytes) return ProtocolError();
    for (const char c : line)
        if (IsJunk(c) || c == '\n') return ProtocolError();

    // Several commands may share a line (a logger's "+f +m +v"): each is answered in turn, and
    // takes the words after it that are its arguments.
    const Args words = Words(line);
    RigctlReply reply;
    qsizetype next = 0;
    char separator = 0;  // a prefix standing alone is the next command's
    while (next < words.size()) {
        QByteArrayView word = words[next++];
        if (const char own = SeparatorOf(word)) {
            separator = own;
            word = word.sliced(1);
        }
        if (word.isEmpty()) continue;
        if (word == "q" || word == "Q") {
            reply.disconnect = true;
            break;
        }
        const Command* command = Find(word);
        // What follows an unknown command may be its arguments: the rest of the line goes with it.
        if (!command) {
            reply.text += Report(kNotImplemented) + '\n';
            break;
        }
        Args args;
        while (args.size() < command->argCount && next < words.size() &&
               (args.size() < command->requiredArgs || !IsCommandWord(words[next])))
            args.append(words[next++]);
        // A word after a complete command that starts no other one: the command is not what the
        // client meant, so it is not done, one refusal answers it and the rest of the line goes.
        const bool extra = next < words.size() && !IsCommandWord(words[next]);
        const Outcome out =
            args.size() >= command->requiredArgs && !extra ? command->run(rig, args) : Code(kInvalidParameter);
        reply.text += Answer(*command, args, out, separator);
        if (extra) break;
        separator = 0;
    }
    return reply;
}

RigctlReply RigctlSession::Feed(QByteArrayView bytes) {
    RigctlReply all;
    if (closed_) return all;
    while (!bytes.isEmpty()) {
        const qsizetype end = bytes.indexOf('\n');
        const QByteArrayView piece = end < 0 ? bytes : bytes.first(end);
        bytes = end < 0 ? QByteArrayView() : bytes.sliced(end + 1);
        // Junk and overlong lines are refused as they arrive, not when a newline finally comes.
        if (pending_.size() + piece.size() > kMaxLineBytes || std::any_of(piece.begin(), piece.end(), IsJunk)) {
            pending_.clear();
            closed_ = true;
            all.text += ProtocolError().text;
            all.disconnect = true;
            return all;
        }
        pending_ += piece;
        if (end < 0) break;
        const RigctlReply one = AnswerRigctlLine(rig_, pending_);
        pending_.clear();
        all.text += one.text;
        if (one.disconnect) {
            closed_ = true;
            all.disconnect = true;
            return all;
        }
    }
    return all;
}
