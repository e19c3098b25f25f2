/*
 * Builds the outgoing clipboard texts and sorts incoming ones into requests. An incoming text is
 * matched by its tag first, and the number behind a tune tag is then parsed strictly and checked
 * against the limits in the rules. The only state is the last synced frequency, which the caller
 * holds.
 */
#include "memories/database_messages.h"

#include "core/text_format.h"
#include "core/units.h"

#include <QRegularExpression>
#include <cmath>

namespace {
constexpr int kBodyWidth = 7;
// Must equal the length of the tags in the header, since it is where the body is cut off.
constexpr int kTagLength = 6;

// Digits with at most one decimal point and at least one digit; nothing else.
std::optional<double> PlainKHz(const QString& body) {
    static const QRegularExpression plain(QStringLiteral(R"(^\s*([0-9]+\.?[0-9]*|\.[0-9]+)\s*$)"));
    if (!plain.match(body).hasMatch()) return std::nullopt;
    bool ok = false;
    const double kHz = body.trimmed().toDouble(&ok);
    // A long enough run of digits passes the pattern yet overflows a double.
    if (!ok || !std::isfinite(kHz)) return std::nullopt;
    return kHz;
}
}  // namespace

QString FrequencyMessage(double freqMHz) {
    return QLatin1String(kTagToDatabaseFrequency) +
           PadLeft(FormatNumber(freqMHz * kKHzPerMHz, QStringLiteral("##000.0")), kBodyWidth);
}

QString StateAnswer(const QString& vfoString) { return QLatin1String(kTagStateAnswer) + vfoString; }

ClipboardRequest ReadClipboardMessage(const QString& text, const ClipboardRules& rules) {
    ClipboardRequest r;
    if (text.startsWith(QLatin1String(kTagStateQuery))) {
        r.kind = ClipboardRequest::Kind::StateQuery;
        return r;
    }
    if (!text.startsWith(QLatin1String(kTagTuneRequest))) return r;
    const auto kHz = PlainKHz(text.mid(kTagLength));
    const double mhz = kHz ? *kHz / kKHzPerMHz : 0;
    // Both limits are themselves accepted. A body of "9580" gives 9.58 MHz and passes with the
    // default limits.
    if (!kHz || mhz < rules.MinFreqMHz || mhz > rules.MaxFreqMHz) {
        r.kind = ClipboardRequest::Kind::Refused;
        return r;
    }
    r.kind = ClipboardRequest::Kind::Tune;
    r.FreqMHz = mhz;
    r.SelectAM = rules.LorvexForcesAM && rules.CurModeName != QLatin1String("AM");
    return r;
}

std::optional<QString> SyncToDatabase(DatabaseSync& sync, double freqMHz, bool syncOn) {
    // An empty LastSyncedFreq equals no frequency, so the first call with the sync on sends. While
    // it is off nothing is recorded.
    if (!syncOn || sync.LastSyncedFreq == freqMHz) return std::nullopt;
    sync.LastSyncedFreq = freqMHz;
    return FrequencyMessage(freqMHz);
}
