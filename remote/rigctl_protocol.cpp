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

struct Command {
    char shortName;     // 0: long form only
    const char* name;   // long form without the backslash, also the extended header
    int argCount;
    bool isRead;        // a read answers values; a set answers "RPRT n" in the normal form
    Handler run;
};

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

bool IsModeName(QByteArrayView m) { return m == "AM" || m == "USB" || m == "LSB" || m == "CW"; }

Outcome GetLevel(RigControl& rig, const Args& a) {
    const QByteArrayView name = a[0];
    const auto level = [](QByteArray value) { return Values({{"Level Value", std::move(value)}}); };
    if (name == "STRENGTH") {
        if (!rig.ReceiverAnswers()) return Code(kRejected);
        return level(Int(StrengthDb(rig.AveragedReading(), rig.MeterFullScale())));
    }
    if (name == "RAWSTR") return level(Int(rig.RawReading()));
    if (name == "AF") return level(Decimal(rig.AfLevel()));
    if (name == "SQL") return level(Decimal(rig.SquelchLevel()));
    return Code(kInvalidParameter);
}

Outcome SetLevel(RigControl& rig, const Args& a) {
    const auto v = ParseNumber(a[1]);
    if (!v || *v < 0 || *v > 1) return Code(kInvalidParameter);
    bool done = false;
    if (a[0] == "AF") done = rig.SetAfLevel(*v);
    else if (a[0] == "SQL") done = rig.SetSquelchLevel(*v);
    else return Code(kInvalidParameter);
    return Code(done ? kOk : kInvalidParameter);
}

Outcome SetFreq(RigControl& rig, const Args& a) {
    const auto hz = ParseNumber(a[0]);
    return Code(hz && rig.SetFrequencyHz(*hz) ? kOk : kInvalidParameter);
}

Outcome SetMode(RigControl& rig, const Args& a) {
    const auto width = ParseWhole(a[1]);
    if (!IsModeName(a[0]) || !width || *width < RigControl::kKeepPassband || *width > 1000000)
        return Code(kInvalidParameter);
    return Code(rig.SetMode(QString::fromLatin1(a[0]), static_cast<int>(*width)) ? kOk : kInvalidParameter);
}

Outcome SetVfo(RigControl& rig, const Args& a) {
    int vfo;
    if (a[0] == "VFOA") vfo = 0;
    else if (a[0] == "VFOB") vfo = 1;
    else if (a[0] == "currVFO") vfo = rig.Vfo();
    else return Code(kInvalidParameter);
    // Choosing the VFO already in use is a no-op; a client that repeats it costs no line time.
    if (vfo == rig.Vfo()) return Code(kOk);
    return Code(rig.SetVfo(vfo) ? kOk : kInvalidParameter);
}

Outcome SetPtt(RigControl&, const Args& a) {
    const auto ptt = ParseWhole(a[0]);
    if (!ptt || *ptt < 0 || *ptt > 3) return Code(kInvalidParameter);
    return Code(*ptt == 0 ? kOk : kNotAvailable);  // a receiver has no transmitter to key
}

Outcome SetStep(RigControl& rig, const Args& a) {
    const auto hz = ParseWhole(a[0]);
    if (!hz || *hz <= 0 || *hz > 1000000) return Code(kInvalidParameter);
    return Code(rig.SetTuningStepHz(static_cast<int>(*hz)) ? kOk : kInvalidParameter);
}

Outcome DumpStateLines(RigControl& rig, const Args&) {
    Outcome out;
    const QList<QByteArray> lines = DumpState(rig).split('\n');
    for (int i = 0; i + 1 < lines.size(); ++i) out.fields.append({{}, lines[i]});  // the last is empty
    return out;
}

const QList<Command>& Commands() {
    static const QList<Command> table = {
        {'f', "get_freq", 0, true,
         [](RigControl& r, const Args&) { return Values({{"Frequency", Int(std::llround(r.FrequencyHz()))}}); }},
        {'F', "set_freq", 1, false, SetFreq},
        {'m', "get_mode", 0, true,
         [](RigControl& r, const Args&) {
             return Values({{"Mode", r.ModeName().toLatin1()}, {"Passband", Int(r.PassbandHz())}});
         }},
        {'M', "set_mode", 2, false, SetMode},
        {'v', "get_vfo", 0, true, [](RigControl& r, const Args&) { return Values({{"VFO", VfoName(r.Vfo())}}); }},
        {'V', "set_vfo", 1, false, SetVfo},
        {'l', "get_level", 1, true, GetLevel},
        {'L', "set_level", 2, false, SetLevel},
        {'t', "get_ptt", 0, true, [](RigControl&, const Args&) { return Values({{"PTT", "0"}}); }},
        {'T', "set_ptt", 1, false, SetPtt},
        {'s', "get_split_vfo", 0, true,
         [](RigControl&, const Args&) { return Values({{"Split", "0"}, {"TX VFO", "VFOA"}}); }},
        {'n', "get_ts", 0, true,
         [](RigControl& r, const Args&) { return Values({{"Tuning Step", Int(r.TuningStepHz())}}); }},
        {'N', "set_ts", 1, false, SetStep},
        {0, "chk_vfo", 0, true, [](RigControl&, const Args&) { return Values({{"ChkVFO", "0"}}); }},
        {0, "dump_state", 0, true, DumpStateLines},
        {0, "get_powerstat", 0, true,
         [](RigControl& r, const Args&) { return Values({{"Power Status", r.ReceiverAnswers() ? "1" : "0"}}); }},
    };
    return table;
}

const Command* Find(QByteArrayView word) {
    for (const Command& c : Commands()) {
        if (word.size() == 1 ? word[0] == c.shortName : word.startsWith('\\') && word.sliced(1) == c.name)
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

// Printable text, blanks and a carriage return; anything else is not a client of this protocol.
bool IsJunk(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && c != '\t' && c != '\r' && c != '\n') || u >= 0x7f;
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
    lines << "0" << "0" << Int(kMaxIfShiftHz) << "0" << "0" << "0";  // RIT, XIT, IF shift, announces, preamp, att
    lines << "0x0" << "0x0";                                        // functions
    lines << Hex(kLevelStrength | kLevelRawStr | kLevelSql | kLevelAf) << Hex(kLevelSql | kLevelAf);
    lines << "0x0" << "0x0";  // parameters
    return lines.join('\n') + '\n';
}

RigctlReply AnswerRigctlLine(RigControl& rig, QByteArrayView line) {
    if (line.size() > kMaxLineBytes) return ProtocolError();
    for (const char c : line)
        if (IsJunk(c) || c == '\n') return ProtocolError();

    QByteArrayView text = line;
    char separator = 0;  // 0: the normal form
    if (!text.isEmpty() && QByteArrayView("+;|,").contains(text[0])) {
        separator = text[0] == '+' ? '\n' : text[0];
        text = text.sliced(1);
    }
    Args words = Words(text);
    if (words.isEmpty()) return {};
    if (words[0] == "q" || words[0] == "Q") return RigctlReply{{}, true};

    const Command* command = Find(words[0]);
    if (!command) return RigctlReply{Report(kNotImplemented) + '\n', false};
    words.removeFirst();
    const Outcome out =
        words.size() == command->argCount ? command->run(rig, words) : Code(kInvalidParameter);

    QByteArray reply;
    if (separator) {
        reply = QByteArray(command->name) + ':';
        for (const QByteArrayView w : words) reply += ' ' + w.toByteArray();
        reply += separator;
        if (out.code == kOk) {
            for (const Field& f : out.fields)
                reply += (f.name.isEmpty() ? f.value : f.name + ": " + f.value) + separator;
        }
        reply += Report(out.code) + '\n';
    } else if (command->isRead && out.code == kOk) {
        for (const Field& f : out.fields) reply += f.value + '\n';
    } else {
        reply = Report(out.code) + '\n';
    }
    return RigctlReply{reply, false};
}

RigctlReply RigctlSession::Feed(QByteArrayView bytes) {
    RigctlReply all;
    if (closed_) return all;
    while (!bytes.isEmpty()) {
        const qsizetype end = bytes.indexOf('\n');
        const QByteArrayView piece = end < 0 ? bytes : bytes.first(end);
        bytes = end < 0 ? QByteArrayView() : bytes.sliced(end + 1);
        // Junk and overlong lines are refused as they arrive, not when a newline finally comes.
        if (pending_.size() + piece.size() > kMaxLineBytes ||
            std::any_of(piece.begin(), piece.end(), IsJunk)) {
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
