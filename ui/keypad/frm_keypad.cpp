/*
 * Builds the frequency entry window and keeps its text box and its keys working on one
 * KeypadEntry. Typing reaches entry_ through textEdited, a click on a key through KeyClicked, and
 * ShowEntry copies the entry back to the box. The pad's "Enter" key and Return in the box both end
 * in Accept, which hands an accepted value to tuneTo_ or beeps and shows a notice. An event filter
 * on the box reports its focus to typing_, and closing the window writes its place to the
 * settings.
 */
#include "ui/keypad/frm_keypad.h"

#include "controls/keypad_entry.h"
#include "controls/tuning_keyboard.h"
#include "ui/aux_window_place.h"
#include "ui/main/tool_tips.h"
#include "ui/widgets/bgr_color.h"
#include "ui/widgets/notice_label.h"
#include "ui/widgets/panel_button.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
constexpr double kWidthTwips = 2295;
constexpr double kHeightTwips = 2100;
constexpr int kEnterKey = 12;
constexpr int kClearKey = 13;
constexpr int kPointKey = 11;
constexpr int kZeroKey = 10;
}  // namespace

FrmKeypad::FrmKeypad(SettingsFields& cfg, KeyboardClaims& typing, std::function<void(double)> tuneTo,
                     std::function<void()> focusMain, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      cfg_(cfg),
      typing_(typing),
      tuneTo_(std::move(tuneTo)),
      focusMain_(std::move(focusMain)) {
    setWindowTitle(QStringLiteral("Enter Frequency"));
    // Closing only hides the window, so the widgets and the entry last until the next opening.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    outer->addWidget(frame);
    auto* grid = new QGridLayout(frame);

    freqText_ = new QLineEdit(frame);
    freqText_->setAlignment(Qt::AlignCenter);
    freqText_->setAccessibleName(QStringLiteral("Frequency"));
    QFont bold = freqText_->font();
    bold.setBold(true);
    freqText_->setFont(bold);
    SetWidgetBackColor(freqText_, FromBgr(cfg_.ListBackColor));
    SetWidgetTextColor(freqText_, FromBgr(cfg_.ListForeColor));
    freqText_->installEventFilter(this);
    grid->addWidget(freqText_, 0, 0, 1, 3);

    const std::array<QString, 13> captions = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", ".", "Enter", "Clear"};
    // Key numbers start at 1 and array slots at 0: key 12 takes captions[11] and is kept in
    // keys_[11]. The number, not the slot, is what KeyClicked gets.
    for (int i = 1; i <= 13; ++i) {
        auto* key = new PanelButton(captions[i - 1], frame);
        keys_[i - 1] = key;
        connect(key, &PanelButton::clicked, this, [this, i] { KeyClicked(i); });
    }
    // Three keys to a row under the text box: key 5 goes to row 1 + 4 / 3 = 2, column 4 % 3 = 1.
    for (int i = 1; i <= 9; ++i) grid->addWidget(KeyPad(i), 1 + (i - 1) / 3, (i - 1) % 3);
    grid->addWidget(KeyPad(kZeroKey), 4, 0);
    grid->addWidget(KeyPad(kPointKey), 4, 1);
    unit_ = new QLabel(KeypadUnitText(cfg_.KHZ), frame);
    unit_->setAlignment(Qt::AlignCenter);
    grid->addWidget(KeyPad(kClearKey), 5, 0);
    grid->addWidget(unit_, 5, 1);
    grid->addWidget(KeyPad(kEnterKey), 5, 2);

    tips_ = new ToolTips(cfg_, this);
    tips_->Bind(freqText_, QStringLiteral(" Enter Frequency from Keyboard or Keypad "));
    tips_->Bind(KeyPad(kEnterKey), QStringLiteral(" Accept Frequency Entered "));
    tips_->Bind(KeyPad(kClearKey), QStringLiteral(" Clear Frequency Entry Box "));

    // textEdited comes from the operator's typing and not from setText, so ShowEntry can write to
    // the box without feeding the text back into entry_.
    connect(freqText_, &QLineEdit::textEdited, this, [this](const QString& text) { entry_.SetText(text); });
    notice_ = new NoticeLabel(this);
    PlaceAuxWindow(this, cfg_.KeyPadLeft, cfg_.KeyPadTop, kWidthTwips, kHeightTwips, cfg_.KeyPadOnTop);
}

// Writes only on a difference, because setText moves the cursor to the end and drops the selection
// even when the text is the same.
void FrmKeypad::ShowEntry() {
    if (freqText_->text() != entry_.Text()) freqText_->setText(entry_.Text());
}

void FrmKeypad::KeyClicked(int index) {
    if (index >= 1 && index <= 9)
        entry_.Digit(index);
    else if (index == kZeroKey)
        entry_.Digit(0);
    else if (index == kPointKey)
        entry_.Point();
    else if (index == kClearKey)
        entry_.Clear();
    else if (index == kEnterKey)
        Accept(true);
    ShowEntry();
}

// An empty entry returns at once, without a beep and without moving the focus. Otherwise
// focusMain_ runs after a refused entry as well as after a tuned one, but only for the pad's own
// key: Return in the box passes false and the focus stays there.
void FrmKeypad::Accept(bool fromEnterKey) {
    entry_.SetText(freqText_->text());
    if (entry_.Text().isEmpty()) return;
    if (const auto f = entry_.Accept(cfg_)) {
        if (tuneTo_) tuneTo_(*f);
    } else {
        QApplication::beep();
        // Over the keys, which stay usable under it; the refused entry stays in the box.
        const QRect keys(
            KeyPad(1)->mapTo(this, QPoint(0, 0)),
            KeyPad(kEnterKey)->mapTo(this, QPoint(KeyPad(kEnterKey)->width(), KeyPad(kEnterKey)->height())));
        // The rectangle runs between opposite corners of the key block, from the top left of "1"
        // to the bottom right of "Enter", in this window's coordinates.
        notice_->Show(OutOfRangeText(entry_.Text(), cfg_.KHZ, cfg_), keys);
    }
    ShowEntry();
    for (int i = 1; i <= kZeroKey; ++i) KeyPad(i)->SetTextColor(Qt::black);
    if (fromEnterKey && focusMain_) focusMain_();
}

// Focus events are only noted and still reach the box. Return and Esc give true, so neither the
// line edit nor the window handles them a second time.
bool FrmKeypad::eventFilter(QObject* watched, QEvent* event) {
    if (watched == freqText_) {
        if (event->type() == QEvent::FocusIn) typing_.Take(freqText_);
        if (event->type() == QEvent::FocusOut) typing_.Leave(freqText_);
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                Accept(false);
                return true;
            }
            if (key == Qt::Key_Escape) {
                entry_.Clear();
                ShowEntry();
                return true;  // the box keeps the focus, the window stays open
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmKeypad::ShowUnit() { unit_->setText(KeypadUnitText(cfg_.KHZ)); }

void FrmKeypad::showEvent(QShowEvent* event) {
    // The window is kept between openings; the unit may have changed while it was closed.
    ShowUnit();
    QWidget::showEvent(event);
}

void FrmKeypad::closeEvent(QCloseEvent* event) {
    const QPointF twips = AuxWindowTwips(this);
    cfg_.KeyPadLeft = std::round(twips.x());
    // The top is stored in 16 bits, so the rounded value is held to that range before the cast:
    // 40000 twips is stored as 32767.
    cfg_.KeyPadTop = static_cast<int16_t>(std::clamp(std::round(twips.y()), -32768.0, 32767.0));
    // The keyboard claim is given up here too, so that it does not depend on a FocusOut reaching
    // the box during the close.
    typing_.Leave(freqText_);
    QWidget::closeEvent(event);
}
