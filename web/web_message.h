#pragma once
// What a listener's page may ask of the program over its web socket. Every message is a small
// JSON object with a type "t" and that type's fields, no more: the parser refuses an unknown
// type, an unknown or missing field, a value of the wrong kind and a value out of range, so
// that nothing a page sends reaches the receiver unchecked.

#include <QByteArray>
#include <QString>
#include <optional>

struct WebCommand {
    enum class Kind {
        Hello,     // the page is ready: it is sent the bands and the state
        Ping,      // keeps an idle listener's connection open
        Listen,    // on: the receiver's audio is sent to this page
        Take,      // asks for control
        Tune,      // a typed frequency, in Hz
        Step,      // the step buttons: count steps up (+) or down (-)
        Digit,     // the wheel over a digit: count notches at that digit's place value
        Mode,      // text: "AM", "LSB", "USB", "CW"
        Filter,    // value: a filter width in Hz the receiver has
        Agc,       // value 1 slow, 2 medium, 3 fast
        StepSize,  // value: one of the step values in Hz
        Volume,    // level 0..1 of the speaker knob's travel
        Squelch,   // level 0..1 of the squelch knob's travel
        Band,      // value: band number 1..count of the band table
        Entry,     // text: a frequency as typed, in the panel's notation ("9580", "9.58M")
        Lists,     // value: the stations on the air now in that band (0 all) and the memory buttons
        Station,   // value: an entry of the frequency list, tuned as a click on its line
        Memory,    // value: memory button 1..8 of the current bank, as its function key
        AudioTap,  // value: the audio Hz tapped on the waterfall; the signal there is tuned in
    };
    Kind kind = Kind::Ping;
    int value =
        0;  // Tune (Hz), Filter, Agc, StepSize, Band, Lists, Station, Memory, AudioTap; the count of Step, Digit
    int place = 0;     // Digit: 0 is the leftmost (10 MHz) digit of the eight
    double level = 0;  // Volume, Squelch
    bool on = false;   // Listen
    QString text;      // Mode, Entry
};

// Whether a command changes the receiver, so that only the page in control may send it.
bool IsControlCommand(WebCommand::Kind kind);

struct WebLimits {
    static constexpr int kMaxMessageBytes = 256;
    static constexpr int kMaxSteps = 50;       // a flick of the wheel, not a jump across the band
    static constexpr int kMaxEntryChars = 24;  // longer than any frequency the panel takes
    static constexpr int kMaxAudioHz = 6000;   // the top of the waterfall the page is sent
    double minHz = 5000;                       // a tune must be above this ...
    double maxHz = 30000000;                   // ... and not above this
    int bandCount = 0;
};

struct WebParse {
    std::optional<WebCommand> command;
    QString error;  // why the message was refused, for the page
};

WebParse ParseWebMessage(const QByteArray& message, const WebLimits& limits);
