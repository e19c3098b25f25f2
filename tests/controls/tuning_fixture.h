#pragma once
// A receiver tuned to a known frequency in AM, with a view that remembers what the tuning
// handlers showed, for the tests of the tuning controls, keyboard, passband, slide rule and VFOs.

#include "core/radio.h"
#include "core/tuning_encoder.h"
#include "controls/tuning_view.h"
#include "core/radio_fixture.h"

#include <QMetaObject>
#include <QTimer>

struct ShownView : TuningView {
    bool MainWindowVisible() const override { return visible; }
    bool ButtonLabelEditorVisible() const override { return labelEditor; }
    void SetMemListEnabled(bool on) override { memList << on; }
    void FocusMainWindow() override {
        ++windowFocus;
        entryFocused = false;
    }
    void FocusFreqEntry() override { entryFocused = true; }
    void Beep() override { ++beeps; }
    void ShowRefusal(const QString& why) override { refusal = why; }
    void ShowLedPlaceholder(int i) override { led[i] = u'_'; }
    void ShowLedDigit(int i, int d) override { led[i] = QChar(u'0' + d); }
    void ShowLedDecimal(int i, bool on) override { point[i] = on; }
    void ShowKnobPosition(double p) override { knob = p; }
    void MarkMemoryButton(int n) override { memoryButton = n; }
    void ShowVfoCaption(const QString& c) override { vfoCaption = c; }
    void ShowDataButtonActive(bool on) override { dataButtonActive = on; }
    void ShowDataModes(bool on) override { dataPanel = on; }
    void ShowDataOption(int i) override { dataOptions << i; }
    void ShowOffsetLabel(const QString& t) override { offsetLabel = t; }
    void ShowOffsetMenu(int checked, const std::array<QString, 3>& c) override {
        menuChecked = checked;
        menuCaptions = c;
    }
    void DrawPassband(double x, int shift) override {
        passbandX = x;
        passbandShift = shift;
        ++passbandDraws;
    }
    void ReprintPassbandValue() override { ++reprints; }
    void ShowSnapChecks(bool snap) override { snapChecked = snap; }

    // The large digits as text, "_" for a placeholder, and which decimal points are lit.
    QString Digits() const { return QString(led.data(), 8); }

    bool visible = true;
    bool labelEditor = false;
    QList<bool> memList;
    int windowFocus = 0;
    // The keys go to the entry box (the last focus asked for was its).
    bool entryFocused = false;
    int beeps = 0;
    QString refusal;
    std::array<QChar, 8> led{u'?', u'?', u'?', u'?', u'?', u'?', u'?', u'?'};
    std::array<bool, 8> point{};
    double knob = 0;
    int memoryButton = -1;
    QString vfoCaption;
    bool dataButtonActive = false;
    bool dataPanel = false;
    QList<int> dataOptions;
    QString offsetLabel = "unset";
    int menuChecked = -1;
    std::array<QString, 3> menuCaptions;
    double passbandX = -1;
    int passbandShift = -99999;
    int passbandDraws = 0;
    int reprints = 0;
    bool snapChecked = false;
};

struct TuningFixture : RadioFixture {
    TuningFixture() : TuningFixture(StartState{}) {}
    // The receiver starts at 7.1 MHz, then as start says.
    explicit TuningFixture(const StartState& start) : RadioFixture(StandingAt(7.1, start)) {}

    // The receiver tuned to mhz; what that sent is dropped.
    void TuneTo(double mhz) {
        radio.TuneTo(mhz);
        port.TakeWritten();
    }
    // The tuning commands sent since the last call, as the receiver reads them.
    QStringList Tunings() {
        QStringList out;
        for (const QString& c : Sent())
            if (c.startsWith(u'N')) out << c;
        return out;
    }
    // The tuning command the current state would send at another frequency, offsets aside.
    QString PlainTuning(double mhz, int pbt = 0) const {
        TuneInputs in;
        in.freqMHz = mhz;
        in.filterNumber = radio.State().CurFilterNumber;
        in.beatHz = radio.State().ActiveBFO;
        in.mode = radio.State().CurModeName;
        in.pbtHz = pbt;
        return Describe(TuneCommand(*ComputeTuneWords(in)));
    }

    ShownView view;
};

// Runs a timer's tick now, as if its interval had passed.
inline void Fire(QTimer& timer) { QMetaObject::invokeMethod(&timer, "timeout", Qt::DirectConnection); }
