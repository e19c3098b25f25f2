/*
 * Splits typed text into number and unit with one pattern, then lets TypedFrequencyMHz convert it;
 * when that gives nothing, the answer is the out-of-range text instead.
 */
#include "web/web_entry.h"

#include "controls/tuning_keyboard.h"

#include <QRegularExpression>

WebEntry ReadWebEntry(const QString& text, const SettingsFields& cfg) {
    // A phone's keyboard may offer a comma for the point.
    static const QRegularExpression kForm(QStringLiteral(R"(^\s*(\d+(?:[.,]\d*)?|[.,]\d+)\s*(k|khz|m|mhz)?\s*$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = kForm.match(text);
    if (!match.hasMatch()) return {std::nullopt, QStringLiteral("Type a frequency: 9580, 9580k or 9.58M")};
    const QString number = match.captured(1).replace(u',', u'.');
    SettingsFields in = cfg;
    // An entry without a unit counts as kHz whatever cfg says: "9580" and "9580k" set KHZ, "9.58M"
    // clears it.
    in.KHZ = !match.captured(2).startsWith(u'm', Qt::CaseInsensitive);
    if (const auto mhz = TypedFrequencyMHz(number, in)) return {mhz, {}};
    return {std::nullopt, OutOfRangeText(number, in.KHZ, cfg)};
}
