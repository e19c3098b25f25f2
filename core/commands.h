#pragma once
// Every command's bytes, built in one place (without the carriage return that ends each; the
// send primitive adds it). Arguments are raw bytes: a filter number or a level byte can be 0x0D.

#include <QByteArray>
#include <QString>

struct TuneWords;

namespace Commands {
// The receiver's level byte is 63 - level; a level outside 0..63 is held to the ends so junk
// can never wrap into a loud byte.
constexpr int kLevelMax = 63;
// The first byte that switches an output off at the end of a run (the receiver's "off" form).
constexpr char kOutputOff = 0x7F;

enum class Output : char { Speaker = 'V', Line = 'A' };

QByteArray Version();                        // "?"
QByteArray Reading();                        // "X"
QByteArray Mode(const QString& name);        // AM "M0", USB "M1", LSB "M2", CW "M3"; empty when unknown
QByteArray Agc(int agc);                     // 1..3 -> "G1".."G3"; empty when outside
QByteArray Filter(int filterNumber);         // "W" and the number; outside 0..33 as filter 0
QByteArray Level(Output output, int level);  // "V"/"A", 0, 63 - level
QByteArray OutputOff(Output output);         // "V"/"A", 127, 63
QByteArray Tune(const TuneWords& words);     // "N" and the six word bytes

// True for the commands that set the frequency: while one waits for the line, a newer one may
// take its place.
bool IsTune(const QByteArray& command);
// True for the commands that set an output's level (or switch it off).
bool IsLevel(const QByteArray& command);
}  // namespace Commands
