/*
 * Joins the main window's tuning widgets to the handler objects that tune the receiver. Widget
 * signals go to a handler, the handler works on the radio and settings, and it shows its results
 * by calling back through the view functions here, which set the widgets. Radio notifications
 * redraw the passband, the scale and the data offset. Keys take another path: a filter on the
 * whole application catches them before the focused widget does, and KeyPressed decides whether
 * the keyboard handler or the widget gets them. The constructor does the wiring; the load steps
 * then bring in the settings.
 */
#include "ui/main/tuning_wiring.h"

#include "controls/press_hold_repeat.h"
#include "core/tables.h"
#include "controls/tuning_tips.h"
#include "ui/main/button_rows.h"
#include "ui/main/corlan_menus.h"
#include "ui/main/data_modes_panel.h"
#include "ui/main/display_panel.h"
#include "ui/main/memory_panel.h"
#include "ui/main/panel_style.h"
#include "ui/main/slide_rule_panel.h"
#include "ui/main/tool_tips.h"
#include "ui/main/tuning_panel.h"
#include "ui/widgets/bgr_color.h"
#include "ui/widgets/frame_group.h"
#include "ui/widgets/frame_pacer.h"
#include "ui/widgets/notice_label.h"
#include "ui/widgets/panel_button.h"
#include "ui/widgets/passband_picture.h"
#include "ui/widgets/rotary_knob.h"
#include "ui/widgets/seven_segment_digit.h"
#include "ui/widgets/slide_rule.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollBar>

namespace {
constexpr quint32 kDataIdleColour = 12632256;    // grey
constexpr quint32 kDataActiveColour = 12648447;  // light yellow
// A pattern of segments, not a digit, so it is shown with the LED in mask mode.
constexpr int kPlaceholderMask = 2;

QAction* CheckItem(QMenu* menu, const QString& text) {
    QAction* a = menu->addAction(text);
    a->setCheckable(true);
    return a;
}

// The search starts at the parent, so an object is not its own ancestor. A null on either side
// gives false, which covers a key target that has been deleted meanwhile.
bool IsAncestor(const QObject* ancestor, const QObject* o) {
    for (o = o ? o->parent() : nullptr; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}
}  // namespace

// The handlers take references to the members before them, and keyboard_ also takes controls_, so
// the order in which the class declares these members must stay as it is. The main window is the
// QObject parent and so owns this object.
TuningWiring::TuningWiring(const Services& services, const Panels& panels, PressHoldRepeat& repeat,
                           std::function<void()> adjForKhz)
    : QObject(services.MainWindow()),
      w_(*services.MainWindow()),
      panels_(panels),
      tips_(services.Tips()),
      adjForKhz_(std::move(adjForKhz)),
      radio_(services.Receiver()),
      cfg_(services.Settings()),
      typing_(services.Typing()),
      rx_(services.Receiver().State()),
      dialogs_(services.Dialogs()),
      controls_(radio_, cfg_, repeat),
      keyboard_(radio_, cfg_, services.Buttons(), controls_, typing_),
      passband_(radio_),
      slide_(radio_, cfg_, panels.slide.PicSlide()->CenterX()),
      vfo_(radio_) {
    // Each handler gets its view before any signal is connected, so none can be called with
    // nowhere to show its result.
    controls_.SetView(this);
    keyboard_.SetView(this);
    passband_.SetView(this);
    slide_.SetView(this);
    vfo_.SetView(this);
    // The passband picture draws the mode, filter, shift and data offset: it follows them.
    RadioNotifier& n = radio_.Notifier();
    connect(&n, &RadioNotifier::modeChanged, this, [this] { passband_.Redraw(); });
    connect(&n, &RadioNotifier::filterChanged, this, [this] { passband_.Redraw(); });
    connect(&n, &RadioNotifier::shiftChanged, this, [this] { passband_.Redraw(); });
    // The setting is read on each signal, so turning the slide rule on or off takes effect at the
    // next frequency shown.
    connect(&n, &RadioNotifier::frequencyShown, this, [this] {
        if (cfg_.DisplaySlide) UpdateScale();
    });
    connect(&n, &RadioNotifier::dataOffsetShown, this, &TuningWiring::ShowDataOffset);
    connect(&n, &RadioNotifier::dataModesClosed, this, &TuningWiring::HideDataModes);
    keyboard_.AdjForKHZ = [this] { adjForKhz_(); };

    QLabel* band = panels_.display.BandLabel();
    // ShowRefusal places the notice by the band label's coordinates, so the two must have the same
    // parent.
    notice_ = new NoticeLabel(band->parentWidget());
    notice_->setObjectName(QStringLiteral("RefusalNotice"));
    notice_->setFont(band->font());

    WireTuneFrame();
    WirePictures();
    WireVfoAndData();
    BuildMenus();
    // This comes last because the filter uses the panels, the handlers and the notice as soon as
    // events arrive.
    qApp->installEventFilter(this);
}

// The filter is taken off while the handlers still exist. QObject's own destructor would drop it
// too, but only after the members are gone.
TuningWiring::~TuningWiring() { qApp->removeEventFilter(this); }

// ---- The "Tune" frame ----

void TuningWiring::WireTuneFrame() {
    TuningPanel& t = panels_.tuning;
    ToolTips& tips = tips_;

    RotaryKnob* knob = t.TuneKnob();
    connect(knob, &RotaryKnob::pressed, this, [this](Qt::MouseButton b) { controls_.KnobPressed(b); });
    connect(knob, &RotaryKnob::released, this, [this](Qt::MouseButton) { controls_.KnobReleased(); });
    connect(knob, &RotaryKnob::doubleClicked, this, [this] { controls_.KnobDoubleClicked(); });
    connect(knob, &RotaryKnob::dragStarted, this, [this] { controls_.KnobDragStarted(); });
    connect(knob, &RotaryKnob::dragTurned, this, [this](double degrees) { controls_.KnobDragged(degrees); });
    // The step is read when the wheel turns, not when the signal is connected, so a step chosen
    // later applies at once.
    connect(knob, &RotaryKnob::wheelTurned, this, [this](int n) { controls_.Wheel(n, rx_.CurStepHz); });
    tips.Bind(knob, QString::fromLatin1(TuningTips::kTuneKnob));

    for (int i = 0; i < 2; ++i) {
        PanelButton* b = t.UpDown(i);
        // Press and release are wired separately instead of as one click, because holding the
        // button down has a meaning of its own for the controls.
        connect(b, &PanelButton::mousePressed, this,
                [this, i](Qt::MouseButton button) { controls_.UpDownPressed(i, button); });
        connect(b, &PanelButton::mouseReleased, this, [this] { controls_.UpDownReleased(); });
        // The text comes from a function because it contains the current step; a fixed string
        // would keep the step of start-up.
        tips.Bind(b, [this, i] { return TuningTips::UpDown(i, rx_.CurStepHz); });

        PanelButton* k = t.KnobSweep(i);
        connect(k, &PanelButton::mousePressed, this, [this, i] { controls_.KnobSweepPressed(i); });
        tips.Bind(k, QString::fromLatin1(TuningTips::kKnobSweep[i]));
    }
    for (int i = 0; i < 3; ++i) {
        PanelButton* b = t.Sweep(i);
        connect(b, &PanelButton::mousePressed, this,
                [this, i](Qt::MouseButton button) { controls_.SweepPressed(i, button); });
        tips.Bind(b, QString::fromLatin1(TuningTips::kSweep[i]));
    }
    connect(t.TSSpeed(), &QScrollBar::valueChanged, this, [this](int v) { controls_.SetSpeed(v); });
    tips.Bind(t.SpeedLabel(), QString::fromLatin1(TuningTips::kSpeedLabel));
}

// ---- Passband picture and slide rule ----

void TuningWiring::WirePictures() {
    PassbandPicture* pbs = panels_.passband;
    connect(pbs, &PassbandPicture::pressed, this, [this] { passband_.MouseDown(); });
    connect(pbs, &PassbandPicture::released, this, [this] { passband_.MouseUp(); });
    connect(pbs, &PassbandPicture::moved, this, [this](double x) { passband_.MouseMove(x); });
    connect(pbs, &PassbandPicture::doubleClicked, this, [this] { passband_.DoubleClick(); });

    // The mouse button is dropped here, so whichever one is pressed counts as a click on the rule,
    // while the nudge buttons below pass theirs on.
    connect(panels_.slide.PicSlide(), &SlideRule::pressed, this,
            [this](Qt::MouseButton, double x) { slide_.Clicked(x); });
    connect(panels_.slide.PicSlide(), &SlideRule::wheeled, this, [this](int n) { controls_.Wheel(n, rx_.CurStepHz); });
    // Over a digit the wheel tunes by that digit's place value and not by the current step, though
    // both go through the same Wheel call.
    connect(&panels_.display, &DisplayPanel::digitWheeled, this,
            [this](int i, int n) { controls_.Wheel(n, static_cast<int32_t>(Tables::DigitPlaceValues[i])); });
    for (int i = 0; i < 2; ++i) {
        PanelButton* b = panels_.slide.CmdSlide(i);
        connect(b, &PanelButton::mousePressed, this, [this, i](Qt::MouseButton button) { slide_.Nudge(i, button); });
        tips_.Bind(b, QString::fromLatin1(TuningTips::kSlide[i]));
    }
}

void TuningWiring::LoadGeometry() {
    const auto& cfg = cfg_;
    // The constructor took the rule's centre as it was then. The rule changes size with the
    // screen's twips per pixel, so the centre is read again here; a stale one would put clicks at
    // the wrong frequency.
    slide_.SetCenterX(panels_.slide.PicSlide()->CenterX());
    panels_.passband->SetColors(FromBgr(cfg.PBForecolor), FromBgr(cfg.PBBWColor));
}

void TuningWiring::UpdateScale() { panels_.slide.PicSlide()->UpdateScale(rx_.CurFreqMHz, cfg_.MinFreq, cfg_.KHZ); }

void TuningWiring::DrawPassband(double x, int shiftHz) {
    const auto& rx = rx_;
    // Sign and filter width are taken from the receiver at the moment of drawing, so a redraw
    // after a mode or filter change needs no arguments for them.
    panels_.passband->DrawPBS(x, shiftHz, rx.PBTSign, FilterWidthOf(rx.CurFilterNumber));
}

void TuningWiring::ReprintPassbandValue() { panels_.passband->ReprintValue(); }

// ---- VFO and data modes ----

void TuningWiring::WireVfoAndData() {
    ToolTips& tips = tips_;

    PanelButton* toggle = panels_.lower.ToggleVFO();
    connect(toggle, &PanelButton::clicked, this, [this] { vfo_.ToggleVfo(); });
    tips.Bind(toggle, QString::fromLatin1(TuningTips::kToggleVfo));

    PanelButton* data = panels_.data;
    connect(data, &PanelButton::clicked, this, [this] { vfo_.OpenDataModes(); });
    tips.Bind(data, QString::fromLatin1(TuningTips::kDataButton));
    ShowDataButtonActive(false);

    DataModesPanel& modes = panels_.dataModes;
    connect(&modes, &DataModesPanel::optionClicked, this, [this](int i) {
        // A click on a selected option would clear it; the choice stays shown as made.
        ShowDataOption(i);
        vfo_.ChooseDataMode(i);
    });
    connect(modes.Frame(), &FrameGroup::clicked, this, [this] { vfo_.DataFrameClicked(); });
    tips.Bind(modes.Frame(), QString::fromLatin1(TuningTips::kDataFrame));
    for (int i = 0; i < 4; ++i) tips.Bind(modes.OfsOption(i), QString::fromLatin1(TuningTips::kDataOption[i]));

    // Its double-click reaches the application filter below.
    QLabel* offset = panels_.display.OffsetLabel();
    // The condition is tested on each mouse move over the label, so the tip first appears once
    // there is an offset to clear.
    tips.BindWhen(offset, QString::fromLatin1(TuningTips::kOffsetLabel), [this] { return rx_.DataOffset != 0; });
}

void TuningWiring::ShowVfoCaption(const QString& caption) { panels_.lower.ShowVfo(caption); }

void TuningWiring::ShowDataButtonActive(bool active) {
    panels_.data->SetBackColor(FromBgr(active ? kDataActiveColour : kDataIdleColour));
}

void TuningWiring::ShowDataModes(bool shown) {
    DataModesPanel& modes = panels_.dataModes;
    // Raised first, so the panel is not hidden behind sibling widgets that share its place.
    if (shown) modes.raise();
    modes.setVisible(shown);
}

void TuningWiring::HideDataModes() { ShowDataModes(false); }

void TuningWiring::ShowDataOption(int i) { panels_.dataModes.ShowOption(i); }

void TuningWiring::ShowOffsetLabel(const QString& text) { panels_.display.OffsetLabel()->setText(text); }

// The text alone decides the button's colour: an empty text means no data offset and turns it
// grey, anything else light yellow.
void TuningWiring::ShowDataOffset(const QString& text) {
    ShowOffsetLabel(text);
    ShowDataButtonActive(!text.isEmpty());
}

// ---- Menus ----

void TuningWiring::BuildMenus() {
    CorlanMenus& menus = panels_.menus;

    vfoMenu_ = new QMenu(QStringLiteral("&VFO"), &w_);
    const char* const swapTexts[] = {"VFO A to VFO B", "VFO B to VFO A", "Swap VFO A / VFO B"};
    for (int i = 0; i < 3; ++i) {
        swapVfo_[i] = vfoMenu_->addAction(QString::fromLatin1(swapTexts[i]));
        connect(swapVfo_[i], &QAction::triggered, this, [this, i] { vfo_.SwapVfo(i); });
    }
    menus.InsertBeforeOptions(vfoMenu_);

    QMenu* options = menus.OptionsMenu();
    QAction* before = menus.PortMenuAction();
    auto* offsets = new QMenu(QStringLiteral("Frequency OffSets"), options);
    // Slot 0 is only a filler, so that the index matches the item numbers 1 to 3 given to the
    // offset handler; ofsx_[0] stays null.
    const char* const offsetTexts[] = {"", "Auto", "Offset 2", "Offset 3"};
    for (int i = 1; i <= 3; ++i) {
        ofsx_[i] = CheckItem(offsets, QString::fromLatin1(offsetTexts[i]));
        // Triggered fires for the operator's choice but not for setChecked, so ShowOffsetMenu can
        // set the checks without starting another choice.
        connect(ofsx_[i], &QAction::triggered, this, [this, i] { vfo_.OffsetMenuChosen(i); });
    }
    options->insertMenu(before, offsets);

    auto* snap = new QMenu(QStringLiteral("Snap in Slide Rule Tune"), options);
    doSnap_[0] = CheckItem(snap, QStringLiteral("No"));
    doSnap_[1] = CheckItem(snap, QStringLiteral("Yes"));
    for (int i = 0; i < 2; ++i) connect(doSnap_[i], &QAction::triggered, this, [this, i] { slide_.SetSnap(i); });
    // Both submenus go in before the same action, so the one inserted first, the offsets, stands
    // above this one.
    options->insertMenu(before, snap);
}

// Items count from 1 and captions from 0: with checked 2, item 2 shows captions[1] and is the only
// one checked. A number outside 1 to 3 clears all the checks.
void TuningWiring::ShowOffsetMenu(int checked, const std::array<QString, 3>& captions) {
    for (int i = 1; i <= 3; ++i) {
        ofsx_[i]->setText(captions[i - 1]);
        ofsx_[i]->setChecked(i == checked);
    }
}

void TuningWiring::ShowSnapChecks(bool snap) {
    doSnap_[0]->setChecked(!snap);
    doSnap_[1]->setChecked(snap);
}

// ---- Load and activation ----

void TuningWiring::LoadSpeed() {
    QScrollBar* speed = panels_.tuning.TSSpeed();
    const int value = cfg_.VarSpeeds;
    // The scroll bar limits the value to its range of 0 to 11, so a setting of 15 stands at 11.
    // That is why the call below passes the slider's value and not the setting. When the slider
    // does move, SetSpeed runs twice with the same value.
    speed->setValue(value);
    // The slider signals only a change; the divisor must follow the setting also when the
    // slider already stood there.
    controls_.SetSpeed(speed->value());
}

void TuningWiring::LoadKnob() { controls_.SetKnobPosition(TuningPanel::kKnobRest); }

void TuningWiring::LoadOffsetMenu() { vfo_.SetUpOffsetMenu(1); }

void TuningWiring::LoadSnapChecks() { slide_.ShowSnapChecks(); }

void TuningWiring::Activated() { HideDataModes(); }

// ---- The rest of what the handlers show ----

void TuningWiring::ShowKnobPosition(double position) { panels_.tuning.TuneKnob()->SetPosition(position); }

void TuningWiring::PresentKnobFrame() { FramePacer::Instance().FrameNow(); }

void TuningWiring::MarkMemoryButton(int n) { panels_.memory.MarkButton(n); }

// Positions outside 0 to 7 are ignored, here and in the two functions below, so callers need not
// check them.
void TuningWiring::ShowLedPlaceholder(int i) {
    if (i < 0 || i > 7) return;
    SevenSegmentDigit* d = panels_.display.LED(i);
    d->setVisible(true);
    d->SetValueIsMask(true);
    d->SetValue(kPlaceholderMask);
}

void TuningWiring::ShowLedDigit(int i, int digit) {
    if (i < 0 || i > 7) return;
    SevenSegmentDigit* d = panels_.display.LED(i);
    d->setVisible(true);
    // Mask mode is switched off again because a placeholder may have stood here; otherwise the
    // digit would be taken as a pattern of segments.
    d->SetValueIsMask(false);
    d->SetValue(digit);
}

void TuningWiring::ShowLedDecimal(int i, bool on) {
    if (i >= 0 && i <= 7) panels_.display.LED(i)->SetShowDecimal(on);
}

// ---- Keyboard ----

bool TuningWiring::MainWindowVisible() const { return w_.isVisible(); }

void TuningWiring::ShowRefusal(const QString& why) {
    // Over the offset and band labels, as wide as the row of state labels below them, in the
    // display's own colours.
    const DisplayPanel& d = panels_.display;
    const QLabel* band = d.BandLabel();
    const int left = d.OffsetLabel()->x();
    // QRect::right() is the last pixel inside, hence the + 1: with left at 10 and a label from 200
    // that is 50 wide, right() is 249 and the width 240.
    const QRect area(left, band->y(), d.Label(4)->geometry().right() + 1 - left, band->height());
    // The palette is copied at each showing, so the notice follows a change of the display's
    // colours.
    notice_->setPalette(band->palette());
    notice_->Show(why, area);
}

bool TuningWiring::IsBox(const QObject* target) const {
    const auto* f = qobject_cast<const QWidget*>(target);
    // The frequency box is left out although it is a line edit, so the arrow and page keys go on
    // tuning while it has the focus.
    if (!f || f->window() != &w_ || f == panels_.display.FreqEntry()) return false;
    // A level knob with the focus turns itself with these keys.
    if (const auto* knob = qobject_cast<const RotaryKnob*>(f)) return !knob->HoldMode();
    return qobject_cast<const QAbstractItemView*>(f) || qobject_cast<const QAbstractSpinBox*>(f) ||
           qobject_cast<const QComboBox*>(f) || qobject_cast<const QLineEdit*>(f) ||
           qobject_cast<const QAbstractSlider*>(f);
}

bool TuningWiring::PressesButton(const QObject* target, int qtKey) const {
    const auto* button = qobject_cast<const QAbstractButton*>(target);
    // A key that a child ignored can also arrive at a button's parent chain, so the button must
    // have the focus itself to claim the key.
    if (!button || !button->hasFocus()) return false;
    if (qtKey != Qt::Key_Space && qtKey != Qt::Key_Return && qtKey != Qt::Key_Enter) return false;
    // Space stops a running sweep wherever the focus is; during an entry the keys are the entry's.
    return !controls_.KnobSweeping() && !controls_.ButtonSweeping() && !keyboard_.EntryMode();
}

void TuningWiring::FocusMainWindow() { w_.setFocus(Qt::OtherFocusReason); }

void TuningWiring::FocusFreqEntry() { panels_.display.FreqEntry()->setFocus(Qt::OtherFocusReason); }

void TuningWiring::ShowFreqEntry() {
    QLineEdit* box = panels_.display.FreqEntry();
    // QLineEdit::setText moves the cursor to the end and drops the selection, so it is skipped
    // when the text already agrees.
    if (box->text() != keyboard_.FreqEntryText()) box->setText(keyboard_.FreqEntryText());
}

bool TuningWiring::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: return KeyPressed(watched, event);
    case QEvent::MouseButtonDblClick:
        // The double-click only triggers the clearing; returning false lets the label receive it
        // as usual.
        if (watched == panels_.display.OffsetLabel()) vfo_.ClearDataOffset();
        return false;
    default: return false;
    }
}

bool TuningWiring::KeyPressed(QObject* watched, QEvent* event) {
    // Qt delivers a key to the native window object first, which is not a widget, and then to the
    // focused widget. Only the second counts here. Dialogs and open popup menus are windows of
    // their own, so their keys pass untouched.
    if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != &w_) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // A key ignored by a combo box comes here again for the panel around it: same event, same
    // time, and the panel is an ancestor of the box. The remembered target stays the first
    // receiver, so each parent further up matches as well.
    if (event == lastKey_ && key->timestamp() == lastKeyTime_ && IsAncestor(watched, lastKeyTarget_))
        return false;  // on its way up
    // A non-null lastKey_ means a reset is already queued, so one is enough for several keys
    // handled before the event loop runs again.
    if (!lastKey_)
        QMetaObject::invokeMethod(
            this, [this] { lastKey_ = nullptr; }, Qt::QueuedConnection);
    lastKey_ = event;
    lastKeyTime_ = key->timestamp();
    lastKeyTarget_ = watched;

    // Function keys are tried before the menu bar, buttons and boxes get their say, so they work
    // wherever the focus is in the window.
    if (keyboard_.FunctionKey(TuningKeyboard::FunctionKeyNumber(key->key()))) return true;
    // The menu bar's own keys while it is open from the keyboard, and a focused button's press.
    if (qobject_cast<const QMenuBar*>(watched) || PressesButton(watched, key->key())) return false;
    // Zero means the key is not a stepping key. For one that is, a box keeps it, and with Ctrl or
    // Alt it is left to shortcuts; Shift does not stop it.
    if (const int steps = TuningKeyboard::StepsForKey(key->key())) {
        if (IsBox(watched) || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
        keyboard_.StepsKey(steps);
        return true;
    }
    const int code = TuningKeyboard::CharacterCodeFor(key->key(), key->text());
    if (code == 0) return false;
    keyboard_.CharacterKey(code);
    // The box is filled from the keyboard handler's text. When the key is then swallowed, the box
    // does not type the same character a second time.
    ShowFreqEntry();
    // A text box elsewhere in the window that has the keyboard still gets its keys.
    return !typing_.TypingElsewhere();
}
