/*
 * Turns a setting into its comma-separated VFO string and back. The string carries the filter's
 * width where the setting holds its number, so both directions go through the filter tables.
 * Reading repairs bad fields and fails only when fields are missing.
 */
#include "core/receiver_setting.h"

#include "core/tables.h"
#include "core/text_format.h"

#include <QStringList>

QString VfoStringOf(const ReceiverSetting& s) {
    const QStringList fields = {
        PlainNumber(s.FreqMHz),    s.Mode.trimmed(),          QString::number(FilterWidthOf(s.FilterNumber)),
        QString::number(s.AGC),    QString::number(s.StepHz), QString::number(s.PBShift),
        PlainNumber(s.DataOffset), PlainNumber(s.Squelch)};
    return fields.join(u',');
}

double VfoFrequency(const QString& vfoString) { return LenientNumber(vfoString.section(u',', 0, 0)); }

std::optional<ReceiverSetting> ParseVfoString(const QString& s) {
    const QStringList parts = s.split(u',');
    if (parts.size() < kVfoStringFields) return std::nullopt;
    ReceiverSetting r;
    r.FreqMHz = LenientNumber(parts[0]);
    r.Mode = parts[1];
    // "4800" finds filter 4. Text that is no number or lies outside int16 becomes width 0, which
    // no filter has, so the lookup ends at filter 0.
    const auto width = StrictInteger(parts[2], INT16_MIN, INT16_MAX);
    r.FilterNumber = FilterNumberForWidth(width ? static_cast<int16_t>(*width) : 0);
    r.AGC = RoundToInt16(LenientNumber(parts[3]));
    r.StepHz = RoundToInt32(LenientNumber(parts[4]));
    r.PBShift = RoundToInt16(LenientNumber(parts[5]));
    r.DataOffset = LenientNumber(parts[6]);
    // A tail such as "3,7" is rejoined but reads as 3, because the number ends at the comma.
    r.Squelch = LenientNumber(parts.mid(kVfoStringFields - 1).join(u','));
    return r;
}
