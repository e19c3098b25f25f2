#pragma once
// The scheduler and the wave recorder as the main window reaches them: what the two windows are
// made with (their rows and their "Sked" and "Rec" buttons are in the window table), the
// schedule label's double-click and the firing of a due entry inside the heartbeat.

#include "platform/wave_player.h"
#include "ui/services.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

class DataFileSaves;
class FrmSked;
class FrmWave;
class MainTimer;
class PanelButton;
class QLabel;

class SkedWiring : public QObject {
    Q_OBJECT
public:
    static inline const QString kSkedWindow = QStringLiteral("FrmSked");
    static inline const QString kWaveWindow = QStringLiteral("FrmWave");

    // Takes the heartbeat's schedule step and the schedule label's double-click; the two windows
    // and their buttons are rows of the window table.
    SkedWiring(const Services& services, MainTimer& mainTimer, DataFileSaves& saves, QLabel* skedLabel);
    ~SkedWiring() override;

    // A player for the wave window in place of the sound card; set before the window is first
    // shown (tests). The wiring does not own it.
    void UsePlayer(WavePlayer* player) { player_ = player; }

    // What the heartbeat does with a due entry.
    void FireSchedule();
    // The schedule label's double-click: the pending entry goes.
    void DeletePending();

    PanelButton* SkedButton() const;  // opens the schedule
    PanelButton* RecButton() const;   // opens the recorder
    FrmSked* Sked() const;
    FrmWave* Wave() const;

    // The scheduler window, made with what it reports through; the wave window's player.
    FrmSked* MakeSked();
    WavePlayer& Player();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Shown(const QString& name);
    // The tips of the scheduler window, bound once when it is made.
    void BindTips(FrmSked& sked);

    Services services_;
    MainTimer& mainTimer_;
    DataFileSaves& saves_;
    QLabel* skedLabel_;
    const Clock& clock_;
    std::unique_ptr<WavePlayer> ownPlayer_;
    WavePlayer* player_ = nullptr;
    // The program's own playback level (left low 16 bits, right high), kept between openings of
    // the wave window.
    uint32_t outputVolume_ = 0xFFFFFFFFu;
};
