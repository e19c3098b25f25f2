// The main window's start-up sequence, in its fixed order. Steps of features still to come are
// named where they will go.

#include "controls/vfo_offsets.h"
#include "core/tables.h"
#include "core/text_format.h"
#include "scheduler/schedule_editor.h"
#include "ui/frequency_list/frequency_file_menu.h"
#include "ui/frequency_list/frequency_list_panel.h"
#include "ui/main/audio_panel.h"
#include "ui/main/button_rows.h"
#include "ui/main/corlan.h"
#include "ui/main/corlan_menus.h"
#include "ui/main/display_panel.h"
#include "ui/main/filter_step_panel.h"
#include "ui/main/memory_wiring.h"
#include "ui/main/tuning_wiring.h"
#include "ui/widgets/analog_meter.h"
#include "ui/widgets/bgr_color.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTimer>
#include <optional>

void Corlan::Load(std::function<void()> done) {
    const auto& rx = radio_.State();
    auto& cfg = stores_.settings;

    // Comes with the scheduler window: today as its initial date. With the wave window: no
    // automatic recording pending.
    wiring_->LoadGeometry();

    radio_.BeginStartUp();
    stores_.selectedButton = 0;
    memories_->HideTagEditor();
    wiring_->HideDataModes();

    // A request left on the clipboard from before the start is not acted on.
    memories_->EmptyClipboard();
    radio_.Link().SetMeterPolling(true);

    memories_->EmptyHistory();

    wiring_->LoadSpeed();

    display_->SkedLabel()->setText(ScheduleOffAtLoadText());

    if (!cfg.UseSMeter) display_->Meter()->SetFaceColor(FromBgr(0xC0C0C0));
    if (cfg.UseSMeter) display_->Meter()->setVisible(true);

    cfg.LoadDefaults = false;

    ApplyDisplayColors(0, cfg.DigitBackColor);
    ApplyDisplayColors(1, cfg.DigitColor);
    for (QLabel* l : {display_->VFOModeLabel(), display_->SkedLabel(), display_->OffsetLabel(), display_->BandLabel()})
        SetWidgetBackColor(l, FromBgr(cfg.DigitBackColor));
    for (QLabel* l : {display_->SkedLabel(), display_->OffsetLabel(), display_->BandLabel()})
        SetWidgetTextColor(l, FromBgr(cfg.DigitColor));

    for (QListWidget* list : {filterStep_->BWList(), filterStep_->StepList()}) {
        SetWidgetBackColor(list, FromBgr(cfg.ListBackColor));
        SetWidgetTextColor(list, FromBgr(cfg.ListForeColor));
    }
    freqList_->ApplyColours();
    freqList_->ApplyColumnWidths();

    // The window's height is its panel's; the frequency list will extend it when it comes.
    PlaceFromSettings();

    audio_->ShowMuted(false);

    {
        const ProgramSelection::Scope filling(selection_);
        filterStep_->FillFilterList();
        filterStep_->ShowFilterRow(FilterRowFor(rx.CurFilterNumber));
    }
    radio_.SetFilterButtons();

    mainTimer_.Disable();
    repeat_.Stop();
    // Comes with the File menu: the file dialog starts in the program folder.

    QPointer<Corlan> alive(this);
    radio_.Link().StartLink([this, alive, done = std::move(done)] {
        // An orderly end that began during the load ends the load.
        if (alive && !radio_.Link().Ending()) LoadAfterLink(done);
    });
}

void Corlan::LoadAfterLink(const std::function<void()>& done) {
    const auto& rx = radio_.State();
    auto& cfg = stores_.settings;

    // From the setup to the active VFO's state the receiver gets every command on its own: none
    // is merged into another, whatever the line's pace, since it knows nothing of our state yet.
    std::optional<RadioLink::Unmerged> unmerged(std::in_place, radio_.Link());
    wiring_->LoadKnob();
    const double speakerMin = cfg.MinSpeakerVolume / 6.3;
    const double lineMin = cfg.MinLineVolume / 6.3;
    audio_->SetKnobRanges(speakerMin, lineMin, cfg.SquelchMax);
    radio_.Audio().SetLevelKnobs(speakerMin, cfg.SpeakerVolume / 6.3, lineMin, cfg.LineVolume / 6.3);
    radio_.Audio().TakeSquelchOpen();
    audio_->ShowSquelchOpen(true);
    radio_.Audio().SetSquelchKnob(0);
    radio_.Audio().SetSquelchKnob(cfg.LastSquelchValue);
    radio_.Audio().ShowSquelchSetting();

    radio_.RadioSetup();

    radio_.TakeShift(cfg.LastPBTValue);
    radio_.MarkModeSettled();

    // A window that is shown gets its list after its first picture, so that a long list does
    // not keep it from the screen; it loads as part of the start-up all the same.
    if (!showWhenLoaded) fileMenu_->LoadLastFile(true);

    wiring_->LoadOffsetMenu();
    AdjForKHZ();
    menus_->ShowTips();

    menus_->ShowPort();
    menus_->ShowKeepAlive();
    menus_->ShowDisplayFormat();
    freqList_->ShowDetailsSetting();

    filterStep_->FillStepList();
    {
        const ProgramSelection::Scope showing(selection_);
        filterStep_->ShowStepRow(StepIndexFor(rx.CurStepHz));
    }
    display_->Label(3)->setText(StepLabelFor(rx.CurStepHz));

    lower_->ShowVfo(VfoOffsets::VfoCaption(rx.CurVfo));

    memories_->ShowHistoryChecks();
    freqList_->ShowDupCheck();
    wiring_->LoadSnapChecks();

    ReadBandFile(stores_.programFolder, stores_.bands);

    fileMenu_->ShowFileHistory();

    SortSchedule(stores_.schedule, clock_);

    radio_.StringToVFO(rx.VfoStrings[rx.CurVfo == 1 ? 1 : 0]);
    unmerged.reset();
    // The state string was applied while starting up, which stores nothing: store it now, so
    // the band label shows the band from the start rather than after the first retune.
    radio_.EndStartUp();

    // The displays are filled: only now may the window be seen and clicked.
    if (showWhenLoaded) {
        startUpListPending_ = true;
        centralWidget()->installEventFilter(this);
        show();
        // A window that is never painted (started minimized) gets its list all the same.
        QTimer::singleShot(kStartUpListLatestMs, this, [this] { LoadStartUpList(); });
    }

    const ScheduleSlot& first = stores_.schedule[1];
    if (first.StartDay > 0 && !first.StartText.isEmpty()) {
        QPointer<Corlan> self(this);
        dialogs_.Ask(this, ScheduleRemainsQuestion(), DefaultDialogTitle(), OperatorDialogs::Buttons::YesNo,
                     [this, self, done](OperatorDialogs::Answer answer) {
                         if (!self || radio_.Link().Ending()) return;
                         if (answer == OperatorDialogs::Answer::Yes) ArmNextSchedule(services_->Scheduling());
                         if (done) done();
                         emit loaded();
                     });
        return;
    }

    if (done) done();
    emit loaded();
}
