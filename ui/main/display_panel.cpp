/*
 * Draws two rows of eight digits, a meter and status labels, and keeps them in step with the
 * receiver. The constructor builds and places the widgets; Follow then connects them to the
 * radio's notifier, whose signals drive the display from there on. A frequency or VFO signal
 * becomes a DigitRow, which ShowDigits hands digit by digit to ApplyDigitRow. Mouse and wheel
 * input goes the other way, out as signals carrying the digit's index. The point format and the
 * colour and dimming state are kept here, because the spoken text and the digit colours are worked
 * out from them.
 */
#include "ui/main/display_panel.h"

#include "core/tables.h"
#include "ui/main/tool_tips.h"
#include "ui/widgets/accessible_reading.h"
#include "ui/widgets/analog_meter.h"
#include "ui/widgets/bgr_color.h"
#include "ui/widgets/seven_segment_digit.h"

#include <QLabel>
#include <QLineEdit>

namespace {
// Indexed by digit, 0 on the left. The outer spaces set the words apart in the tool tips; the
// spoken name trims them off.
const char* const kPlaceNames[] = {" 10 Mhz ", " 1 Mhz ",  " 100 Khz ", " 10 Khz ",
                                   " 1 Khz ",  " 100 hz ", " 10 hz ",   " 1 hz "};
// Entry 0 is a filler, so that the index is the label's number, 1 to 4.
const char* const kLabelTips[] = {"", " Mode ", " AGC ", " Step Size ", " Filter Band Width "};

// The large digits stand in two groups (MHz and kHz) with a gap before the three small Hz
// digits, which sit on the same baseline.
constexpr int kBigW = 40, kBigH = 56, kSmallW = 31, kSmallH = 40, kDigitsTop = 30, kDigitsLeft = 12;
// Digit 4 starts at 12 + 4 * 42 = 180 and is 40 wide; digit 5 starts at 12 + 210 + 4 = 226. The
// small digits' top is 30 + 56 - 40 = 46, which puts the bottom of both sizes at 86.
QRect LedRect(int i) {
    if (i <= 4) return {kDigitsLeft + i * (kBigW + 2), kDigitsTop, kBigW, kBigH};
    const int left = kDigitsLeft + 5 * (kBigW + 2) + 4;
    return {left + (i - 5) * (kSmallW + 2), kDigitsTop + kBigH - kSmallH, kSmallW, kSmallH};
}

// A digit as a screen reader reads it: what it shows, the entry's placeholder as a dash.
QString DigitText(const SevenSegmentDigit* d) {
    // isHidden tells whether the digit itself was hidden, so the text still comes out while the
    // window is not on screen.
    if (d->isHidden()) return QString();
    QString s = d->ValueIsMask() ? QStringLiteral("-") : QString::number(d->Value());
    if (d->ShowDecimal()) s += u'.';
    return s;
}

// A row of digits read as one frequency, in the display's unit.
QString RowText(const std::array<SevenSegmentDigit*, 8>& row, bool khz) {
    // With the first digit hidden, 7.1 MHz reads "7.100000 MHz", and "7100.000 kHz" in the other
    // format. The point comes from the digit that carries it, so khz has to agree with the last
    // ShowDecimalPoints or the unit would not fit the number.
    QString s;
    for (const SevenSegmentDigit* d : row) s += DigitText(d);
    if (s.startsWith(u'.')) s.prepend(u'0');
    return s + (khz ? QStringLiteral(" kHz") : QStringLiteral(" MHz"));
}

// An area over a row of digits that a screen reader reads as the row's frequency; the mouse
// goes through it to the digits.
QWidget* RowReading(QWidget* parent, const QRect& where, std::function<QString()> name,
                    std::function<QString()> value) {
    // The parent owns the area. Name and value are functions, not strings, because the digits
    // change after this is set up.
    auto* w = new QWidget(parent);
    w->setGeometry(where);
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetAccessibleReading(w, {.role = QAccessible::StaticText, .name = std::move(name), .value = std::move(value)});
    return w;
}

QLabel* StatusLabel(QWidget* parent, const QRect& where, Qt::Alignment align, int pointSize, bool bold) {
    auto* l = new QLabel(parent);
    l->setGeometry(where);
    l->setAlignment(align | Qt::AlignVCenter);
    QFont f = l->font();
    f.setPointSize(pointSize);
    f.setBold(bold);
    l->setFont(f);
    return l;
}
}  // namespace

// Digits come first, since the reading areas must lie above them and ShowDecimalPoints at the end
// needs both rows. All the widgets are children of the panel, which deletes them.
DisplayPanel::DisplayPanel(ToolTips& tips, QWidget* parent) : SunkenPanel(parent) {
    setFixedSize(520, 160);
    for (int i = 0; i < 8; ++i) {
        auto* d = new SevenSegmentDigit(this);
        d->setGeometry(LedRect(i));
        tips.Bind(d, QStringLiteral(" Left Click + ") + QLatin1String(kPlaceNames[i]) +
                         QStringLiteral(" Right Click - ") + QLatin1String(kPlaceNames[i]));
        connect(d, &SevenSegmentDigit::mousePressed, this, [this, i](Qt::MouseButton b) { emit digitPressed(i, b); });
        connect(d, &SevenSegmentDigit::mouseReleased, this, [this, i](Qt::MouseButton b) { emit digitReleased(i, b); });
        connect(d, &SevenSegmentDigit::wheeled, this, [this, i](int n) { emit digitWheeled(i, n); });
        const QString place = QLatin1String(kPlaceNames[i]).trimmed() + QStringLiteral(" digit");
        SetAccessibleReading(
            d, {.role = QAccessible::Button, .name = [place] { return place; }, .value = [d] { return DigitText(d); }});
        leds_[i] = d;

        auto* v = new SevenSegmentDigit(this);
        // The extra 3 pixels at digits 2 and 5 part MHz, kHz and Hz. The last digit starts at 12 +
        // 105 + 6 = 123.
        v->setGeometry(kDigitsLeft + i * 15 + (i >= 2 ? 3 : 0) + (i >= 5 ? 3 : 0), 8, 13, 17);
        tips.Bind(v, QStringLiteral(" Click for Other VFO "));
        SetAccessibleReading(v, {.role = QAccessible::Button,
                                 .name = [] { return QStringLiteral("Other VFO digit"); },
                                 .value = [v] { return DigitText(v); }});
        connect(v, &SevenSegmentDigit::mousePressed, this,
                [this, i](Qt::MouseButton b) { emit otherVfoPressed(i, b); });
        vfoLeds_[i] = v;
    }
    // The frequencies as a screen reader reads them, over the two rows of digits.
    freqReading_ = RowReading(
        this, LedRect(0).united(LedRect(7)), [this] { return QStringLiteral("Frequency ") + FrequencyText(); },
        [this] { return FrequencyText(); });
    // The width covers eight steps of 15 pixels and both 3-pixel gaps.
    otherReading_ = RowReading(
        this, {kDigitsLeft, 8, 8 * 15 + 6, 17},
        [this] { return QStringLiteral("Other VFO ") + RowText(vfoLeds_, khz_); },
        [this] { return RowText(vfoLeds_, khz_); });
    vfoModeLabel_ = StatusLabel(this, {140, 8, 44, 17}, Qt::AlignLeft, 8, true);

    // Right under the digits, the station on the air there; the offset and the band below it.
    stationLabel_ = StatusLabel(this, {12, 88, 336, 16}, Qt::AlignLeft, 9, true);
    stationLabel_->setObjectName(QStringLiteral("StationHere"));
    offsetLabel_ = StatusLabel(this, {12, 103, 110, 17}, Qt::AlignLeft, 9, true);
    bandLabel_ = StatusLabel(this, {126, 103, 210, 17}, Qt::AlignLeft, 9, true);
    skedLabel_ = StatusLabel(this, {352, 130, 160, 22}, Qt::AlignHCenter, 8, false);

    // Mode, AGC, step and filter width read as the receiver's status line under the digits.
    for (int n = 1; n <= 4; ++n) {
        // Slot 0 of labels_ stays null, so labels_ is used from index 1.
        auto* l = StatusLabel(this, {12 + (n - 1) * 82, 120, 76, 26}, Qt::AlignHCenter, 11, true);
        l->setFrameShape(QFrame::Box);
        tips.Bind(l, QString::fromLatin1(kLabelTips[n]));
        labels_[n] = l;
    }

    freqEntry_ = new QLineEdit(this);
    freqEntry_->setObjectName(QStringLiteral("FreqEntry"));
    // The top is 4 pixels below the panel's fixed height, so the parent clips the box away.
    // Read-only and without focus, it takes no keys itself; its text has to be set by code.
    freqEntry_->setGeometry(0, height() + 4, 80, 20);
    freqEntry_->setReadOnly(true);
    freqEntry_->setFocusPolicy(Qt::NoFocus);
    freqEntry_->setAccessibleName(QStringLiteral("Typed frequency"));

    meter_ = new AnalogMeter(this);
    meter_->setGeometry(352, 8, 160, 118);
    meter_->SetCaption(QStringLiteral("Relative Strength"));
    ShowDecimalPoints(false);
}

// The mask flag is cleared first, even for a digit that is then hidden, so no placeholder outlives
// a refresh. Keep leaves the visibility as it is but still takes the new value.
void ApplyDigitRow(SevenSegmentDigit* d, const DigitRow& row, int i) {
    d->SetValueIsMask(false);
    switch (row.visibility[i]) {
    case DigitRow::Hidden: d->setVisible(false); return;  // keeps the value it had
    case DigitRow::Shown: d->setVisible(true); break;
    case DigitRow::Keep: break;
    }
    d->SetValue(row.value[i]);
}

// A null other leaves the small digits untouched.
void DisplayPanel::ShowDigits(const DigitRow& own, const DigitRow* other) {
    for (int i = 0; i < 8; ++i) {
        ApplyDigitRow(leds_[i], own, i);
        if (other) ApplyDigitRow(vfoLeds_[i], *other, i);
    }
}

// Six decimals show the frequency down to 1 Hz: 31.5 gives "Cannot tune to 31.500000 MHz".
QString DisplayPanel::TuneRefusedText(double freqMHz) {
    return QStringLiteral("Cannot tune to %1 MHz").arg(freqMHz, 0, 'f', 6);
}

// Call it once: a second call would connect every handler again. The handlers keep references into
// the radio, which must therefore outlive the connections. The call itself shows nothing; the
// widgets fill as the signals arrive.
void DisplayPanel::Follow(Radio& radio) {
    const ReceiverState& rx = radio.State();
    const SettingsFields& cfg = radio.Settings();
    const AudioState& audio = radio.Audio().State();
    const RadioNotifier& n = radio.Notifier();
    connect(&n, &RadioNotifier::modeChanged, this, [this](const QString& name) { labels_[1]->setText(name); });
    connect(&n, &RadioNotifier::agcChanged, this, [this](int agc) {
        // A value outside 1 to 3 blanks the label instead of indexing the names with it.
        labels_[2]->setText(agc >= 1 && agc <= 3 ? QString::fromLatin1(Tables::AGCNames[agc]) : QString());
    });
    connect(&n, &RadioNotifier::stepChanged, this, [this](int stepHz) { labels_[3]->setText(StepLabelFor(stepHz)); });
    connect(&n, &RadioNotifier::filterChanged, this,
            [this](int filter) { labels_[4]->setText(QString::number(FilterWidthOf(filter))); });
    // The own row is worked out on each call, the other row just when its source pair differs from
    // the last one. The first call finds no stored pair and so fills both. Anything more that the
    // other row or its mode label comes to depend on must enter the pair, or they would go stale.
    auto showDigits = [this, &rx, &cfg] {
        std::pair<QString, bool> from{OtherVfoString(rx), cfg.Suppress0};
        std::optional<DigitRow> otherRow;
        if (otherShownFrom_ != from) {
            otherShownFrom_ = std::move(from);
            const OtherVfoShown other = OtherVfoOf(rx);
            vfoModeLabel_->setText(other.mode);
            otherRow = ComputeDigitRow(other.digits, cfg.Suppress0);
        }
        // otherRow lives until the lambda ends, so the pointer holds for the call. The
        // announcements come after it because the readings are taken from the digits.
        ShowDigits(ComputeDigitRow(rx.FreqDigits, cfg.Suppress0), otherRow ? &*otherRow : nullptr);
        AnnounceReading(freqReading_);
        if (otherRow) AnnounceReading(otherReading_);
    };
    connect(&n, &RadioNotifier::frequencyShown, this, showDigits);
    connect(&n, &RadioNotifier::vfoChanged, this, showDigits);
    connect(&n, &RadioNotifier::bandChanged, this, [this](const QString& label) {
        // The text is stored as well as shown, so that a later refusal can be undone. A new band
        // also replaces a refusal that is still standing.
        bandText_ = label;
        refusalShown_ = false;
        bandLabel_->setText(label);
    });
    // A refused tune changed nothing: the message stands in the band label until the next tune.
    connect(&n, &RadioNotifier::tuneRefused, this, [this](double freqMHz) {
        // bandText_ is left alone here; it is what the next shown frequency puts back.
        refusalShown_ = true;
        bandLabel_->setText(TuneRefusedText(freqMHz));
    });
    connect(&n, &RadioNotifier::frequencyShown, this, [this] {
        if (refusalShown_) bandLabel_->setText(bandText_);
        refusalShown_ = false;
    });

    // The needles: the reading, its average, and the squelch's setting on the same scale.
    connect(&n, &RadioNotifier::readingArrived, this, [this, &cfg, &audio](int reading) {
        // The scale runs to 10: a reading of 50 with a maximum of 100 puts the needle at 5. A
        // maximum of zero or less would spoil the division, so the needle then rests at 0, as it
        // does when switched off.
        meter_->SetNeedle(0, cfg.SMeterNeedle1 && cfg.SMeterMax > 0 ? 10.0 * reading / cfg.SMeterMax : 0);
        meter_->SetNeedle(1, cfg.SMeterNeedle2 ? AveragedNeedle(audio) : 0);
    });
    connect(&n, &RadioNotifier::squelchChanged, this, [this, &cfg](double level) {
        const double max = cfg.SquelchMax;
        // Same scale of 10, and a squelch maximum of zero or less gives 0. With UseSMeter off the
        // needle is not moved at all.
        if (cfg.UseSMeter) meter_->SetNeedle(2, max > 0 ? 10 * level / max : 0);
    });
    // The meter rests while nothing can answer, rather than showing the last reading for ever.
    auto rest = [this] {
        // Needle 2 stays where it is, since it shows a setting and not a reading.
        meter_->SetNeedle(0, 0);
        meter_->SetNeedle(1, 0);
    };
    connect(&n, &RadioNotifier::presenceChanged, this, [rest](Presence presence) {
        if (presence != Presence::Answering) rest();
    });
}

// Digits hidden by zero suppression are shown again, so that eight bars stand. khz_ is kept, but
// ShowDigits does not bring the points back; that takes a call of ShowDecimalPoints.
void DisplayPanel::InitLedDigits() {
    constexpr int kPlaceholderMask = 2;
    for (SevenSegmentDigit* d : leds_) {
        d->setVisible(true);
        d->SetValueIsMask(true);
        d->SetValue(kPlaceholderMask);
    }
    leds_[1]->SetShowDecimal(false);
    leds_[4]->SetShowDecimal(false);
}

QString DisplayPanel::FrequencyText() const { return RowText(leds_, khz_); }

// A point belongs to the digit it follows: digit 1 ends the MHz, digit 4 the kHz. Each call sets
// both places, so one format's point never stays behind in the other. khz_ also picks the unit in
// the spoken text.
void DisplayPanel::ShowDecimalPoints(bool khz) {
    khz_ = khz;
    leds_[1]->SetShowDecimal(!khz);
    vfoLeds_[1]->SetShowDecimal(!khz);
    leds_[4]->SetShowDecimal(khz);
    vfoLeds_[4]->SetShowDecimal(khz);
}

// From 88 to 120: the station line starts at 88, the offset and band lines end at 120, and the
// boxed status labels begin there.
QRect DisplayPanel::BannerRect() { return {12, 88, 336, 32}; }

// A which other than 0 or 1 changes nothing, and subDisplay counts just for 1.
void DisplayPanel::ApplyColors(int which, const QColor& colour, const QColor& subDisplay) {
    if (which == 0) {
        back_ = colour;
        for (int i = 0; i < 8; ++i) {
            for (SevenSegmentDigit* d : {leds_[i], vfoLeds_[i]}) {
                d->SetBackColor(colour);
                d->SetLEDColorOff(colour);
            }
        }
        SetBackColor(colour);
        for (int n = 1; n <= 4; ++n) SetWidgetBackColor(labels_[n], colour);
        // Dimmed digits are mixed with the background, so a new one calls for a new mix. Undimmed
        // colours do not depend on it.
        if (dimmed_) ShowDigitColours();
    } else if (which == 1) {
        lit_ = colour;
        subLit_ = subDisplay;
        ShowDigitColours();
        SetWidgetTextColor(vfoModeLabel_, subDisplay);
        SetWidgetTextColor(stationLabel_, colour);
        SetTextColor(colour);
        for (int n = 1; n <= 4; ++n) SetWidgetTextColor(labels_[n], colour);
    }
}

void DisplayPanel::ShowDimmed(bool dimmed) {
    if (dimmed == dimmed_) return;
    dimmed_ = dimmed;
    ShowDigitColours();
}

// The stored colours are never overwritten by the mix, so dimming can be switched on and off
// without loss.
void DisplayPanel::ShowDigitColours() {
    // A third of the way from the background: still readable, plainly not lit.
    constexpr double kDimmedPart = 1.0 / 3;
    auto shown = [this](const QColor& lit) {
        if (!dimmed_) return lit;
        // Adding 0.5 before the cut rounds to the nearest step. A lit red of 90 over a background
        // of 10 gives 10 + 26.67 + 0.5, cut to 37. It works as well when the background is the
        // brighter one.
        auto mix = [](int on, int off) { return static_cast<int>(off + (on - off) * kDimmedPart + 0.5); };
        return QColor(mix(lit.red(), back_.red()), mix(lit.green(), back_.green()), mix(lit.blue(), back_.blue()));
    };
    for (int i = 0; i < 8; ++i) {
        leds_[i]->SetLEDColorOn(shown(lit_));
        vfoLeds_[i]->SetLEDColorOn(shown(subLit_));
    }
}
