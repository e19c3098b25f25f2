#pragma once
// The display panel: the eight digits of the active VFO, the eight small digits of the other
// VFO, the signal meter and the status labels. It only shows; what a digit press does is the
// window's (DigitTuner).

#include "core/radio.h"

#include <QColor>
#include <array>
#include <optional>
#include <utility>

#include "ui/widgets/sunken_panel.h"

class AnalogMeter;
class QLabel;
class QLineEdit;
class SevenSegmentDigit;
class ToolTips;

// One digit of a display after a refresh (a hidden digit keeps the value it had).
void ApplyDigitRow(SevenSegmentDigit* digit, const DigitRow& row, int index);

class DisplayPanel : public SunkenPanel {
    Q_OBJECT
public:
    DisplayPanel(ToolTips& tips, QWidget* parent = nullptr);

    // The labels, digits, meter and band label follow what the receiver's notifier says.
    void Follow(Radio& radio);
    void ShowDigits(const DigitRow& own, const DigitRow* other);
    // Every large digit shown as the entry placeholder (one bar), the format's points off; the
    // next ShowDigits turns the placeholder off again. For typed frequency entry.
    void InitLedDigits();
    // kkkkk.hhh in kHz format, MM.hhhhhh in MHz format, on both rows.
    void ShowDecimalPoints(bool khz);
    // which 0: back colours (digits, unlit segments, panel, labels 1..4); which 1: lit segments
    // and text (the other VFO's digits and mode in the sub-display colour).
    void ApplyColors(int which, const QColor& colour, const QColor& subDisplay);
    // While the receiver is not there the digits are dimmed towards the background: they show
    // what it is to be set to, not what it is on.
    void ShowDimmed(bool dimmed);
    // Where a banner across the display goes: over the station, offset and band lines.
    static QRect BannerRect();

    SevenSegmentDigit* LED(int i) const { return leds_.at(i); }
    SevenSegmentDigit* VfoLED(int i) const { return vfoLeds_.at(i); }
    AnalogMeter* Meter() const { return meter_; }
    QLabel* Label(int n) const { return labels_.at(n); }  // 1 mode, 2 AGC, 3 step, 4 filter width
    QLabel* VFOModeLabel() const { return vfoModeLabel_; }
    QLabel* OffsetLabel() const { return offsetLabel_; }
    // The station on the air at the tuned frequency.
    QLabel* StationLabel() const { return stationLabel_; }
    QLabel* BandLabel() const { return bandLabel_; }  // the band the frequency lies in
    // What the band label says of a tune the receiver could not take.
    static QString TuneRefusedText(double freqMHz);
    QLabel* SkedLabel() const { return skedLabel_; }
    // The box that collects a typed frequency. It lies outside the panel's visible area: the
    // digits show the entry, the box only holds its text.
    QLineEdit* FreqEntry() const { return freqEntry_; }
    // The tuned frequency as the large digits show it, with its unit ("7.100000 MHz"); and the
    // part a screen reader reads it from.
    QString FrequencyText() const;
    QWidget* FrequencyReading() const { return freqReading_; }

signals:
    void digitPressed(int index, Qt::MouseButton button);
    void digitReleased(int index, Qt::MouseButton button);
    void otherVfoPressed(int index, Qt::MouseButton button);
    void digitWheeled(int index, int notches);

private:
    void ShowDigitColours();

    std::array<SevenSegmentDigit*, 8> leds_{};
    std::array<SevenSegmentDigit*, 8> vfoLeds_{};
    AnalogMeter* meter_;
    std::array<QLabel*, 5> labels_{};
    QLabel* vfoModeLabel_;
    QLabel* offsetLabel_;
    QLabel* stationLabel_;
    QLabel* bandLabel_;
    QLabel* skedLabel_;
    QLineEdit* freqEntry_;
    QWidget* freqReading_;
    QWidget* otherReading_;
    bool khz_ = false;
    // The other VFO's string and the zero suppression its digits were last shown from: they
    // change far less often than the tuned frequency, which a held knob changes 15 times a
    // second.
    std::optional<std::pair<QString, bool>> otherShownFrom_;
    // The band label's own text, put back when a refused tune's message has been read.
    QString bandText_;
    bool refusalShown_ = false;
    // The lit colours of both rows as set, and the background they dim towards.
    QColor lit_{90, 255, 110};
    QColor subLit_{90, 255, 110};
    QColor back_{10, 12, 14};
    bool dimmed_ = false;
};
