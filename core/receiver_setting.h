#pragma once
// One receiver setting as it is kept anywhere outside the live state: a VFO, a memory button,
// a history or schedule entry (all as a VFO state string), a frequency entry, and what the band
// scope puts back after a sweep. Each field has the type of the live state's field, so a
// setting moves between them without conversion; the outside forms (the string, the entry)
// convert at their border.

#include <QString>
#include <cstdint>
#include <optional>

struct ReceiverSetting {
    double FreqMHz = 0;
    QString Mode = QStringLiteral("AM");
    int16_t FilterNumber = 0;  // 0..33; the outside forms carry the width
    int16_t AGC = 2;           // 1 slow, 2 medium, 3 fast
    int32_t StepHz = 100;
    int16_t PBShift = 0;    // passband shift in Hz, signed
    double DataOffset = 0;  // Hz, 0 when no data mode is chosen
    double Squelch = 0;     // squelch knob position

    bool operator==(const ReceiverSetting&) const = default;
};

// The fields of a VFO state string; the last one (the squelch) is all text after the comma
// before it, further commas included.
inline constexpr int kVfoStringFields = 8;

// The VFO state string of a setting: "10,AM,4800,2,100,0,0,0".
QString VfoStringOf(const ReceiverSetting& s);
// A VFO state string read leniently: numbers that are not read as 0, a filter width the
// receiver lacks as filter 0. Nothing when the string has fewer than eight fields.
std::optional<ReceiverSetting> ParseVfoString(const QString& s);
// Only the frequency item (the text before the first comma), read leniently, whatever follows:
// what a caption or a duplicate test needs.
double VfoFrequency(const QString& vfoString);
