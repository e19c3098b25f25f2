#pragma once
// The loaded main window for the tests of its tuning controls, with the receiver's side of the
// tuning command read back the way the receiver reads it (not through the program's encoder).

#include "corlan_fixture.h"

#include "ui/main/display_panel.h"
#include "ui/widgets/seven_segment_digit.h"

#include <QApplication>

#include <cmath>
#include <optional>

// The frequency an "N" command tunes the receiver to, in Hz, and its beat word: the coarse
// word counts 2500 Hz units above 18000, the fine word is floor(5.46 x the remainder).
struct ReceivedTune {
    long long hz = 0;
    int bfo = 0;
};

inline std::optional<ReceivedTune> DecodeTune(const QByteArray& cmd) {
    if (cmd.size() != 7 || cmd[0] != 'N') return std::nullopt;
    auto word = [&](int i) { return static_cast<uint8_t>(cmd[i]) * 256 + static_cast<uint8_t>(cmd[i + 1]); };
    const int coarse = word(1), fine = word(3);
    int r = 0;
    while (r < 2500 && static_cast<int>(std::floor(5.46 * r)) < fine) ++r;
    return ReceivedTune{(coarse - 18000) * 2500LL + r, word(5)};
}

struct TuningWindow : CorlanFixture {
    void SetUp() override {
        Window().show();
        Load();
        port.TakeWritten();
    }
    // Every tuning command sent since the last call, as the receiver decodes it.
    QList<long long> Tunes() {
        QList<long long> hz;
        for (const QByteArray& c : SplitCommands(port.TakeWritten()))
            if (const auto t = DecodeTune(c)) hz << t->hz;
        return hz;
    }
    // The digits of one display row; "_" for a hidden digit, "?" for anything but a digit.
    QString Row(bool other) {
        QString s;
        for (int i = 0; i < 8; ++i) {
            SevenSegmentDigit* d = other ? Window().Display().VfoLED(i) : Window().Display().LED(i);
            int shown = -1;
            for (int v = 0; v <= 9; ++v)
                if (d->LitSegments() == SevenSegment::MaskForDigit(v)) shown = v;
            s += d->isHidden() ? QChar(u'_') : shown < 0 ? QChar(u'?') : QChar(u'0' + shown);
        }
        return s;
    }
    void TuneTo(double mhz) {
        radio.TuneTo(mhz);
        port.TakeWritten();
    }
};
