/*
 * Builds the main window and connects its panels, menus, secondary windows and the main timer. The
 * constructor creates the shared services first, then the panels, then the wiring objects that
 * join panels to the radio, and last the window registrations that need all of them. Later calls
 * are mostly passed on: display changes go through AdjForKHZ, activation through Activated, and a
 * close through closeEvent to the onExit callback. The destructor takes the parts down in a set
 * order, because they refer to one another and to members of this class.
 */
#include "ui/main/corlan.h"

#include "ui/aux_window_place.h"

#include "core/main_timer.h"
#include "core/text_format.h"
#include "memories/button_rules.h"
#include "ui/aux_window_buttons.h"
#include "ui/frequency_list/frequency_file_menu.h"
#include "ui/frequency_list/frequency_list_panel.h"
#include "ui/keypad/frm_keypad.h"
#include "ui/main/audio_panel.h"
#include "ui/main/button_rows.h"
#include "ui/main/corlan_menus.h"
#include "ui/main/data_file_saves.h"
#include "ui/main/data_modes_panel.h"
#include "ui/main/display_panel.h"
#include "ui/main/filter_step_panel.h"
#include "ui/main/keyboard_access.h"
#include "ui/main/link_status.h"
#include "ui/main/memory_panel.h"
#include "ui/main/memory_wiring.h"
#include "ui/main/mode_agc_panel.h"
#include "ui/main/panel_style.h"
#include "ui/main/slide_rule_panel.h"
#include "ui/main/station_here.h"
#include "ui/main/tool_tips.h"
#include "ui/main/tuning_panel.h"
#include "ui/main/tuning_wiring.h"
#include "ui/options/options_menus.h"
#include "ui/scheduler/sked_wiring.h"
#include "ui/secondary_windows.h"
#include "ui/widgets/analog_meter.h"
#include "ui/widgets/bgr_color.h"
#include "ui/widgets/panel_button.h"
#include "ui/widgets/passband_picture.h"
#include "ui/widgets/rotary_knob.h"
#include "ui/widgets/slide_rule.h"
#include "ui/window_table.h"
#include "ui/window_frame.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QTimer>

#include <cmath>

namespace {
// Centres a widget of its own fixed size in a region of the panel.
void CentreIn(QWidget* w, const QRect& region) {
    // Reads the widget's present size, so its size must be settled before the call. A widget 180
    // wide in a region 200 wide from x 262 lands at 262 + 10 = 272; one larger than the region
    // overhangs it on both sides.
    w->move(region.x() + (region.width() - w->width()) / 2, region.y() + (region.height() - w->height()) / 2);
}
}  // namespace

// The radio, the stores, the timer and the dialogs are used by reference and must outlive the
// window. A null clock selects the window's own systemClock_.
Corlan::Corlan(const SharedStores& stores, Radio& radio, MainTimer& mainTimer, OperatorDialogs& dialogs,
               const Clock* clock, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      stores_(stores),
      radio_(radio),
      mainTimer_(mainTimer),
      dialogs_(dialogs),
      clock_(clock ? *clock : systemClock_),
      repeat_(radio),
      digitTuner_(radio, repeat_) {
    setWindowTitle(kProgramName + QStringLiteral(" RX-320"));
    tips_ = new ToolTips(stores.settings, this);
    windows_ = new SecondaryWindows(TwipsPerPixelX(), TwipsPerPixelY(), this);
    windows_->SetMainWindow(this);
    // Services is given the windows and the tips by reference, so both exist by now. It must
    // itself exist before BuildPanel, where the frequency list takes it.
    services_ =
        std::make_unique<Services>(stores, typing_, selection_, radio, dialogs, *windows_, clock_, *tips_, *this);
    BuildPanel();

    menus_ = new CorlanMenus(menuBar(), radio, stores.settings, stores.portOverride, dialogs, this);
    // The menu's exit goes through close(), so it takes the same path as the title bar's button
    // and ends in closeEvent.
    menus_->onExit = [this] { close(); };
    menus_->onDisplayFormat = [this] {
        AdjForKHZ();
        if (stores_.settings.DisplaySlide) wiring_->UpdateScale();
    };

    // Takes references to panels made in BuildPanel and to the menus, so it can only come after
    // both. The steps below depend on it in turn: the file menu asks it for the VFO menu, and the
    // window registration for its keyboard and VFO.
    wiring_ = new TuningWiring(
        *services_, {*display_, *tuning_, pbsPic_, *slidePanel_, *lower_, dataButton_, *dataModes_, *memory_, *menus_},
        repeat_, [this] { AdjForKHZ(); });
    freqList_->markMemoryButton = [this](int n) { wiring_->MarkMemoryButton(n); };
    dataSaves_ = new DataFileSaves(*services_);
    linkStatus_ = new LinkStatus(*services_, *display_, *audio_);
    connect(this, &Corlan::loaded, linkStatus_, &LinkStatus::Loaded);
    memories_ =
        new MemoryWiring(*services_, mainTimer, *memory_, *buttonRow_, *menus_, *dataSaves_, [this] { AdjForKHZ(); });
    fileMenu_ = new FrequencyFileMenu(*services_, *menus_, wiring_->VfoMenu(), *freqList_);
    stationHere_ = new StationHere(stores_.settings, radio.State(), stores_.freqList, radio, *freqList_,
                                   display_->StationLabel(), clock_, this);
    memories_->stationName = [this](double freqMHz) { return stationHere_->NameFor(freqMHz); };
    // Asks wiring_ at the time of the call, so an answer is only possible while wiring_ lives; the
    // destructor deletes memories_ before it.
    memories_->sweepActive = [this] { return wiring_->Controls().SweepActive(); };

    RegisterWindows();
    windowsMenu_ = BuildWindowsMenu(menuBar(), centralWidget(), menus_->OptionsMenu());
    OrderTabStops({{modeAgc_},
                   {slidePanel_},
                   {filterStep_},
                   {tuning_},
                   {dataModes_},
                   {audio_, true},
                   {lower_, true},
                   {memory_},
                   {buttonRow_, true},
                   {freqList_}});
    // The keyboard starts on the tuning knob, where every key of the panel keeps its meaning.
    tuning_->TuneKnob()->setFocus(Qt::OtherFocusReason);

    // The panel has one size: the window follows its contents and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    radio.EnableMainTimer = [&mainTimer] { mainTimer.Enable(); };
    // The timer gets its host last, when the panels and wiring that the host's methods use are all
    // in place.
    mainTimer.SetHost(this);
}

Corlan::~Corlan() {
    // A text field that has the keyboard tells the claims it leaves it as it loses the focus:
    // that happens here, while the claims are still there, not as the window's widgets go.
    if (QWidget* field = focusWidget()) field->clearFocus();
    // These are children that Qt would delete only after this class's members, services_ among
    // them, are gone. Deleting them here keeps those members alive for their destructors. The
    // secondary windows go first, since they were registered with references to wiring_.
    delete windows_;
    windows_ = nullptr;
    delete memories_;
    delete wiring_;
    // The callback and the host pointer both outlive this window in objects it does not own, so
    // they are cleared.
    radio_.EnableMainTimer = nullptr;
    mainTimer_.SetHost(nullptr);
}

void Corlan::BuildPanel() {
    auto* panel = new QWidget(this);
    panel->setFixedSize(912, 404);
    SetWidgetBackColor(panel, PanelStyle::Faceplate());
    // Set before the child panels are made, because they inherit it and AudioPanel measures its
    // caption in its constructor.
    QFont font = panel->font();
    font.setPointSize(8);
    panel->setFont(font);
    setCentralWidget(panel);

    modeAgc_ = new ModeAgcPanel(radio_, *tips_, panel);
    modeAgc_->move(6, 6);
    display_ = new DisplayPanel(*tips_, panel);
    display_->move(124, 6);
    display_->Follow(radio_);
    slidePanel_ = new SlideRulePanel(panel);
    slidePanel_->SetTwipsPerPixel(TwipsPerPixelX(), TwipsPerPixelY());
    CentreIn(slidePanel_, {124, 168, 520, 36});
    filterStep_ = new FilterStepPanel(radio_, selection_, *tips_, panel);
    filterStep_->move(650, 6);

    tuning_ = new TuningPanel(panel);
    tuning_->move(6, 208);
    pbsPic_ = new PassbandPicture(panel);
    pbsPic_->setObjectName(QStringLiteral("PBSPic"));
    pbsPic_->SetTwipsPerPixel(TwipsPerPixelX(), TwipsPerPixelY());
    CentreIn(pbsPic_, {262, 214, 200, 120});
    audio_ = new AudioPanel(radio_, *tips_, panel);
    audio_->move(468, 208);
    lower_ = new LowerButtons(panel);
    lower_->move(710, 208);

    memory_ = new MemoryPanel(stores_.settings, stores_.buttons, *tips_, panel);
    memory_->move(6, 340);
    buttonRow_ = new ButtonRow(panel);
    buttonRow_->move(652, 340);
    // Made here and not at registration, because the tuning wiring takes this button in the
    // constructor.
    dataButton_ = new PanelButton(QStringLiteral("Data"), buttonRow_);
    buttonRow_->AddButton(dataButton_, ButtonRow::Data);

    // Shown while a data mode is chosen, over the passband picture, which it changes: there it
    // covers no button.
    dataModes_ = new DataModesPanel(panel);
    CentreIn(dataModes_, {262, 206, 200, 132});
    dataModes_->hide();

    // Below the panel, hidden until the "File" button shows it.
    freqList_ = new FrequencyListPanel(*services_, selection_, lower_, panel);
    // Starts at y 404, just under the panel's fixed height.
    freqList_->move(0, panel->height());

    // Both the press and the release must reach digitTuner_, which works with the same repeat_
    // object as the tuning wiring.
    connect(display_, &DisplayPanel::digitPressed, this,
            [this](int i, Qt::MouseButton b) { digitTuner_.Pressed(i, b); });
    connect(display_, &DisplayPanel::digitReleased, this,
            [this](int i, Qt::MouseButton b) { digitTuner_.Released(i, b); });
    // A press on the other VFO's digits does what the VFO toggle does.
    connect(display_, &DisplayPanel::otherVfoPressed, this, [this] { lower_->ToggleVFO()->click(); });
}

// ---- Secondary windows ----

void Corlan::RegisterWindows() {
    options_ = new OptionsMenus(*services_, *menus_);  // the "&Help" menu
    auxButtons_ = new AuxWindowButtons(*services_, mainTimer_, *wiring_, *filterStep_);
    // Captures the pointer by value, so auxButtons_ must be created before this line.
    wiring_->Keyboard().MiniStandsIn = [aux = auxButtons_] { return aux->MiniStandsIn(); };
    sked_ = new SkedWiring(*services_, mainTimer_, *dataSaves_, display_->SkedLabel());
    const ConfigScrPanel options{
        *display_,       pbsPic_,        *filterStep_,
        *audio_,         wiring_->Vfo(), [this](int which, quint32 colour) { ApplyDisplayColors(which, colour); },
        TwipsPerPixelY()};
    ::RegisterWindows({*services_, *wiring_, *freqList_, *filterStep_, options, *auxButtons_, *sked_, *options_},
                      {*buttonRow_, *lower_, menus_->OptionsMenu(), menus_->PortMenuAction(), options_->HelpMenu()});
}

// ---- Display colours and format ----

void Corlan::ApplyDisplayColors(int which, quint32 colour) {
    // The second colour is read from the settings at each call, so a new SubDisplayColor must be
    // stored there before this runs.
    display_->ApplyColors(which, FromBgr(colour), FromBgr(stores_.settings.SubDisplayColor));
}

// Brings everything that shows a frequency in the chosen unit up to date: the display's points,
// the list and the captions of the current memory bank. It runs from the display format menu and
// from the tuning and memory wiring, so it must be safe to repeat.
void Corlan::AdjForKHZ() {
    const auto& cfg = stores_.settings;
    display_->ShowDecimalPoints(cfg.KHZ);
    freqList_->ShowFrequencyUnit();
    memory_->ShowBank(BankCaption(cfg.BankNumber), BankCaptions(stores_.buttons, cfg.BankNumber, cfg.KHZ));
    // Find gives null when there is no keypad window to refresh. One that is made or shown later
    // reads the unit for itself, in its constructor or in showEvent.
    if (auto* pad = windows_->Find<FrmKeypad>(QString::fromLatin1(AuxWindowButtons::kKeypad))) pad->ShowUnit();
}

void Corlan::AskSaveOnExit(std::function<void()> then, bool unattended) {
    fileMenu_->AskSaveOnExit(std::move(then), unattended);
}
void Corlan::SaveListAtExit(std::function<void()> then) { fileMenu_->SaveListAtExit(std::move(then)); }

// ---- Position ----

double Corlan::TwipsPerPixelX() const { return 1440.0 / std::max(1, logicalDpiX()); }
// There are 1440 twips to an inch, so 96 dots per inch give 15 twips per pixel. The lower bound of
// 1 prevents a division by zero.
double Corlan::TwipsPerPixelY() const { return 1440.0 / std::max(1, logicalDpiY()); }

void Corlan::PlaceFromSettings() {
    const auto& cfg = stores_.settings;
    auto pixels = [](double twips, double perPixel) {
        // At 15 twips per pixel a stored 3000 becomes 200. The value is clamped before the cast,
        // because converting a double outside the range of int is undefined; a value that is not
        // finite becomes pixel 0.
        const double p = twips / perPixel;
        // A stored position that is no number, or far off any screen, leaves the window where it is.
        return std::isfinite(p) ? static_cast<int>(std::clamp(p, -32000.0, 32000.0)) : 0;
    };
    // The stored place is the frame's; it is kept on the screen the window opens on.
    PlaceFrame(this, QPoint(pixels(cfg.FormLeft, TwipsPerPixelX()), pixels(cfg.FormTop, TwipsPerPixelY())));
}

// The reverse of PlaceFromSettings, with the frame's position on both sides. Mixing it with the
// position of the contents would shift the window by the title bar at every start.
void Corlan::StorePosition() {
    const QPoint frame = FramePosition(this);
    stores_.settings.FormLeft = frame.x() * TwipsPerPixelX();
    stores_.settings.FormTop = frame.y() * TwipsPerPixelY();
}

// ---- Events ----

bool Corlan::eventFilter(QObject* watched, QEvent* event) {
    // The filter removes itself at the first paint, so this branch runs once for each time it is
    // installed. The zero timer waits until control is back in the event loop, and the paint event
    // itself is passed on.
    if (watched == centralWidget() && event->type() == QEvent::Paint) {
        centralWidget()->removeEventFilter(this);
        // The first picture is being painted: the list comes right after it reaches the screen.
        QTimer::singleShot(0, this, [this] { LoadStartUpList(); });
    }
    return QMainWindow::eventFilter(watched, event);
}

void Corlan::LoadStartUpList() {
    if (!startUpListPending_) return;
    // Cleared before the link is checked, so a load skipped because the program is ending is not
    // tried again later.
    startUpListPending_ = false;
    if (!radio_.Link().Ending()) fileMenu_->LoadLastFileInBackground();
}

bool Corlan::event(QEvent* event) {
    // Only the window's own activation is picked out here; the event still goes to QMainWindow for
    // its normal handling.
    if (event->type() == QEvent::WindowActivate) Activated();
    return QMainWindow::event(event);
}

void Corlan::Activated() {
    mainTimer_.Activated();
    wiring_->Activated();
    freqList_->HideSortFrame();
}

// Stops what tunes by itself, the two sweeps and the key repeat, before the secondary windows are
// closed. A window such as FrmKeypad writes its place to the settings in its closeEvent, so this
// has to run before the settings are saved.
void Corlan::StopForExit() {
    TuningControls& controls = wiring_->Controls();
    controls.StopKnobSweep();
    controls.StopButtonSweep();
    repeat_.Stop();
    Windows().CloseAll();
}

void Corlan::closeEvent(QCloseEvent* event) {
    // The shutdown ends the program itself; a close after it (or without one) just closes.
    if (radio_.Link().ClosingDown() || !onExit) {
        event->accept();
        return;
    }
    // The close is refused and onExit takes over; when the shutdown closes the window later,
    // ClosingDown is set and the branch above accepts it. The position is stored first, so that
    // onExit finds it in the settings.
    event->ignore();
    StorePosition();
    onExit();
}

SlideRule* Corlan::PicSlide() const { return slidePanel_->PicSlide(); }
void Corlan::ShowSkedLabel(const QString& text) { display_->SkedLabel()->setText(text); }
