/*
 * Shows the band scope window: it sweeps the receiver over a range around its frequency, plots the
 * signal levels and lets the operator tune by pressing on the plot. The widgets are built once in
 * the constructor, while the sweep engine exists only between showEvent and closeEvent. The engine
 * reports back through the Show, Draw and Pass methods, and the setup, sweep and drawing code
 * share the scope state s_. Setup comes before the scale is drawn, since the scale is read from
 * that state. Finished passes go into a history that feeds the waterfall and the saved files.
 */
#include "ui/scope/bscope.h"

#include "core/tables.h"
#include "core/units.h"
#include "scope/radio_scope_receiver.h"
#include "scope/scope_setup.h"
#include "scope/sweep_csv.h"
#include "scope/scope_names.h"
#include "ui/main/filter_step_panel.h"
#include "ui/scope/scope_names_panel.h"
#include "ui/widgets/bgr_color.h"
#include "ui/widgets/panel_button.h"
#include "ui/widgets/scope_names.h"
#include "ui/widgets/scope_plot.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// Places and sizes at 15 twips per pixel, the scale at which the plot has one column per sample.
constexpr int kClientWidth = 547;
// A least height: Build makes the client area taller when the two lists need more room.
constexpr int kClientHeight = 200;
constexpr int kPlotX = 20, kPlotY = 10;
constexpr int kStripWidth = 17;
constexpr int kMarkHeight = 10;
// The left legend ends where the plot begins: 3 + 17 = 20.
constexpr int kLeftLegendX = 3, kRightLegendX = 521;
constexpr int kButtonY = 154, kButtonHeight = 17;
constexpr int kButtonLeft = 6;
constexpr int kButtonGap = 1, kButtonPadding = 12;
// Least widths, which Build raises for a wider caption. At these widths the buttons start at x =
// 6, 50, 84, 128 and 181.
constexpr std::array<int, 5> kButtonWidth = {43, 33, 43, 52, 50};
constexpr std::array<const char*, 5> kButtonCaptions = {"Sweep", "Stop", "Close", "Refresh", "- Gain +"};
constexpr int kListY = 154, kListHeight = 43, kListMargin = 3, kLabelY = 168, kLabelGap = 4;
constexpr int kLegendPointSize = 5;
constexpr int kMarkWidth = 2;

// The order is that of the indexes in OptionField; an entry moved here must be moved there and in
// the kOption constants too.
constexpr std::array<const char*, 7> kOptionCaptions = {
    "Mute",          "Clear",           "Use User Selected Filter", "Snap To Selected Step Size", "Continuous Loop",
    "Force AM Mode", "Draw Solid Graph"};
constexpr int kOptionUserFilter = 2, kOptionLoop = 4;
// Captions and dialog titles share the index that ColourField takes, so the three must keep the
// same order.
constexpr std::array<const char*, 4> kColourCaptions = {"BackColor", "Grid Color", "Trace Color", "Legend Color"};
constexpr std::array<const char*, 4> kColourTitles = {"Band SCope BackColor", "Grid Color", "Band Scope Trace Color",
                                                      "Band Scope Legand Color"};
const QColor kMarkColour = Qt::black;
const QColor kMarkBack(0xC0, 0xC0, 0xC0);

// Returns a pointer into the live settings, so that one index serves both for reading the check
// marks in Opened and for writing them in OptionToggled.
bool* OptionField(SettingsFields& cfg, int index) {
    switch (index) {
    case 0: return &cfg.BSMute;
    case 1: return &cfg.BSClear;
    case 2: return &cfg.BSDefaultFilter;
    case 3: return &cfg.BSSnap;
    case 4: return &cfg.BSLoop;
    case 5: return &cfg.BSAMMode;
    default: return &cfg.BSSolid;
    }
}

uint32_t* ColourField(SettingsFields& cfg, int index) {
    switch (index) {
    case 0: return &cfg.BSBackColor;
    case 1: return &cfg.BSGridColor;
    case 2: return &cfg.BSTraceColor;
    default: return &cfg.BSLegandColor;
    }
}

// Signals are blocked because clearing and refilling move the current row, which would otherwise
// run the list's click handler. The value behind each text goes into the user role, where the
// handlers read it.
void FillList(QListWidget* list, const auto& rows) {
    const QSignalBlocker block(list);
    list->clear();
    for (const ListRow& row : rows) {
        auto* item = new QListWidgetItem(row.text, list);
        item->setData(Qt::UserRole, row.data);
    }
}
}  // namespace

// ---- Strips ----

ScopeStrip::ScopeStrip(int width, int height, QWidget* parent)
    : QWidget(parent), image_(width, height, QImage::Format_RGB32) {
    setFixedSize(width, height);
    image_.fill(kMarkBack);
}

void ScopeStrip::Clear(const QColor& back) {
    image_.fill(back);
    update();
}

// The labels give the top of the text while QPainter draws from the baseline, so the font's ascent
// is added to y.
void ScopeStrip::DrawLabels(const std::vector<PlotText>& labels, const QColor& colour) {
    QPainter p(&image_);
    QFont font = p.font();
    font.setPointSize(kLegendPointSize);
    p.setFont(font);
    p.setPen(colour);
    for (const PlotText& t : labels) p.drawText(QPointF(t.x, t.y + QFontMetrics(font).ascent()), t.text);
    update();
}

// The mark is centred on x: with x = 250 and width 2 it covers columns 249 and 250 over the
// strip's full height.
void ScopeStrip::DrawMark(int x, int width, const QColor& colour) {
    QPainter p(&image_);
    p.fillRect(QRect(x - width / 2, 0, width, image_.height()), colour);
    update();
}

// Drawing goes into the image and painting only copies it, so an uncovered strip comes back
// without being drawn again.
void ScopeStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(rect(), image_);
}

// ---- Engine ----

// The sweep on the program's receiver link: the receiver hook lives as long as the window is
// open, so that nothing of the scope sits in the receive path while it is closed.
struct BScope::Engine {
    Engine(Radio& radio, SettingsFields& cfg, ScopeState& s, ScopeSweepView& view)
        : receiver(radio), sweep(cfg, radio.State(), s, receiver, timer, view) {
        // Attached only in the body, when the sweep that will receive the readings is fully built.
        receiver.Attach(sweep);
    }
    // The order of these members matters: the sweep holds references to the receiver and the
    // timer, so it must be built after them and is destroyed before them.
    RadioScopeReceiver receiver;
    QtScopeTimer timer;
    ScopeSweep sweep;
};

// ---- Window ----

BScope::BScope(const Services& services, FilterStepPanel& filterStep, std::function<bool()> miniStandsIn,
               QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      filterStep_(filterStep),
      cfg_(services.Settings()),
      selection_(services.Selection()),
      rx_(services.Receiver().State()),
      freqList_(services.FreqList()),
      radio_(services.Receiver()),
      dialogs_(services.Dialogs()),
      clock_(services.Time()),
      miniStandsIn_(std::move(miniStandsIn)) {
    setObjectName(QStringLiteral("BScope"));
    setWindowTitle(QStringLiteral("Band Scope"));
    Build();
    BuildMenus();
    // The window follows the size of its contents, which Build works out from the font, and the
    // operator cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // The marks follow every re-tune while the window is open; a sweep's own steps are not
    // the operator's tuning and leave them where they are.
    connect(&radio_.Notifier(), &RadioNotifier::frequencyChanged, this, [this] {
        if (open_ && radio_.Link().ReadingsHeldBy() != ReadingsHolder::Sweep) UpdateMark();
    });
}

BScope::~BScope() = default;

// Null while the window is closed, so callers have to test it.
ScopeSweep* BScope::Sweep() const { return engine_ ? &engine_->sweep : nullptr; }

void BScope::Build() {
    auto* client = new QWidget(this);
    client->setFixedSize(kClientWidth, kClientHeight);
    QFont font = client->font();
    font.setPointSize(8);
    client->setFont(font);
    // The plot's window above, what it names and keeps below.
    auto* whole = new QWidget(this);
    auto* column = new QVBoxLayout(whole);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(client);
    names_ = new ScopeNamesPanel(kPlotX, whole);
    names_->setFont(font);
    // A peak or a station is tuned exactly; only a press on the plot itself may snap to the step
    // size.
    names_->onPeakChosen = [this](const ScopePeak& p) { TuneHere(p.freqMHz); };
    column->addWidget(names_);
    setCentralWidget(whole);

    plot_ = new ScopePlot(client);
    plot_->setObjectName(QStringLiteral("BS"));
    plot_->move(kPlotX, kPlotY);
    plot_->onPointerMoved = [this](double x) { PlotPointerMoved(x); };
    plot_->onPressed = [this](double x) { PlotPressed(x); };
    stations_ = new ScopeStationMarks(plot_);
    stations_->onPressed = [this](const ScopeStation& st) { TuneHere(st.freqMHz); };
    // Pass 0 places the left legend and the mark strip below the plot, pass 1 the right legend and
    // the strip above it.
    for (int k = 0; k < 2; ++k) {
        legends_[k] = new ScopeStrip(kStripWidth, kPlotHeight, client);
        legends_[k]->move(k == 0 ? kLeftLegendX : kRightLegendX, kPlotY);
        marks_[k] = new ScopeStrip(kPlotWidth, kMarkHeight, client);
        marks_[k]->move(kPlotX, k == 0 ? kPlotY + kPlotHeight : 0);
    }
    // Each button at least as wide as its caption, so that "- Gain +" shows both its ends; the
    // row keeps its one-pixel gaps.
    const QFontMetrics metrics(font);
    int x = kButtonLeft;
    for (int k = 0; k < 5; ++k) {
        const QString caption = QString::fromLatin1(kButtonCaptions[k]);
        const int width = std::max(kButtonWidth[k], metrics.horizontalAdvance(caption) + kButtonPadding);
        cmdBS_[k] = new PanelButton(caption, client);
        cmdBS_[k]->setGeometry(x, kButtonY, width, kButtonHeight);
        x += width + kButtonGap;
    }
    connect(cmdBS_[0], &QPushButton::clicked, this, [this] {
        if (!engine_ || radio_.Link().ReadingsHeldBy() == ReadingsHolder::Scanner) return;  // the scanner holds it
        // A message left from the last sweep must not stand beside the new one.
        noAnswer_->clear();
        engine_->sweep.Start();
    });
    connect(cmdBS_[1], &QPushButton::clicked, this, [this] {
        if (engine_) engine_->sweep.Stop();
    });
    connect(cmdBS_[2], &QPushButton::clicked, this, [this] { CloseClicked(); });
    connect(cmdBS_[3], &QPushButton::clicked, this, [this] { RefreshClicked(); });
    // Gain needs the place of the press, since the button's two halves act differently, so clicked
    // would not do.
    connect(cmdBS_[4], &PanelButton::mousePressed, this, [this](Qt::MouseButton, QPoint pos) { GainPressed(pos.x()); });

    filterList_ = new QListWidget(client);
    sweepList_ = new QListWidget(client);
    // Both lists as tall as the six sweep widths (the filter list scrolls through its many), and
    // the window tall enough for them: with three rows showing, the chosen width was often
    // scrolled out of sight.
    FillList(sweepList_, SweepListRows());
    // With rows of 13 pixels, six of them and a frame of 1, the height is 78 + 2 = 80, and the
    // client area below becomes 154 + 80 + 3 = 237 pixels high.
    const int listHeight =
        std::max(kListHeight, sweepList_->sizeHintForRow(0) * sweepList_->count() + 2 * sweepList_->frameWidth());
    filterList_->setGeometry(311, kListY, 53, listHeight);
    sweepList_->setGeometry(460, kListY, 72, listHeight);
    client->setFixedSize(kClientWidth, std::max(kClientHeight, kListY + listHeight + kListMargin));
    // Each caption ends just left of its list, whatever the font makes of its width.
    for (const auto& [caption, list] : {std::pair{"Filter", filterList_}, std::pair{"Sweep Width ", sweepList_}}) {
        auto* label = new QLabel(QString::fromLatin1(caption), client);
        label->adjustSize();
        // The right edge is what is fixed: the Filter caption ends at 311 - 4 = 307 however wide
        // it turns out.
        label->move(list->x() - kLabelGap - label->width(), kLabelY);
    }
    // This signal also comes when the row is moved by keyboard or by code, which is why
    // setCurrentRow is called elsewhere with signals blocked.
    connect(sweepList_, &QListWidget::currentRowChanged, this, [this](int row) { SweepListClicked(row); });
    connect(filterList_, &QListWidget::currentRowChanged, this, [this](int row) { FilterListClicked(row); });

    noAnswer_ = new QLabel(client);
    noAnswer_->setGeometry(kButtonLeft, kButtonY + kButtonHeight + 4, 250, 20);
}

void BScope::BuildMenus() {
    QMenu* options = menuBar()->addMenu(QStringLiteral("Options"));
    for (int k = 0; k < 7; ++k) {
        options_[k] = options->addAction(QString::fromLatin1(kOptionCaptions[k]));
        options_[k]->setCheckable(true);
        // triggered comes from the operator's choice but not from setChecked, so loading the check
        // marks in Opened does not run OptionToggled.
        connect(options_[k], &QAction::triggered, this, [this, k](bool on) { OptionToggled(k, on); });
    }
    // Looping is for the store to switch on; the menu only shows it.
    options_[kOptionLoop]->setEnabled(false);
    options->addSeparator();
    repeat_ = options->addAction(QStringLiteral("Repeat"));
    repeat_->setCheckable(true);
    // The choice can be made without an engine; Opened passes the check mark on to each new one.
    connect(repeat_, &QAction::toggled, this, [this](bool on) {
        if (engine_) engine_->sweep.SetRepeat(on);
    });
    saveSweep_ = options->addAction(QStringLiteral("Save Sweep..."));
    connect(saveSweep_, &QAction::triggered, this, [this] { SaveSweep(); });

    QMenu* colours = menuBar()->addMenu(QStringLiteral("Colors"));
    for (int k = 0; k < 4; ++k) {
        colours_[k] = colours->addAction(QString::fromLatin1(kColourCaptions[k]));
        connect(colours_[k], &QAction::triggered, this, [this, k] { PickColour(k); });
    }
}

// ---- Opening and closing ----

void BScope::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A show event also arrives when a minimized window is restored; open_ keeps that from
    // starting the scope afresh over a running sweep.
    if (!open_) Opened();
}

void BScope::Opened() {
    open_ = true;
    // The scope state is opened first, because the engine built next works on it and the sweep
    // width row below is read from it.
    OpenScopeState(s_, rx_, cfg_);
    engine_ = std::make_unique<Engine>(radio_, cfg_, s_, *this);
    engine_->receiver.miniStandsIn = miniStandsIn_;
    engine_->sweep.SetRepeat(repeat_->isChecked());

    FillList(sweepList_, SweepListRows());
    {
        const QSignalBlocker block(sweepList_);
        // Unblocked, this would run SweepListClicked and set up the frequencies before the filter
        // list and the options are filled.
        sweepList_->setCurrentRow(SweepRowFor(s_.SweepWidth));
    }
    FillList(filterList_, FilterListRows());
    for (int k = 0; k < 7; ++k) options_[k]->setChecked(*OptionField(cfg_, k));
    filterList_->setEnabled(cfg_.BSDefaultFilter);

    // The colours must be set before DrawScale, which takes the legends' colours from the plot.
    ApplyColours();
    SetupFreqs();
    DrawScale();
    s_.Gain = 1;
    ShowSweeping(false);
    ShowGainEnabled(false);
    noAnswer_->clear();
}

// The engine goes last, after the sweep has stopped and the state is closed. With open_ false a
// further close event skips all of this.
void BScope::closeEvent(QCloseEvent* event) {
    if (open_) {
        // Closed in the middle of a sweep: the receiver is put back now, since nothing of the
        // sweep runs on once the window is gone.
        if (engine_ && engine_->sweep.Running()) engine_->sweep.Stop();
        CloseScopeState(s_, cfg_);
        engine_.reset();
        open_ = false;
    }
    QMainWindow::closeEvent(event);
}

// Stops the sweep, tunes back to the frequency in the receiver state without storing it, and
// leaves the rest of the cleanup to closeEvent.
void BScope::CloseClicked() {
    if (engine_) engine_->sweep.Stop();
    radio_.TuneTo(rx_.CurFreqMHz, {.store = false});
    close();
}

// ---- Setup and drawing ----

void BScope::SetupFreqs() {
    // The free function does the calculation on s_; ApplySetup then shows its result in the filter
    // list and on the scale.
    ApplySetup(::SetupFreqs(s_, rx_.CurFreqMHz, cfg_));
    ShowCaption();
}

void BScope::ApplySetup(const SetupResult& setup) {
    // The list shows the filter the sweep will use: the scope's profile when the operator's
    // choice is on, the receiver's own filter (greyed) when it is off.
    const std::optional<int> row =
        cfg_.BSDefaultFilter ? setup.filterRow : std::optional<int>(FilterRowFor(rx_.CurFilterNumber));
    // Without a row the list keeps its selection. Signals are blocked so that showing a filter is
    // not taken for the operator choosing one, which FilterListClicked would write to the
    // settings.
    if (row) {
        const QSignalBlocker block(filterList_);
        filterList_->setCurrentRow(*row);
    }
    if (setup.redrawScale) DrawScale();
}

// Only hands the plot its colours, converted from the BGR values in the settings; both callers
// redraw the scale afterwards.
void BScope::ApplyColours() {
    const auto& cfg = cfg_;
    plot_->SetColors(
        {FromBgr(cfg.BSBackColor), FromBgr(cfg.BSGridColor), FromBgr(cfg.BSTraceColor), FromBgr(cfg.BSLegandColor)});
}

// Draws the plot's scale first, then both legend strips in the plot's own colours, and ends with
// the captions, stations and marks.
void BScope::DrawScale() {
    plot_->DrawScale(s_, rx_.CurFreqMHz, cfg_.KHZ);
    const auto& colours = plot_->colors();
    for (int k = 0; k < 2; ++k) {
        legends_[k]->Clear(colours.back);
        legends_[k]->DrawLabels(LegendLabels(plot_->geometry(), kStripWidth, k == 0), colours.legend);
    }
    DrawCaptions();
}

// The marks are put in the middle of the plot here, not at the receiver's frequency; a caller that
// needs them there follows with UpdateMark.
void BScope::DrawCaptions() {
    plot_->DrawCaptions(s_, rx_.CurFreqMHz, cfg_.KHZ);
    ShowStations();
    for (ScopeStrip* mark : marks_) {
        mark->Clear(kMarkBack);
        mark->DrawMark(kPlotWidth / 2, kMarkWidth, kMarkColour);
    }
}

// MarkX gives no value when there is no place to mark; the strips are then left cleared, so no old
// mark stays behind.
void BScope::UpdateMark() {
    const std::optional<int> x = MarkX(s_, rx_.CurFreqMHz);
    for (ScopeStrip* mark : marks_) {
        mark->Clear(kMarkBack);
        if (x) mark->DrawMark(*x, kMarkWidth, kMarkColour);
    }
}

// Sweep, Close and Refresh are locked during a sweep and Stop stays usable throughout. The title
// bar can still close the window, so closeEvent has to stop a running sweep itself.
void BScope::ShowSweeping(bool on) {
    for (int k : {0, 2, 3}) cmdBS_[k]->setEnabled(!on);
    cmdBS_[1]->setEnabled(true);
    sweepList_->setEnabled(!on);
}

// The button's enabled state is also the flag that RefreshClicked and GainPressed test before they
// touch the gain or the samples.
void BScope::ShowGainEnabled(bool on) { cmdBS_[4]->setEnabled(on); }

void BScope::ClearPlot() { DrawScale(); }

void BScope::ShowCaption() { setWindowTitle(ScopeCaption(s_.CenterFreq, cfg_.KHZ)); }

void BScope::ShowFilter(int widthHz) { plot_->DrawText(FilterText(plot_->geometry(), widthHz)); }

void BScope::ResetCursor() { plot_->ResetCursor(); }

void BScope::ShowStep(double freqMHz) { plot_->DrawText(StepText(plot_->geometry(), freqMHz, cfg_.KHZ)); }

void BScope::DrawPoint(int i, int16_t value) { plot_->DrawPoint(i, value, cfg_.SMeterMax, cfg_.BSSolid); }

void BScope::ShowFrequency(double freqMHz) { ShowStep(freqMHz); }

// Shares its label with ShowStopped, so the later of the two messages is the one that shows.
void BScope::ShowNoAnswer(int unansweredSteps) { noAnswer_->setText(NoAnswerText(unansweredSteps)); }

void BScope::ShowStopped(const QString& why) { noAnswer_->setText(why); }

// ---- Controls ----

void BScope::RefreshClicked() {
    SetupFreqs();
    DrawScale();
    // Gain and samples are reset only while gain is available; otherwise the samples are left
    // alone.
    if (cmdBS_[4]->isEnabled()) {
        s_.Gain = 1;
        ScaleArray(s_.Samples, 1, cfg_.SMeterMax);
    }
    // Must come after DrawScale, which has put the marks back in the middle.
    UpdateMark();
}

void BScope::GainPressed(int xPixels) {
    if (!cmdBS_[4]->isEnabled()) return;
    // The halves are told apart in the button's own measure, whatever the screen's scale.
    const int xTwips = xPixels * kGainButtonTwips / std::max(1, cmdBS_[4]->width());
    PressGain(s_, xTwips, cfg_.SMeterMax);
    // The order is scale, then the trace from the samples at their new gain, then the marks that
    // DrawScale had centred.
    DrawScale();
    plot_->FillGraph(s_.Samples, cfg_.SMeterMax, cfg_.BSSolid);
    UpdateMark();
}

void BScope::SweepListClicked(int row) {
    // Qt reports row -1 when no row is current, and there is no item to read then.
    if (selection_.Active() || row < 0) return;
    // The row carries kHz and the state keeps MHz, so 500 becomes 0.5. It must be set before
    // SetupFreqs, which works from the state.
    s_.SweepWidth = sweepList_->item(row)->data(Qt::UserRole).toInt() / kKHzPerMHz;
    SetupFreqs();
    DrawScale();
    // Samples taken at the old width belong to other frequencies than the new scale shows.
    ClearSampleArray(s_.Samples, 1);
    ClearSampleArray(s_.Samples, 2);
}

void BScope::FilterListClicked(int row) {
    if (selection_.Active() || row < 0) return;
    // The choice is stored for the present sweep index.
    ChooseScopeFilter(cfg_, s_.SweepIndex, filterList_->item(row)->data(Qt::UserRole).toInt());
}

void BScope::OptionToggled(int index, bool on) {
    *OptionField(cfg_, index) = on;
    // The other options are only stored here; this one also changes which filter the list shows,
    // so the setup is run again.
    if (index == kOptionUserFilter) {
        filterList_->setEnabled(on);
        if (!on) plot_->DrawText(FilterText(plot_->geometry(), std::nullopt));
        SetupFreqs();
    }
}

void BScope::PickColour(int index) {
    uint32_t* field = ColourField(cfg_, index);
    // The answer may come after the window is gone. The guarded pointer is then null, and the
    // callback returns before it uses the window.
    QPointer<BScope> self(this);
    dialogs_.PickColour(this, QString::fromLatin1(kColourTitles[index]), *field,
                        [self, field](std::optional<quint32> colour) {
                            // A cancel keeps the colour there was.
                            if (!self || !colour) return;
                            *field = *colour;
                            self->ApplyColours();
                            self->SetupFreqs();
                            self->DrawScale();
                        });
}

// ---- Pointer and press on the plot ----

void BScope::PlotPointerMoved(double x) {
    // An empty text removes the tip, so switching tool tips off takes effect at the next pointer
    // move.
    plot_->setToolTip(cfg_.ToolTips ? PointerTip(plot_->geometry(), s_, x, cfg_.KHZ) : QString());
}

void BScope::PlotPressed(double x) { TuneAt(PointerFreq(plot_->geometry(), s_, x), cfg_.BSSnap); }

void BScope::TuneHere(double freqMHz) { TuneAt(freqMHz, false); }

// The common end of presses on the plot, the station marks and the peak list. A refused frequency
// returns before the state, the receiver or the display is touched.
void BScope::TuneAt(double freqMHz, bool snap) {
    auto& rx = rx_;
    const auto& cfg = cfg_;
    // Outside the receiver's range the press changes nothing, so the display never shows a
    // frequency the receiver is not on.
    const std::optional<double> f = PressFrequency(freqMHz, snap, rx.CurStepHz, cfg.MinFreq, cfg.MaxFreq);
    if (!f) return;
    s_.LastCenter = *f;
    radio_.TuneTo(*f);
    UpdateMark();
    // Shows the frequency read from the receiver state, not the one asked for.
    ShowFrequency(rx.CurFreqMHz);
}

// ---- What the plot names and keeps ----

void BScope::ShowStations() {
    // Looked up anew with the present UTC time, so a redraw or a finished pass also brings the
    // list of stations on the air up to date.
    stations_->Show(StationsOnAirIn(freqList_, s_.StartFreq, s_.EndFreq, clock_.Now().toUTC()), s_.StartFreq,
                    s_.SampleStep);
}

// Kept until PassDone, which files the pass in the history under its starting time.
void BScope::PassStarted() { passStart_ = clock_.Now().toUTC(); }

void BScope::PassDone(bool complete) {
    // A pass that was cut short enters neither the history nor the peak list.
    if (!complete) return;
    // The pass must be in the history before the waterfall is drawn from it, and the stations are
    // refreshed before the peaks, which are given that station list.
    history_.Add(s_, passStart_);
    names_->Waterfall()->Draw(history_, cfg_.SMeterMax);
    ShowStations();
    names_->ShowPeaks(StrongestPeaks(s_, ScopeNamesPanel::kPeaks, stations_->Stations()), cfg_.KHZ);
}

// ---- Save Sweep ----

void BScope::SaveSweep() {
    OperatorDialogs::FileRequest request;
    request.title = QStringLiteral("Save Sweep");
    request.filter = QStringLiteral("Sweep Files (*.csv)");
    request.defaultSuffix = QStringLiteral("csv");
    QPointer<BScope> self(this);
    // The path is empty when the operator cancels, and the window may have gone by the time the
    // answer comes.
    dialogs_.SaveFile(this, request, [self](const QString& path) {
        if (!self || path.isEmpty()) return;
        QString error;
        const QFileInfo info(path);
        // The picture takes the table's name and folder: completeBaseName drops only the last
        // suffix, so "night.1.csv" gives "night.1.png".
        const QString png = info.dir().filePath(info.completeBaseName() + QStringLiteral(".png"));
        // With passes kept, every one of them; otherwise the plot's last sweep.
        const bool saved = self->history_.Empty() ? SaveSweepCsv(path, self->s_, &error)
                                                  : SaveSweepHistoryCsv(path, self->history_, &error);
        // If the table could not be written the picture is not tried, so error holds the reason of
        // the first failure and one message is shown.
        if (!saved || !self->SavePlotPng(png, &error)) self->dialogs_.Tell(self, error, QStringLiteral("Save Sweep"));
    });
}

bool BScope::SavePlotPng(const QString& path, QString* error) const {
    QSaveFile file(path);
    // QSaveFile puts the new file in place only at commit, so a failure in an earlier step leaves
    // an existing picture untouched.
    const bool written =
        file.open(QIODevice::WriteOnly) && SavedPicture().save(&file, "PNG") && file.flush() && file.commit();
    if (written) return true;
    file.cancelWriting();
    if (error) *error = QStringLiteral("Could not write the plot to %1").arg(path);
    return false;
}

QImage BScope::SavedPicture() const {
    const QImage& plot = plot_->Image();
    // Without finished passes there is no waterfall to add, and the plot is saved alone.
    if (history_.Empty()) return plot;
    const QImage& rows = names_->Waterfall()->Image();
    // The plot goes on top and the waterfall below: 500 by 140 over 500 by 60 gives 500 by 200. If
    // the widths differ, the wider one counts and the rest stays black.
    QImage whole(std::max(plot.width(), rows.width()), plot.height() + rows.height(), QImage::Format_RGB32);
    whole.fill(Qt::black);
    QPainter p(&whole);
    p.drawImage(0, 0, plot);
    p.drawImage(0, plot.height(), rows);
    return whole;
}
