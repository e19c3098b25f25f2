#pragma once
// The texts exchanged with the frequency-database program through the clipboard. Each is a
// six-character tag and a body; the tag says whose message it is.

#include <QString>
#include <optional>

inline constexpr char kTagToDatabaseFrequency[] = "010101";  // ours: the frequency we are on
inline constexpr char kTagTuneRequest[] = "101010";          // theirs: tune there (kHz)
inline constexpr char kTagStateQuery[] = "111001";           // theirs: send the whole state
inline constexpr char kTagStateAnswer[] = "100001";          // ours: the VFO state string

// The automatic hand-off after every re-tune carries the frequency raised by this much: 9580 kHz
// goes as 49580.0. The "DB" button and the sync send the frequency as it is.
inline constexpr double kRetuneHandOffOffsetMHz = 40;

// "010101" and the frequency in kHz, "##000.0" right-aligned in seven characters and cut to
// seven: 9.58 MHz gives "010101 9580.0", 0.53 MHz "010101  530.0".
QString FrequencyMessage(double freqMHz);
// "100001" and the VFO state string.
QString StateAnswer(const QString& vfoString);

struct ClipboardRules {
    double MinFreqMHz = 0.005;
    double MaxFreqMHz = 30;
    bool LorvexForcesAM = true;
    QString CurModeName;
};

struct ClipboardRequest {
    enum class Kind {
        None,        // not addressed to us (our own messages included): leave the clipboard alone
        Tune,        // tune to FreqMHz (selecting AM first when SelectAM), then clear, then sync
        StateQuery,  // replace the clipboard with StateAnswer(BuildVfoString())
        Refused,     // a tune request that is no plain number or lies outside the receiver's
                     // range: nothing is tuned and the clipboard is cleared of it
    };
    Kind kind = Kind::None;
    double FreqMHz = 0;
    bool SelectAM = false;
};

// What a clipboard text asks of the program. The frequency of a tune request must be a plain
// decimal number of kHz (blanks around it allowed, no sign or exponent) within MinFreq..MaxFreq,
// so that junk never reaches the tuning encoder.
ClipboardRequest ReadClipboardMessage(const QString& text, const ClipboardRules& rules);

// "Sync With DB": the frequency message to send for a re-tune, nothing when the sync is off or
// the frequency is the one handed over last.
struct DatabaseSync {
    std::optional<double> LastSyncedFreq;
};
std::optional<QString> SyncToDatabase(DatabaseSync& sync, double freqMHz, bool syncOn);
