/*
 * Ties the schedule and recorder windows to the main window: how each is made, its button and
 * tips, what it loads at an opening, and what happens when a scheduled entry falls due. The
 * constructor registers factories only, so neither form exists until the first Show of it; from
 * then on closing merely hides it. Control comes in through the registry's aboutToShow and closed
 * signals, the FireSchedule hook of the main timer and double clicks on the schedule label. The
 * recorder's output volume passes from one opening to the next in outputVolume_.
 */
#include "ui/sked_wiring.h"

#include "platform/qt_wave_player.h"
#include "scheduler/schedule_editor.h"
#include "ui/button_rows.h"
#include "ui/corlan.h"
#include "ui/data_file_saves.h"
#include "ui/display_panel.h"
#include "ui/frm_sked.h"
#include "ui/frm_wave.h"
#include "ui/secondary_windows.h"
#include "ui/tool_tips.h"
#include "ui/widgets/panel_button.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

SkedWiring::SkedWiring(Corlan& window, MainTimer& mainTimer, const Clock& clock)
    : QObject(&window), window_(window), mainTimer_(mainTimer), clock_(clock) {
    // The factories below capture ctx by reference and run after this constructor has returned.
    // That works because ctx names the Context object itself, not a local copy.
    Context& ctx = window.Ctx();
    SecondaryWindows& windows = window.Windows();
    // Both windows keep their own position keys (their types differ from the registry's twips).
    windows.Register({kSkedWindow, [this, &ctx] {
                          auto* sked = new FrmSked(ctx, clock_);
                          sked->BuildVfoString = [this] { return window_.Receiver().BuildVfoString(); };
                          sked->ShowMessage = [this](const QString& text) {
                              window_.Dialogs().Tell(Sked(), text, DefaultDialogTitle());
                          };
                          sked->ShowSkedLabel = [this](const QString& text) { window_.ShowSkedLabel(text); };
                          BindTips(*sked);
                          return sked;
                      },
                      nullptr, nullptr, [] { return true; }, PositionKeys(ctx, "SkedTop", "SkedLeft")});
    // Player() is called inside the factory, so no player is made before the recorder window is
    // first needed.
    windows.Register({kWaveWindow, [this, &ctx] { return new FrmWave(ctx, Player(), clock_); }, nullptr, nullptr,
                      [] { return true; }, PositionKeys(ctx, "FrmWaveTop", "FrmWaveLeft")});
    connect(&windows, &SecondaryWindows::aboutToShow, this, &SkedWiring::Shown);
    // The registry emits closed from its event filter, before the form handles its own close
    // event, so the volume read here is the one in use up to then.
    connect(&windows, &SecondaryWindows::closed, this, [this](const QString& name) {
        if (name == kWaveWindow)
            if (FrmWave* wave = Wave()) outputVolume_ = wave->Rules().OutputVolume();
    });

    sked_ = new PanelButton(QStringLiteral("Sked"), &window.Buttons());
    sked_->setObjectName(QStringLiteral("CmdSchedule"));
    window.Buttons().AddButton(sked_, ButtonRow::Sked);
    connect(sked_, &PanelButton::clicked, this, [this] { window_.Windows().Show(kSkedWindow); });
    rec_ = new PanelButton(QStringLiteral("Rec"), &window.Buttons());
    rec_->setObjectName(QStringLiteral("CmdWave"));
    window.Buttons().AddButton(rec_, ButtonRow::Wave);
    connect(rec_, &PanelButton::clicked, this, [this] { window_.Windows().Show(kWaveWindow); });

    // A QLabel has no click signal, so its double clicks are caught in eventFilter.
    window.Display().SkedLabel()->installEventFilter(this);
    window.Tips().Bind(sked_, QStringLiteral(" Click for Schedule Form "));
    window.Tips().Bind(window.Display().SkedLabel(), QStringLiteral(" Click to Show Schedule Setup "));
    mainTimer_.FireSchedule = [this] { FireSchedule(); };
}

void SkedWiring::BindTips(FrmSked& sked) {
    ToolTips& tips = window_.Tips();
    tips.Bind(sked.DeleteButton(), QStringLiteral(" Delete Current Entry "));
    tips.Bind(sked.SkedFreq(), QStringLiteral(" Frequency of this entry "));
    tips.Bind(sked.SkedSelectText(), QStringLiteral(" Que Position of this entry "));
    tips.Bind(sked.TimeText(), QStringLiteral(" m/d/yyyy hh:mm -OR- m/d/yyyy hh:mm [AM/PM] -OR-  m/d/yyyy hh:mm "
                                              "[+Check UTC]. Press <ENTER> to Start "));
    tips.Bind(sked.ZuluCheck(), QStringLiteral(" Check if Time is UTC "));
}

// The hook holds this object's pointer; left in place, a later tick of the timer would call into a
// destroyed object.
SkedWiring::~SkedWiring() { mainTimer_.FireSchedule = nullptr; }

FrmSked* SkedWiring::Sked() const { return window_.Windows().Find<FrmSked>(kSkedWindow); }
FrmWave* SkedWiring::Wave() const { return window_.Windows().Find<FrmWave>(kWaveWindow); }

// A player_ that is already set is used as it is. Otherwise the first call makes one, which
// ownPlayer_ owns, and later calls return that same one.
WavePlayer& SkedWiring::Player() {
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
        if (auto* qt = dynamic_cast<QtWavePlayer*>(player_)) qt->SetInputDeviceId(window_.Ctx().cfg.WaveInputDevice.toUtf8());
        if (FrmWave* wave = Wave()) wave->Load(outputVolume_);
    }
}

void SkedWiring::FireSchedule() {
    const ScheduleFiring fired = ::FireSchedule(window_.Ctx(), clock_);
    // The fired entry has left the table: a crash from now on must not fire it a second time.
    window_.DataSaves().ScheduleChanged();
    window_.ShowSkedLabel(ScheduleOffText());
    // The receiver is set before the recording starts, so that the recording begins on the entry's
    // own VFO setting.
    window_.Receiver().StringToVFO(fired.VfoText);
    if (fired.Record) {
        // Show merely raises a window that is already visible: no aboutToShow is emitted and Load
        // does not run, hence the two ways to start.
        SecondaryWindows& windows = window_.Windows();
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
    Context& ctx = window_.Ctx();
    const DeleteOutcome out = ::DeletePending(ctx, clock_);
    if (!out.Armed) window_.ShowSkedLabel(ScheduleOffText());
    if (!out.Saved)
        window_.Dialogs().Tell(&window_, DataFileNotWrittenText(QStringLiteral("Schedule.Dat"), ctx.ProgramFolder),
                               DefaultDialogTitle());
    // Sked() also finds a form that is closed but kept, so the flag decides whether its boxes need
    // refilling now.
    if (ctx.arming.SkedFormOpen)
        if (FrmSked* sked = Sked()) sked->FillBoxes();
}

bool SkedWiring::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick && watched == window_.Display().SkedLabel()) {
        DeletePending();
        // The double click is used up here; other events go on to the label.
        return true;
    }
    return QObject::eventFilter(watched, event);
}
