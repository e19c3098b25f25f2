/*
 * Connects the scheduler and wave windows, the schedule label and the heartbeat timer to the
 * program's shared services. The window list's shown and closed signals drive the load of both
 * windows and carry the playback level from one opening of the recorder to the next. A due entry
 * comes in through the timer's callback: the schedule change is passed on for saving, the receiver
 * is tuned and, if the entry asks for it, a recording starts. A double-click on the label deletes
 * the pending entry instead.
 */
#include "ui/scheduler/sked_wiring.h"

#include "core/main_timer.h"
#include "platform/qt_wave_player.h"
#include "scheduler/schedule_editor.h"
#include "ui/main/data_file_saves.h"
#include "ui/main/tool_tips.h"
#include "ui/recorder/frm_wave.h"
#include "ui/scheduler/frm_sked.h"
#include "ui/secondary_windows.h"
#include "ui/widgets/panel_button.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

SkedWiring::SkedWiring(const Services& services, MainTimer& mainTimer, DataFileSaves& saves, QLabel* skedLabel)
    : QObject(services.MainWindow()),
      services_(services),
      mainTimer_(mainTimer),
      saves_(saves),
      skedLabel_(skedLabel),
      clock_(services.Time()) {
    SecondaryWindows& windows = services.Windows();
    connect(&windows, &SecondaryWindows::aboutToShow, this, &SkedWiring::Shown);
    // The level is read as the recorder closes and kept in outputVolume_, which Shown hands to the
    // next Load.
    connect(&windows, &SecondaryWindows::closed, this, [this](const QString& name) {
        if (name == kWaveWindow)
            if (FrmWave* wave = Wave()) outputVolume_ = wave->Rules().OutputVolume();
    });

    // QLabel has no double-click signal, so the label's events are watched in eventFilter.
    skedLabel_->installEventFilter(this);
    services_.Tips().Bind(skedLabel_, QStringLiteral(" Click to Show Schedule Setup "));
    // The callback holds this object's pointer, so the destructor has to take it back.
    mainTimer_.FireSchedule = [this] { FireSchedule(); };
}

FrmSked* SkedWiring::MakeSked() {
    auto* sked = new FrmSked(services_.Settings(), services_.Typing(), services_.Receiver().State(), services_.Arming(),
                             services_.Schedule(), services_.ProgramFolder(), clock_);
    sked->BuildVfoString = [this] { return services_.Receiver().BuildVfoString(); };
    // The window is looked up when the message is due, not captured here, so the lambda holds no
    // pointer to it.
    sked->ShowMessage = [this](const QString& text) { services_.Dialogs().Tell(Sked(), text, DefaultDialogTitle()); };
    sked->ShowSkedLabel = [this](const QString& text) { skedLabel_->setText(text); };
    BindTips(*sked);
    return sked;
}

void SkedWiring::BindTips(FrmSked& sked) {
    ToolTips& tips = services_.Tips();
    tips.Bind(sked.DeleteButton(), QStringLiteral(" Delete Current Entry "));
    tips.Bind(sked.SkedFreq(), QStringLiteral(" Frequency of this entry "));
    tips.Bind(sked.SkedSelectText(), QStringLiteral(" Que Position of this entry "));
    tips.Bind(sked.TimeText(), QStringLiteral(" m/d/yyyy hh:mm -OR- m/d/yyyy hh:mm [AM/PM] -OR-  m/d/yyyy hh:mm "
                                              "[+Check UTC]. Press <ENTER> to Start "));
    tips.Bind(sked.ZuluCheck(), QStringLiteral(" Check if Time is UTC "));
}

// Without this the next heartbeat with a due entry would call into a destroyed object. The timer
// must therefore outlive the wiring.
SkedWiring::~SkedWiring() { mainTimer_.FireSchedule = nullptr; }

PanelButton* SkedWiring::SkedButton() const { return services_.Windows().Opener<PanelButton>(kSkedWindow); }
PanelButton* SkedWiring::RecButton() const { return services_.Windows().Opener<PanelButton>(kWaveWindow); }

FrmSked* SkedWiring::Sked() const { return services_.Windows().Find<FrmSked>(kSkedWindow); }
FrmWave* SkedWiring::Wave() const { return services_.Windows().Find<FrmWave>(kWaveWindow); }

WavePlayer& SkedWiring::Player() {
    // A player set through UsePlayer is used as it is. Otherwise the first call makes the Qt
    // player, and later calls return that same one.
    if (!player_) {
        ownPlayer_ = std::make_unique<QtWavePlayer>();
        player_ = ownPlayer_.get();
    }
    return *player_;
}

void SkedWiring::Shown(const QString& name) {
    // Each opening is a fresh load, as after the window was closed.
    if (name == kSkedWindow) {
        if (FrmSked* sked = Sked()) sked->Load();
    } else if (name == kWaveWindow) {
        // The input may have been changed in the options since the last opening.
        if (auto* qt = dynamic_cast<QtWavePlayer*>(player_))
            qt->SetInputDeviceId(services_.Settings().WaveInputDevice.toUtf8());
        if (FrmWave* wave = Wave()) wave->Load(outputVolume_);
    }
}

void SkedWiring::FireSchedule() {
    // The leading :: reaches the free function, which the member of the same name would otherwise
    // hide.
    const ScheduleFiring fired = ::FireSchedule(services_.Scheduling(), clock_);
    // The fired entry has left the table: a crash from now on must not fire it a second time.
    saves_.ScheduleChanged();
    skedLabel_->setText(ScheduleOffText());
    services_.Receiver().StringToVFO(fired.VfoText);
    if (fired.Record) {
        SecondaryWindows& windows = services_.Windows();
        // An open window starts the timed recording itself; a new one starts it in its load.
        if (windows.IsShown(kWaveWindow))
            Wave()->TimedRecordingDue();
        else
            windows.Show(kWaveWindow);
    }
    if (fired.RefillWindow)
        if (FrmSked* sked = Sked()) sked->FillBoxes();
}

void SkedWiring::DeletePending() {
    const DeleteOutcome out = ::DeletePending(services_.Scheduling(), clock_);
    // The label changes only when nothing is left armed; with an entry still pending its text
    // stays.
    if (!out.Armed) skedLabel_->setText(ScheduleOffText());
    if (!out.Saved)
        services_.Dialogs().Tell(services_.MainWindow(),
                                 DataFileNotWrittenText(QStringLiteral("Schedule.Dat"), services_.ProgramFolder()),
                                 DefaultDialogTitle());
    // The boxes are refilled even after a failed write, so an open window shows the table as it
    // now is in memory.
    if (services_.Arming().SkedFormOpen)
        if (FrmSked* sked = Sked()) sked->FillBoxes();
}

bool SkedWiring::eventFilter(QObject* watched, QEvent* event) {
    // Only the label's double-click is consumed here; other events go on to the base class.
    if (event->type() == QEvent::MouseButtonDblClick && watched == skedLabel_) {
        DeletePending();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
