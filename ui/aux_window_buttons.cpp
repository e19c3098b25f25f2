#include "ui/aux_window_buttons.h"

#include "ui/keypad/frm_keypad.h"
#include "ui/main/filter_step_panel.h"
#include "ui/main/tuning_wiring.h"
#include "ui/mini/mini.h"
#include "ui/secondary_windows.h"
#include "ui/widgets/panel_button.h"

#include <QListWidget>

AuxWindowButtons::AuxWindowButtons(const Services& services, MainTimer& mainTimer, TuningWiring& wiring,
                                   FilterStepPanel& filterStep)
    : QObject(services.MainWindow()),
      services_(services),
      mainTimer_(mainTimer),
      wiring_(wiring),
      filterStep_(filterStep) {}

PanelButton* AuxWindowButtons::CmdKeyPad() const { return services_.Windows().Opener<PanelButton>(kKeypad); }
PanelButton* AuxWindowButtons::CmdBand() const { return services_.Windows().Opener<PanelButton>(kBand); }
PanelButton* AuxWindowButtons::MiniScreen() const { return services_.Windows().Opener<PanelButton>(kMini); }

void AuxWindowButtons::ShowKeypad() {
    if (!services_.Windows().IsShown(kKeypad)) services_.Windows().Show(kKeypad);
}

void AuxWindowButtons::ShowBandSelector() {
    if (!services_.Windows().IsShown(kBand)) services_.Windows().Show(kBand);
}

Mini* AuxWindowButtons::MiniWindow() const { return services_.Windows().Find<Mini>(kMini); }

void AuxWindowButtons::SwitchToMini() {
    if (miniStandsIn_) return;
    // A strip left from the last return that the event loop has not thrown away yet must not
    // be shown again: a new one loads the state as it is now.
    if (Mini* old = MiniWindow(); old && !old->isVisible()) delete old;
    mainTimer_.Disable();
    mainTimer_.RestartAutoHistory();
    TuningControls& controls = wiring_.Controls();
    controls.StopKnobSweep();
    controls.StopButtonSweep();
    // The signal poll goes on under the strip (it runs its own): the squelch needs the readings,
    // and without them a receiver that stops answering would never be noticed.
    if (services_.Windows().IsShown(kKeypad)) services_.Windows().Close(kKeypad);
    filterStep_.BWList()->setEnabled(false);
    services_.MainWindow()->hide();
    miniStandsIn_ = true;
    if (auto* strip = qobject_cast<Mini*>(services_.Windows().Show(kMini))) {
        mainTimer_.Activated();
        strip->Activate();
    }
}

void AuxWindowButtons::ReturnedFromMini() {
    // The strip has handed the state back (the main displays refreshed through the VFO
    // string) and closed; the heartbeat starts again here as well, so the main window never
    // comes back without it. The signal poll ran on under the strip.
    miniStandsIn_ = false;
    if (!services_.Receiver().Link().ClosingDown()) mainTimer_.Enable();
    filterStep_.BWList()->setEnabled(true);
    if (Mini* strip = MiniWindow()) strip->deleteLater();
    QWidget& main = *services_.MainWindow();
    main.show();
    main.raise();
    main.activateWindow();
    main.update();
}
