#include "ui/aux_window_buttons.h"

#include "ui/aux_window_place.h"

#include "core/band_selector.h"
#include "core/keypad_entry.h"
#include "core/tuning_tips.h"
#include "ui/button_rows.h"
#include "ui/corlan.h"
#include "ui/filter_step_panel.h"
#include "ui/frm_band.h"
#include "ui/frm_keypad.h"
#include "ui/mini.h"
#include "ui/secondary_windows.h"
#include "ui/tool_tips.h"
#include "ui/tuning_wiring.h"
#include "ui/widgets/panel_button.h"

#include <QListWidget>

namespace {
constexpr const char* kMiniTip = " Display Mini Screen ";
}  // namespace

AuxWindowButtons::AuxWindowButtons(Corlan& window, MainTimer& mainTimer, const Clock& clock)
    : QObject(&window), w_(window), mainTimer_(mainTimer), clock_(clock) {
    Context& ctx = w_.Ctx();
    Radio& radio = w_.Receiver();
    SecondaryWindows& windows = w_.Windows();
    // Each of these windows keeps its own position keys (they are not all of one type), so the
    // owner neither reads nor stores them; it only moves a window the operator has not placed.
    windows.Register({kKeypad,
                      [this, &ctx, &radio] {
                          return new FrmKeypad(ctx, [&radio](double f) { TuneToKeypadEntry(radio, f); },
                                               [this] {
                                                   w_.activateWindow();
                                                   w_.Wiring().FocusMainWindow();
                                               });
                      },
                      nullptr, nullptr, [&ctx] { return ctx.cfg.KeyPadOnTop; },
                      PositionKeys(ctx, "KeyPadTop", "KeyPadLeft")});
    windows.Register({kBand,
                      [&ctx, &radio] { return new FrmBand(ctx, [&radio](const BandTune& t) { TuneToBand(radio, t); }); },
                      nullptr, nullptr, [&ctx] { return ctx.cfg.BandSelectOnTop; },
                      PositionKeys(ctx, "BandSelTop", "BandSelLeft")});
    // The strip is made anew on every switch (it loads the state as it is then) and thrown away
    // on return; the owner only closes it at the end of the run.
    windows.Register({kMini,
                      [this, &radio] {
                          auto* strip = new Mini(radio, w_.Wiring().Controls(), clock_, [this] { ReturnedFromMini(); });
                          strip->SetBandScope([this] { w_.Windows().Show(QStringLiteral("BScope")); });
                          return strip;
                      },
                      nullptr, nullptr, [&ctx] { return ctx.cfg.MiniOnTop; },
                      // It stands in for the main window, where the main window's own keys put it.
                      StoredPosition{[] { return true; }, {}}});

    ToolTips& tips = w_.Tips();
    pad_ = new PanelButton(QStringLiteral("Pad"));
    w_.Lower().AddButton(pad_, LowerButtons::Pad);
    tips.Bind(pad_, QString::fromLatin1(TuningTips::kKeyPad));
    connect(pad_, &QPushButton::clicked, this, &AuxWindowButtons::ShowKeypad);

    mini_ = new PanelButton(QStringLiteral("Mini"));
    w_.Lower().AddButton(mini_, LowerButtons::Mini);
    tips.Bind(mini_, QString::fromLatin1(kMiniTip));
    connect(mini_, &QPushButton::clicked, this, &AuxWindowButtons::SwitchToMini);

    band_ = new PanelButton(QStringLiteral("Band"), &w_.Buttons());
    w_.Buttons().AddButton(band_, ButtonRow::Band);
    tips.Bind(band_, QString::fromLatin1(TuningTips::kBand));
    connect(band_, &QPushButton::clicked, this, &AuxWindowButtons::ShowBandSelector);
}

void AuxWindowButtons::ShowKeypad() {
    if (!w_.Windows().IsShown(kKeypad)) w_.Windows().Show(kKeypad);
}

void AuxWindowButtons::ShowBandSelector() {
    if (!w_.Windows().IsShown(kBand)) w_.Windows().Show(kBand);
}

Mini* AuxWindowButtons::MiniWindow() const { return w_.Windows().Find<Mini>(kMini); }

void AuxWindowButtons::SwitchToMini() {
    Context& ctx = w_.Ctx();
    if (ctx.flags.MiniActive) return;
    // A strip left from the last return that the event loop has not thrown away yet must not
    // be shown again: a new one loads the state as it is now.
    if (Mini* old = MiniWindow(); old && !old->isVisible()) delete old;
    mainTimer_.Disable();
    ctx.timers.AutoHistoryCount = 0;
    TuningControls& controls = w_.Wiring().Controls();
    controls.StopKnobSweep();
    controls.StopButtonSweep();
    ctx.flags.SMeterPolling = false;
    if (w_.Windows().IsShown(kKeypad)) w_.Windows().Close(kKeypad);
    w_.FilterStep().BWList()->setEnabled(false);
    w_.hide();
    ctx.flags.MiniActive = true;
    if (auto* strip = qobject_cast<Mini*>(w_.Windows().Show(kMini))) strip->Activate();
}

void AuxWindowButtons::ReturnedFromMini() {
    // The strip has handed the state back (the main displays refreshed through the VFO
    // string) and closed; the heartbeat and the polling start again here as well, so the main
    // window never comes back without them.
    Context& ctx = w_.Ctx();
    ctx.flags.SMeterPolling = true;
    if (!ctx.flags.ClosingDown) mainTimer_.Enable();
    w_.FilterStep().BWList()->setEnabled(true);
    if (Mini* strip = MiniWindow()) strip->deleteLater();
    w_.show();
    w_.raise();
    w_.activateWindow();
    w_.update();
}
