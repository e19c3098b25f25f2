/*
 * Turns key codes into tuning steps, typed frequencies, sweep stops and memory recalls.
 * CharacterKey gives a code to WindowKey first and then, if the entry has the focus by that time,
 * to FreqEntryKey, so one key can feed both texts: entryText_, shown on the digits, and
 * freqEntryText_. A digit or a point starts an entry; K, M or Enter ends it by tuning or by a
 * refusal, and Escape drops it. The frequency is checked against the settings' range before the
 * radio is tuned.
 */
#include "controls/tuning_keyboard.h"

#include "core/text_format.h"
#include "memories/button_rules.h"

#include <QRegularExpression>
#include <QtCore/qnamespace.h>

#include <algorithm>

namespace {
constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kSpace = 32;
}  // namespace

std::optional<double> TypedFrequencyMHz(const QString& text, const SettingsFields& cfg) {
    const double f = LenientNumber(text) / (cfg.KHZ ? 1000 : 1);
    // The lower limit itself is refused and the upper one accepted; the negated form also refuses
    // NaN. With KHZ set, 7074 is read as 7.074 MHz.
    if (!(cfg.MinFreq < f && f <= cfg.MaxFreq)) return std::nullopt;
    return f;
}

QString OutOfRangeText(const QString& text, bool khz, const SettingsFields& cfg) {
    const double scale = khz ? 1000 : 1;
    const QString unit = khz ? QStringLiteral("kHz") : QStringLiteral("MHz");
    // Six decimals are always printed, so the trailing zeros removed are decimals only: 7.100000
    // becomes 7.1 and 30.000000 becomes 30.
    auto number = [](double v) { return QString::number(v, 'f', 6).remove(QRegularExpression("\\.?0+$")); };
    return QStringLiteral("%1 %2 is out of range (%3 to %4 %2)")
        .arg(number(LenientNumber(text)), unit, number(cfg.MinFreq * scale), number(cfg.MaxFreq * scale));
}

TuningKeyboard::TuningKeyboard(Radio& radio, SettingsFields& settings, const ButtonMemories& buttons,
                               TuningControls& controls, const KeyboardClaims& typing, bool onMini)
    : radio_(radio), cfg_(settings), buttons_(buttons), controls_(controls), typing_(typing), onMini_(onMini) {}

// The named keys are matched before the text, which may be empty or a control character for them.
// 0 means no code, and both key handlers ignore it.
int TuningKeyboard::CharacterCodeFor(int qtKey, const QString& text) {
    switch (qtKey) {
    case Qt::Key_Backspace: return kBackspace;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kEnter;
    case Qt::Key_Escape: return kEscape;
    default: break;
    }
    if (text.isEmpty()) return 0;
    const char16_t c = text.at(0).unicode();
    return c >= 32 && c < 127 ? c : 0;
}

int TuningKeyboard::FunctionKeyNumber(int qtKey) {
    // Relies on Qt numbering F1 to F12 without gaps: F3 gives 3, any other key 0.
    return qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12 ? qtKey - Qt::Key_F1 + 1 : 0;
}

int TuningKeyboard::StepsForKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Up: return 1;
    case Qt::Key_Down: return -1;
    case Qt::Key_PageUp: return kPageSteps;
    case Qt::Key_PageDown: return -kPageSteps;
    default: return 0;
    }
}

void TuningKeyboard::StepsKey(int steps) {
    // During an entry the arrow and page keys do nothing at all, whereas + and - still end in
    // StepKey, which then only moves the focus.
    if (steps == 0 || entryMode_ || typing_.TypingElsewhere()) return;
    StepKey(steps * radio_.State().CurStepHz);
}

void TuningKeyboard::CharacterKey(int code) {
    if (OnMini()) {
        WindowKey(code);
        // Tested after WindowKey because that call can move the focus: the digit that starts an
        // entry also becomes the first character of freqEntryText_, while a K that commits does
        // not get there.
        if (freqEntryFocused_) FreqEntryKey(code);
        return;
    }
    if (!view_->MainWindowVisible()) return;
    // A key for the frequency must not also move the selection of the frequency list.
    const bool guardList = !view_->ButtonLabelEditorVisible();
    if (guardList) view_->SetMemListEnabled(false);
    WindowKey(code);
    if (guardList) view_->SetMemListEnabled(true);
    if (freqEntryFocused_) FreqEntryKey(code);
}

void TuningKeyboard::WindowKey(int code) {
    switch (code) {
    case kBackspace:
        if (entryMode_ && entryPos_ >= 1) {
            --entryPos_;
            view_->ShowLedPlaceholder(entryPos_);
            view_->ShowLedDecimal(entryPos_, false);
            if (!entryText_.isEmpty()) entryText_.chop(1);
        }
        return;
    case kEscape: Escape(); return;
    case kSpace:
        if (!OnMini()) Space();
        return;
    case '+':
    case '=': StepKey(radio_.State().CurStepHz); return;
    case '-': StepKey(-radio_.State().CurStepHz); return;
    case '.': Point(); return;
    case 'K':
    case 'k': Commit(1000); return;
    case 'M':
    case 'm': Commit(1); return;
    // Enter has no case here; it acts only through FreqEntryKey, when the entry has the focus.
    default:
        if (code >= '0' && code <= '9') Digit(code);
        return;
    }
}

void TuningKeyboard::FreqEntryKey(int code) {
    if (code == kEnter) {
        EnterInFreqEntry();
    } else if (code == kBackspace) {
        if (!freqEntryText_.isEmpty()) freqEntryText_.chop(1);
    } else if (code >= 32 && code < 127) {
        freqEntryText_ += QChar(code);
    }
}

void TuningKeyboard::FocusWindow() {
    // CharacterKey goes by this flag and not by the widget, so the flag and the view's focus have
    // to change together, here and in FocusEntry.
    freqEntryFocused_ = false;
    view_->FocusMainWindow();
}

void TuningKeyboard::FocusEntry() {
    freqEntryFocused_ = true;
    view_->FocusFreqEntry();
}

void TuningKeyboard::ShowFormatPoint() {
    for (int i = 0; i < 8; ++i) view_->ShowLedDecimal(i, false);
    view_->ShowLedDecimal(cfg_.KHZ ? 4 : 1, true);
}

// Leaves entryDecimal_ alone: Escape, Commit and EnterInFreqEntry each clear it when they end an
// entry, and Point sets it.
void TuningKeyboard::StartEntry() {
    // InitLedDigits: every position shows the placeholder, the format's points go out.
    for (int i = 0; i < 8; ++i) view_->ShowLedPlaceholder(i);
    view_->ShowLedDecimal(1, false);
    view_->ShowLedDecimal(4, false);
    entryText_.clear();
    entryMode_ = true;
    entryPos_ = 0;
}

// Tunes to the frequency already set, which typing has not changed. The focus goes to the entry
// and then to the window, so the window has it at the end.
void TuningKeyboard::Escape() {
    if (!OnMini()) controls_.StopKnobSweep();
    entryMode_ = false;
    entryText_.clear();
    freqEntryText_.clear();
    FocusEntry();
    entryPos_ = 0;
    entryDecimal_ = false;
    ShowFormatPoint();
    radio_.TuneTo(radio_.State().CurFreqMHz, {.history = OnMini()});
    FocusWindow();
}

// A button sweep is stopped without storing the state; with none running the state is stored, also
// when a knob sweep has just been stopped.
void TuningKeyboard::Space() {
    if (controls_.KnobSweeping()) controls_.StopKnobSweep();
    if (controls_.ButtonSweeping())
        controls_.StopButtonSweep();
    else
        radio_.StoreVfoState();
}

void TuningKeyboard::StepKey(int32_t amountHz) {
    if (typing_.TypingElsewhere() && !OnMini()) return;
    if (!entryMode_) {
        radio_.StepBy(amountHz, {.history = OnMini()});
    }
    FocusWindow();
}

void TuningKeyboard::Point() {
    // An entry takes one point; a second one is ignored.
    if (entryDecimal_) return;
    // A point typed into a text box of this window (the button-label editor) belongs to that
    // box; starting an entry on the digits would pull the focus away from it.
    if (typing_.TypingElsewhere()) return;
    if (!entryMode_) {
        StartEntry();
        if (OnMini()) freqEntryText_.clear();
        entryDecimal_ = true;
    }
    if (entryPos_ > 0) {
        // The point belongs to the digit before it: after 14 the next position is 2, so the point
        // lights at position 1. With no digit yet a 0 is shown in front, though entryText_ gets
        // only the point.
        view_->ShowLedDecimal(entryPos_ - 1, true);
    } else {
        view_->ShowLedDigit(0, 0);
        view_->ShowLedDecimal(0, true);
        entryPos_ = 1;
    }
    entryText_ += u'.';
    FocusEntry();
}

void TuningKeyboard::Digit(int code) {
    if (typing_.TypingElsewhere()) return;
    // Sweeps stop before the entry starts, or they would go on tuning while the operator types.
    if (controls_.KnobSweeping()) controls_.StopKnobSweep();
    if (controls_.ButtonSweeping()) {
        controls_.StopButtonSweep();
        radio_.StoreVfoState();
    }
    if (!entryMode_) {
        for (int i = 0; i < 8; ++i) view_->ShowLedDecimal(i, false);
        StartEntry();
        freqEntryText_.clear();
        FocusEntry();
    }
    entryText_ += QChar(code);
    FocusEntry();
    view_->ShowLedDigit(entryPos_, code - '0');
    // Digits past the eighth keep overwriting the last position; the text keeps them all.
    if (entryPos_ < 7) ++entryPos_;
}

// The key pressed sets the unit, whatever cfg_.KHZ says: 7074 with K and 7.074 with M both tune to
// 7.074 MHz. The entry is over even if the value is refused; entryText_ keeps its text until the
// next entry or Escape clears it.
void TuningKeyboard::Commit(double divisor) {
    if (!entryMode_) return;
    entryDecimal_ = false;
    entryMode_ = false;
    const double f = LenientNumber(entryText_) / divisor;
    if (!(cfg_.MinFreq < f && f < cfg_.MaxFreq)) {
        Refuse(entryText_, divisor != 1);
        FocusWindow();
        return;
    }
    ShowFormatPoint();
    radio_.TuneTo(f, {.history = true});
    FocusWindow();
}

// Puts the format's point and the current frequency back on the digits in place of the refused
// entry; the radio is not tuned.
void TuningKeyboard::Refuse(const QString& text, bool khz) {
    view_->Beep();
    view_->ShowRefusal(OutOfRangeText(text, khz, cfg_));
    ShowFormatPoint();
    radio_.ShowFrequency();
}

// Unlike Commit, takes the unit from cfg_.KHZ and leaves the focus where it is. The value comes
// from entryText_, the text behind the digits.
void TuningKeyboard::EnterInFreqEntry() {
    if (freqEntryText_.isEmpty()) return;
    entryMode_ = false;
    entryDecimal_ = false;
    freqEntryText_ = entryText_;
    const auto f = TypedFrequencyMHz(freqEntryText_, cfg_);
    if (!f) {
        Refuse(freqEntryText_, cfg_.KHZ);
        freqEntryText_.clear();
        return;
    }
    ShowFormatPoint();
    radio_.TuneTo(*f);
    freqEntryText_.clear();
}

bool TuningKeyboard::FunctionKey(int number) {
    if (number < 1 || number > 10) return false;
    // The key counts as handled although nothing is done here.
    if (MiniStandsIn && MiniStandsIn()) return true;
    // A reference into the settings, so the clamp and the bank changes below are kept there.
    auto& bank = cfg_.BankNumber;
    if (number <= 8) {
        bank = static_cast<int16_t>(std::clamp<int>(bank, 0, 7));  // a stored bank out of range reads as its nearest
        view_->MarkMemoryButton(number);
        // A button without an entry is still marked, but the radio is left as it is.
        if (const auto entry = RecallButtonByKey(buttons_, bank, number)) radio_.StringToVFO(*entry);
        return true;
    }
    bank = static_cast<int16_t>(number == 9 ? PreviousBank(bank) : NextBank(bank));
    if (AdjForKHZ) AdjForKHZ();
    return true;
}
