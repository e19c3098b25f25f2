/*
 * Collects the channels of one of three sources, hands them with the timing settings to engine_,
 * and shows what the engine reports through the ScanView overrides. Start goes through
 * StartPressed, which fills the visible list and the engine from the same vector, so that a
 * channel's row number fits both. The engine works through receiver_, whose callbacks come back
 * here to tune a frequency list entry and to start or stop a recording in the wave window. Closing
 * and destroying the window both stop the engine; closing also clears the lockouts.
 */
#include "ui/scan/frm_scan.h"

#include "core/commands.h"
#include "core/receiver_setting.h"
#include "core/tables.h"
#include "core/units.h"
#include "memories/button_rules.h"
#include "ui/aux_window_place.h"
#include "ui/frequency_list/frequency_list_panel.h"
#include "ui/recorder/frm_wave.h"
#include "ui/scheduler/sked_wiring.h"
#include "ui/secondary_windows.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
constexpr int kDefaultStepHz = 5000;
constexpr int kDefaultFilterHz = 6000;
// Once the log holds this many lines, each new one pushes out the oldest.
constexpr int kLogLines = 1000;

// Reads the number in the C locale whatever the system uses: "7.1" gives 7.1, while "7,1", an
// empty box or other text gives -1, which is no frequency.
double MHzFromText(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : -1;
}
}  // namespace

FrmScan::FrmScan(const Services& services, FrequencyListPanel& list, QWidget* parent)
    : QWidget(parent),
      services_(services),
      list_(list),
      receiver_(services.Receiver(), services.Buttons()),
      engine_(receiver_, timer_, services.Time(), *this) {
    setWindowTitle(QStringLiteral("Scan"));
    // The engine takes the receiver in its constructor, so the receiver can be given the engine
    // only now. The three callbacks below are set before any scan can start.
    receiver_.Attach(engine_);
    receiver_.tuneListEntry = [this](int entry) { list_.TuneToMemory(entry); };
    receiver_.startRecording = [this] { return StartRecording(); };
    receiver_.stopRecording = [this] { StopRecording(); };

    auto* outer = new QVBoxLayout(this);
    auto* top = new QVBoxLayout(AddScrollingPage(outer, this));
    top->setContentsMargins(0, 0, 0, 0);
    auto* sources = new QGridLayout;
    fromList_ = new QRadioButton(QStringLiteral("Frequency list as shown"), this);
    fromMemories_ = new QRadioButton(QStringLiteral("Memories"), this);
    bankOnly_ = new QCheckBox(QStringLiteral("Current bank only"), this);
    fromRange_ = new QRadioButton(QStringLiteral("Range"), this);
    fromRange_->setChecked(true);
    sources->addWidget(fromList_, 0, 0, 1, 4);
    sources->addWidget(fromMemories_, 1, 0);
    sources->addWidget(bankOnly_, 1, 1, 1, 3);
    sources->addWidget(fromRange_, 2, 0);
    // The range starts at the receiver's frequency and runs 0.1 MHz up: at 7.1 MHz the boxes read
    // 7.100 and 7.200, which is 20 steps of the default 5000 Hz.
    const double here = services_.Receiver().State().CurFreqMHz;
    rangeFrom_ = new QLineEdit(QString::number(here, 'f', 3), this);
    rangeTo_ = new QLineEdit(QString::number(here + 0.1, 'f', 3), this);
    step_ = new QComboBox(this);
    for (int32_t hz : Tables::StepValues) step_->addItem(StepLabelFor(hz), hz);
    // findData gives -1 when the default is not in the table; the first step is chosen then, so
    // that currentData has a value.
    step_->setCurrentIndex(std::max(0, step_->findData(kDefaultStepHz)));
    mode_ = new QComboBox(this);
    // Entry 0 of the table is left out, so a combo index is one below its table index.
    // ChosenChannels passes on the mode's text and is not affected by the shift.
    for (size_t i = 1; i < Tables::ModeNames.size(); ++i) mode_->addItem(QString::fromLatin1(Tables::ModeNames[i]));
    filter_ = new QLineEdit(QString::number(kDefaultFilterHz), this);
    sources->addWidget(new QLabel(QStringLiteral("From MHz"), this), 3, 0);
    sources->addWidget(rangeFrom_, 3, 1);
    sources->addWidget(new QLabel(QStringLiteral("To MHz"), this), 3, 2);
    sources->addWidget(rangeTo_, 3, 3);
    sources->addWidget(new QLabel(QStringLiteral("Step"), this), 4, 0);
    sources->addWidget(step_, 4, 1);
    sources->addWidget(new QLabel(QStringLiteral("Mode"), this), 4, 2);
    sources->addWidget(mode_, 4, 3);
    sources->addWidget(new QLabel(QStringLiteral("Filter Hz"), this), 5, 0);
    sources->addWidget(filter_, 5, 1);
    top->addLayout(sources);

    // In two rows, as the buttons below: narrow enough to stand beside the panel and its list on
    // a 1366-pixel screen.
    auto* timing = new QGridLayout;
    // Each call adds a label and a box, so half the item count is the number of pairs so far.
    // Pairs 0 and 1 fill row 0, and pair 2 starts row 1, which leaves columns 2 and 3 of that row
    // for the record box below.
    auto spin = [this, timing](const QString& label, int max, int value) {
        auto* box = new QSpinBox(this);
        box->setRange(0, max);
        box->setValue(value);
        const int at = timing->count() / 2;
        timing->addWidget(new QLabel(label, this), at / 2, at % 2 * 2);
        timing->addWidget(box, at / 2, at % 2 * 2 + 1);
        return box;
    };
    // A default ScanSettings supplies the starting values. Dwell and hold are kept in milliseconds
    // but shown in whole seconds; ApplySettings multiplies them back.
    const ScanSettings defaults;
    settle_ = spin(QStringLiteral("Settle ms"), 5000, defaults.settleMs);
    dwell_ = spin(QStringLiteral("Dwell s"), 3600, defaults.dwellMs / 1000);
    hold_ = spin(QStringLiteral("Hold s"), 600, defaults.holdMs / 1000);
    record_ = new QCheckBox(QStringLiteral("Record while open"), this);
    timing->addWidget(record_, 1, 2, 1, 2);
    top->addLayout(timing);

    auto* buttons = new QGridLayout;
    // Places run three to a row in the order of the calls, so Start, Stop and Pause stand above
    // Skip, Lockout and Close. Moving a call moves its button.
    auto button = [this, buttons](const QString& caption) {
        auto* b = new QPushButton(caption, this);
        const int at = buttons->count();
        buttons->addWidget(b, at / 3, at % 3);
        return b;
    };
    start_ = button(QStringLiteral("Start"));
    stop_ = button(QStringLiteral("Stop"));
    pause_ = button(QStringLiteral("Pause"));
    skip_ = button(QStringLiteral("Skip"));
    lockout_ = button(QStringLiteral("Lockout"));
    // Closing goes through closeEvent, which ends a running scan.
    connect(button(QStringLiteral("Close")), &QPushButton::clicked, this, &QWidget::close);
    top->addLayout(buttons);
    connect(start_, &QPushButton::clicked, this, [this] { StartPressed(); });
    connect(stop_, &QPushButton::clicked, this, [this] { engine_.Stop(); });
    // The engine's phase decides, not the caption. When the engine neither is paused nor runs, a
    // press changes nothing.
    connect(pause_, &QPushButton::clicked, this, [this] {
        if (engine_.CurrentPhase() == ScanEngine::Phase::Paused) {
            engine_.Resume();
            pause_->setText(QStringLiteral("Pause"));
        } else if (engine_.Running()) {
            engine_.Pause();
            pause_->setText(QStringLiteral("Resume"));
        }
    });
    connect(skip_, &QPushButton::clicked, this, [this] { engine_.Skip(); });
    connect(lockout_, &QPushButton::clicked, this, [this] { engine_.Lockout(); });

    channels_ = new QListWidget(this);
    channels_->setSelectionMode(QAbstractItemView::SingleSelection);
    top->addWidget(channels_, 1);
    auto* statusRow = new QHBoxLayout;
    status_ = new QLabel(QStringLiteral("Stopped"), this);
    rate_ = new QLabel(this);
    statusRow->addWidget(status_, 1);
    statusRow->addWidget(rate_);
    top->addLayout(statusRow);
    log_ = new QPlainTextEdit(this);
    log_->setReadOnly(true);
    log_->setMaximumBlockCount(kLogLines);
    top->addWidget(log_, 1);
    // Sets the idle state of the buttons and boxes. It touches nearly all the widgets, so it has
    // to come after they have been made.
    ShowRunning(false);
    resize(460, 560);
}

FrmScan::~FrmScan() {
    // The recording callbacks reach into the window: the scan ends while it is whole.
    engine_.Stop();
}

void FrmScan::closeEvent(QCloseEvent* event) {
    engine_.Stop();
    // Lockouts outlast a Stop and a new channel list, so closing is where they are dropped; a
    // window opened again starts without them.
    engine_.ClearLockouts();
    QWidget::closeEvent(event);
}

// Only reads the widgets and the lists: the engine is left as it is, and the result may be empty.
std::vector<ScanChannel> FrmScan::ChosenChannels() const {
    const FrequencyList& entries = services_.FreqList();
    std::vector<ScanChannel> out;
    if (fromList_->isChecked()) {
        const FrequencyListPanel& list = list_;
        for (int row = 0; row < list.ShownCount(); ++row) {
            const int entry = list.EntryAtRow(row);
            // A shown row that is no valid entry is passed over, which leaves a gap in the row
            // numbers that the last loop closes.
            if (!entries.IsEntry(entry)) continue;
            const MemEntry& e = entries.MemArray[entry];
            ScanChannel c;
            c.source = ScanChannel::Source::List;
            c.index = entry;
            c.row = row;
            c.freqMHz = e.Frequency;
            c.name = e.Name;
            out.push_back(c);
        }
    } else if (fromMemories_->isChecked()) {
        // Both ends count: one bank runs from its first button over kButtonsPerBank slots,
        // otherwise all the banks are taken from slot 1 on.
        const int first = bankOnly_->isChecked() ? SlotNumber(1, services_.Settings().BankNumber) : 1;
        const int last = bankOnly_->isChecked() ? first + kButtonsPerBank - 1 : kButtonsPerBank * kBankCount;
        for (int slot = first; slot <= last; ++slot) {
            const ButtonMemory& m = services_.Buttons()[slot];
            const auto fields = ParseVfoString(m.VfoString);
            // A slot whose string does not parse holds nothing to tune to and is left out.
            if (!fields) continue;
            ScanChannel c;
            c.source = ScanChannel::Source::Memory;
            c.index = slot;
            c.freqMHz = fields->FreqMHz;
            c.name = m.Label;
            out.push_back(c);
        }
    } else {
        // The step's value in Hz comes from the item data, not from its label. A filter text that
        // is no whole number is passed on as 0.
        out = RangeChannels(MHzFromText(rangeFrom_->text()), MHzFromText(rangeTo_->text()),
                            step_->currentData().toInt(), mode_->currentText(), filter_->text().toInt());
    }
    // The row must be the place in channels_, because ShowChannel selects by it. If the list's
    // shown rows 0 and 2 were taken and row 1 skipped, they become 0 and 1 here.
    for (size_t i = 0; i < out.size(); ++i) out[i].row = static_cast<int>(i);
    return out;
}

// Runs only at a start. ShowRunning keeps these boxes disabled during a scan, so they go on
// showing the values in use.
void FrmScan::ApplySettings() {
    ScanSettings& s = engine_.Settings();
    s.settleMs = settle_->value();
    s.dwellMs = dwell_->value() * 1000;
    s.holdMs = hold_->value() * 1000;
    s.record = record_->isChecked();
}

void FrmScan::StartPressed() {
    if (engine_.Running()) return;
    std::vector<ScanChannel> chosen = ChosenChannels();
    // With nothing to scan the old channel list and the engine's channels are left untouched; only
    // the status line changes.
    if (chosen.empty()) {
        ShowStatus(fromRange_->isChecked() ? QStringLiteral("The range holds no channels (or too many)")
                                           : QStringLiteral("Nothing to scan"));
        return;
    }
    // Filled in the vector's order and before the vector is moved into the engine, since it is not
    // to be read after that. The text is in kHz: 7.1 MHz shows as 7100.000.
    channels_->clear();
    for (const ScanChannel& c : chosen) {
        const QString freq = QString::number(c.freqMHz * kKHzPerMHz, 'f', 3);
        channels_->addItem(c.name.isEmpty() ? freq : freq + QStringLiteral("  ") + c.name);
    }
    // The lockouts stay with the window, not with one channel list.
    engine_.SetChannels(std::move(chosen));
    ApplySettings();
    engine_.Start();
}

// Gives the name of the file being recorded, or an empty string when the wave window cannot be
// found or is not recording after the call. The window is opened first if it is not shown.
QString FrmScan::StartRecording() {
    SecondaryWindows& windows = services_.Windows();
    if (!windows.IsShown(SkedWiring::kWaveWindow)) windows.Show(SkedWiring::kWaveWindow);
    FrmWave* wave = windows.Find<FrmWave>(SkedWiring::kWaveWindow);
    if (!wave) return {};
    // What the recorder does for a timed recording: stop what runs, record under the default name.
    wave->TimedRecordingDue();
    return wave->Rules().Recording ? wave->Rules().RecordFile : QString();
}

void FrmScan::StopRecording() {
    // Only a recording in progress is stopped, and the window is not opened for it. Clicking the
    // button takes the operator's own path, so the wave window refreshes itself as well.
    if (FrmWave* wave = services_.Windows().Find<FrmWave>(SkedWiring::kWaveWindow); wave && wave->Rules().Recording)
        wave->Button(WaveWindowRules::StopButton)->click();
}

void FrmScan::ShowChannel(const ScanChannel& channel) {
    channels_->setCurrentRow(channel.row);
    if (channel.source == ScanChannel::Source::List) {
        // The line in the frequency list too, without it counting as a click.
        FrequencyListPanel& list = list_;
        // The entry is looked up anew because its row in the panel may differ from channel.row,
        // which counts in this window's list. An entry not shown there gives a negative row and is
        // not highlighted.
        if (const int row = list.RowOfEntry(channel.index); row >= 0) list.HighlightRow(row);
    }
}

// The source and the settings are locked while a scan runs. Close is in neither group and stays
// usable.
void FrmScan::ShowRunning(bool running) {
    start_->setEnabled(!running);
    for (QPushButton* b : {stop_, pause_, skip_, lockout_}) b->setEnabled(running);
    for (QWidget* wdg :
         std::initializer_list<QWidget*>{fromList_, fromMemories_, fromRange_, bankOnly_, rangeFrom_, rangeTo_, step_,
                                         mode_, filter_, settle_, dwell_, hold_, record_})
        wdg->setEnabled(!running);
    // Reset on each change of state, so that a scan stopped while paused does not leave "Resume"
    // for the next one.
    pause_->setText(QStringLiteral("Pause"));
    if (!running) rate_->clear();
}

void FrmScan::ShowStatus(const QString& text) { status_->setText(text); }

void FrmScan::ShowRate(double perSecond) {
    // Written as a negation so that a rate that is not a number clears the label too, like zero or
    // a negative one.
    if (!(perSecond > 0)) return rate_->clear();
    rate_->setText(QStringLiteral("%1 channels/s").arg(perSecond, 0, 'f', 1));
}

void FrmScan::StopLogged(const ScanStop&, const QString& line) { log_->appendPlainText(line); }
