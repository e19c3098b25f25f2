/*
 * Turns one JSON text into a checked WebCommand. ParseWebMessage finds the type's row in kShapes,
 * and that row names the fields which Take then reads one by one into the command, each against
 * fixed limits, the radio's tables or the caller's WebLimits. The first failure ends the parse
 * with an error text and no command, so a half-filled command never gets out. IsControlCommand
 * sorts the kinds on its own and is not consulted during the parse.
 */
#include "web/web_message.h"

#include "core/tables.h"
#include "database/mem_array.h"
#include "memories/button_rules.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {
using Kind = WebCommand::Kind;
constexpr int kMaxEntryNumber = kMaxMemCount;

// A field is a key together with its rule, so two fields may share a key: Count and Entry both
// read "n", Band and AnyBand both read "band", each with its own range.
enum class Field {
    None,
    Hz,
    Count,
    Place,
    Name,
    Width,
    Agc,
    StepHz,
    Level,
    On,
    Band,
    AnyBand,
    Text,
    Entry,
    Button,
    AudioHz
};

// A type has at most two fields, with None for an unused place. The two must write different
// members of WebCommand, or the second would overwrite the first: "digit" can pair Place with
// Count because one fills place and the other value.
struct Shape {
    const char* type;
    Kind kind;
    Field first;
    Field second;
};

// Each type with the fields it must carry: exactly these and "t".
constexpr Shape kShapes[] = {
    {"hello", Kind::Hello, Field::None, Field::None},
    {"ping", Kind::Ping, Field::None, Field::None},
    {"listen", Kind::Listen, Field::On, Field::None},
    {"take", Kind::Take, Field::None, Field::None},
    {"tune", Kind::Tune, Field::Hz, Field::None},
    {"step", Kind::Step, Field::Count, Field::None},
    {"digit", Kind::Digit, Field::Place, Field::Count},
    {"mode", Kind::Mode, Field::Name, Field::None},
    {"filter", Kind::Filter, Field::Width, Field::None},
    {"agc", Kind::Agc, Field::Agc, Field::None},
    {"stepsize", Kind::StepSize, Field::StepHz, Field::None},
    {"volume", Kind::Volume, Field::Level, Field::None},
    {"squelch", Kind::Squelch, Field::Level, Field::None},
    {"band", Kind::Band, Field::Band, Field::None},
    {"entry", Kind::Entry, Field::Text, Field::None},
    {"lists", Kind::Lists, Field::AnyBand, Field::None},
    {"station", Kind::Station, Field::Entry, Field::None},
    {"memory", Kind::Memory, Field::Button, Field::None},
    {"tap", Kind::AudioTap, Field::AudioHz, Field::None},
};

const char* KeyOf(Field f) {
    switch (f) {
    case Field::Hz: return "hz";
    case Field::Count: return "n";
    case Field::Place: return "place";
    case Field::Name: return "mode";
    case Field::Width: return "width";
    case Field::Agc: return "agc";
    case Field::StepHz: return "step";
    case Field::Level: return "level";
    case Field::On: return "on";
    case Field::Band:
    case Field::AnyBand: return "band";
    case Field::Text: return "text";
    case Field::Entry: return "n";
    case Field::Button: return "button";
    case Field::AudioHz: return "audio";
    case Field::None: break;
    }
    return "";
}

// A JSON number that is a whole number within low..high.
std::optional<int> WholeIn(const QJsonValue& v, double low, double high) {
    if (!v.isDouble()) return std::nullopt;
    const double d = v.toDouble();
    // The range is tested before the cast, because converting a double that does not fit an int is
    // undefined; the limits passed in must therefore fit an int themselves. 9580.0 passes, 9580.5
    // fails against its floor of 9580.
    if (!std::isfinite(d) || d != std::floor(d) || d < low || d > high) return std::nullopt;
    return static_cast<int>(d);
}

template <typename Table>
bool InTable(const Table& table, int value) {
    return std::find(table.begin(), table.end(), value) != table.end();
}

// Reads one field into the command; the error text when it is missing or wrong.
QString Take(Field f, const QJsonObject& o, const WebLimits& limits, WebCommand& c) {
    const QString key = QLatin1String(KeyOf(f));
    if (!o.contains(key)) return QStringLiteral("\"%1\" is missing").arg(key);
    const QJsonValue v = o.value(key);
    const QString bad = QStringLiteral("\"%1\" is out of range").arg(key);
    switch (f) {
    // The floor plus 1 is the smallest whole number above the limit: with minHz at 5000 the first
    // accepted value is 5001, and a limit of 5000.5 would give 5001 as well.
    case Field::Hz: {
        // The tuning range is open at its low end: the lowest frequency itself is not tuned.
        const auto hz = WholeIn(v, std::floor(limits.minHz) + 1, limits.maxHz);
        if (!hz) return bad;
        c.value = *hz;
        return {};
    }
    case Field::Count: {
        const auto n = WholeIn(v, -WebLimits::kMaxSteps, WebLimits::kMaxSteps);
        // Zero lies inside the range -50..50, so it needs a test of its own.
        if (!n || *n == 0) return bad;
        c.value = *n;
        return {};
    }
    // The place is an index into DigitPlaceValues, so the last one allowed is the size less one.
    // The cast to double comes before the subtraction, so an empty table would give -1 and refuse
    // everything instead of wrapping round.
    case Field::Place: {
        const auto p = WholeIn(v, 0, static_cast<double>(Tables::DigitPlaceValues.size()) - 1);
        if (!p) return bad;
        c.place = *p;
        return {};
    }
    case Field::Name: {
        const QString name = v.toString();
        // The search starts at 1, so the name at index 0 is refused. The comparison is exact,
        // upper and lower case included.
        for (std::size_t i = 1; i < Tables::ModeNames.size(); ++i)
            if (v.isString() && name == QLatin1String(Tables::ModeNames[i])) {
                c.text = name;
                return {};
            }
        return bad;
    }
    case Field::Width: {
        // These bounds are only coarse; the table decides, and a width between two of its entries
        // is refused. A table entry above 100000 would be refused here too, so the bound must grow
        // with the table.
        const auto w = WholeIn(v, 0, 100000);
        if (!w || !InTable(Tables::FilterWidths, *w)) return bad;
        c.value = *w;
        return {};
    }
    case Field::Agc: {
        const auto a = WholeIn(v, 1, 3);
        if (!a) return bad;
        c.value = *a;
        return {};
    }
    case Field::StepHz: {
        const auto s = WholeIn(v, 1, 1000000);
        if (!s || !InTable(Tables::StepValues, *s)) return bad;
        c.value = *s;
        return {};
    }
    case Field::Level: {
        const double d = v.toDouble(-1);
        // The negated test also refuses a value that compares with nothing, such as NaN. Fractions
        // are welcome here, unlike in the fields read through WholeIn.
        if (!v.isDouble() || !(d >= 0 && d <= 1)) return bad;
        c.level = d;
        return {};
    }
    case Field::On:
        if (!v.isBool()) return bad;
        c.on = v.toBool();
        return {};
    // With bandCount at its default of 0 the range for Band is 1..0, so each band is refused,
    // while AnyBand still takes 0.
    case Field::Band:
    case Field::AnyBand: {
        // 0: every band, where a list asks for one.
        const auto b = WholeIn(v, f == Field::AnyBand ? 0 : 1, limits.bandCount);
        if (!b) return bad;
        c.value = *b;
        return {};
    }
    case Field::Entry:
    case Field::Button: {
        // Whether the entry is still in the list is the list's to say when it is tuned.
        const auto n = WholeIn(v, 1, f == Field::Entry ? kMaxEntryNumber : kButtonsPerBank);
        if (!n) return bad;
        c.value = *n;
        return {};
    }
    // An empty text passes, and the length is counted in UTF-16 units.
    case Field::Text:
        // What it says is read where it is used; here only that it is a short text.
        if (!v.isString() || v.toString().size() > WebLimits::kMaxEntryChars) return bad;
        c.text = v.toString();
        return {};
    case Field::AudioHz: {
        const auto hz = WholeIn(v, 0, WebLimits::kMaxAudioHz);
        if (!hz) return bad;
        c.value = *hz;
        return {};
    }
    case Field::None: break;
    }
    // Reached only for None, which ParseWebMessage skips before it calls.
    return bad;
}
}  // namespace

bool IsControlCommand(WebCommand::Kind kind) {
    switch (kind) {
    case Kind::Hello:
    case Kind::Ping:
    case Kind::Listen:
    case Kind::Take:
    case Kind::Lists: return false;
    // A kind added later counts as a control command until it is listed above, which errs on the
    // strict side.
    default: return true;
    }
}

WebParse ParseWebMessage(const QByteArray& message, const WebLimits& limits) {
    // The size is tested before the parse, so an overlong message costs no parsing; exactly
    // kMaxMessageBytes is still accepted.
    if (message.size() > WebLimits::kMaxMessageBytes) return {std::nullopt, QStringLiteral("message too long")};
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(message, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return {std::nullopt, QStringLiteral("not a JSON object")};
    const QJsonObject o = doc.object();
    // A missing "t", or one that is not a string, reads as empty text, which matches no row and
    // ends as an unknown type.
    const QString type = o.value(QLatin1String("t")).toString();
    const auto shape = std::find_if(std::begin(kShapes), std::end(kShapes),
                                    [&](const Shape& s) { return type == QLatin1String(s.type); });
    if (shape == std::end(kShapes)) return {std::nullopt, QStringLiteral("unknown message type")};
    // The number of keys a valid object has, "t" included: 1 for "ping", 2 for "tune", 3 for
    // "digit".
    const qsizetype wanted = 1 + (shape->first != Field::None) + (shape->second != Field::None);
    WebCommand c;
    c.kind = shape->kind;
    for (const Field f : {shape->first, shape->second}) {
        if (f == Field::None) continue;
        const QString why = Take(f, o, limits, c);
        if (!why.isEmpty()) return {std::nullopt, why};
    }
    // All the fields it needs were found, so any more are unknown ones.
    if (o.size() != wanted) return {std::nullopt, QStringLiteral("unknown field")};
    return {c, {}};
}
