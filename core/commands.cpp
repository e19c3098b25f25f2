/*
 * Builds the receiver's commands as byte arrays and recognises two kinds by length and first byte.
 * For an unsupported argument Mode and Agc return an empty array, while Filter falls back to 0 and
 * Level clamps.
 */
#include "core/commands.h"

#include "core/tables.h"
#include "core/tuning_encoder.h"

#include <algorithm>

namespace Commands {

QByteArray Version() { return QByteArrayLiteral("?"); }
QByteArray Reading() { return QByteArrayLiteral("X"); }

QByteArray Mode(const QString& name) {
    // The position is the digit sent, and differs from the mode button order: "USB" gives "M1",
    // "LSB" "M2".
    static const char* const kOrder[] = {"AM", "USB", "LSB", "CW"};
    for (int i = 0; i < 4; ++i)
        if (name == QLatin1String(kOrder[i])) return QByteArray("M") + char('0' + i);
    return {};
}

QByteArray Agc(int agc) {
    if (agc < 1 || agc > 3) return {};
    return QByteArray("G") + char('0' + agc);
}

QByteArray Filter(int filterNumber) {
    const int n = filterNumber >= 0 && filterNumber < Tables::kFilterCount ? filterNumber : 0;
    QByteArray cmd("W");
    // A raw byte, not a digit: filter 0 puts a zero byte in the command.
    cmd.append(static_cast<char>(n));
    return cmd;
}

QByteArray Level(Output output, int level) {
    level = std::clamp(level, 0, kLevelMax);
    QByteArray cmd(1, static_cast<char>(output));
    cmd.append(char(0));
    // The scale is inverted: kLevelMax sends 0, level 0 sends kLevelMax.
    cmd.append(static_cast<char>(kLevelMax - level));
    return cmd;
}

QByteArray OutputOff(Output output) {
    QByteArray cmd(1, static_cast<char>(output));
    cmd.append(kOutputOff);
    cmd.append(static_cast<char>(kLevelMax));
    return cmd;
}

QByteArray Tune(const TuneWords& words) { return TuneCommand(words); }

bool IsTune(const QByteArray& command) { return command.size() == 7 && command[0] == 'N'; }

// The middle byte is not examined.
bool IsLevel(const QByteArray& command) {
    return command.size() == 3 && (command[0] == char(Output::Speaker) || command[0] == char(Output::Line));
}

}  // namespace Commands
