#pragma once
// The band scope window: the buttons, the width and filter lists, the options and colours, the
// plot with its scale strips and tuning marks. The sweep itself is ScopeSweep's; this window is
// what it shows on, and it puts the sweep's engine on the receiver link only while it is open.

#include "core/radio.h"
#include "platform/operator_dialogs.h"
#include "scope/scope_geometry.h"
#include "scope/scope_state.h"
#include "scope/scope_sweep.h"
#include "scope/sweep_history.h"
#include "ui/services.h"

#include <QImage>
#include <QMainWindow>
#include <array>
#include <memory>
#include <optional>

class FilterStepPanel;
class PanelButton;
class QAction;
class QLabel;
class QListWidget;
class ScopeNamesPanel;
class ScopePlot;
class ScopeStationMarks;
class ScopeStrip;

class BScope : public QMainWindow, public ScopeSweepView {
    Q_OBJECT
public:
    // The step list and the panel show the step a sweep put back; while the Mini window stands
    // in for the panel (miniStandsIn tells) the Mini keeps its own step and poll.
    BScope(const Services& services, FilterStepPanel& filterStep, std::function<bool()> miniStandsIn,
           QWidget* parent = nullptr);
    ~BScope() override;

    // 0 "Sweep", 1 "Stop", 2 "Close", 3 "Refresh", 4 "- Gain +".
    PanelButton* CmdBS(int index) const { return cmdBS_[index]; }
    QListWidget* SweepList() const { return sweepList_; }
    QListWidget* BSFilterList() const { return filterList_; }
    // The options menu's seven items; "Save Sweep..." follows them.
    QAction* DoOptions(int index) const { return options_[index]; }
    QAction* SaveSweepAction() const { return saveSweep_; }
    // "Repeat": pass after pass until Stop, each a row of the waterfall under the plot.
    QAction* RepeatAction() const { return repeat_; }
    ScopeNamesPanel* NamesPanel() const { return names_; }
    ScopeStationMarks* StationMarks() const { return stations_; }
    const SweepHistory& History() const { return history_; }
    // The colour menu: 0 "BackColor" .. 3 "Legend Color".
    QAction* SetBSColor(int index) const { return colours_[index]; }
    ScopePlot* Plot() const { return plot_; }
    ScopeStrip* PicMark(int index) const { return marks_[index]; }
    QLabel* NoAnswerLabel() const { return noAnswer_; }
    const ScopeState& State() const { return s_; }
    // The engine while the window is open.
    ScopeSweep* Sweep() const;

    // What the plot, its strips and the marks show; the same calls the sweep makes.
    void DrawScale();
    void UpdateMark();
    void PlotPointerMoved(double x);
    void PlotPressed(double x);
    // A station's mark or a peak's row: tuned as a press on the plot tunes, without the snap.
    void TuneHere(double freqMHz);

    // ScopeSweepView
    void ShowSweeping(bool on) override;
    void ShowGainEnabled(bool on) override;
    void ClearPlot() override;
    void ApplySetup(const SetupResult& setup) override;
    void ShowCaption() override;
    void DrawCaptions() override;
    void ShowFilter(int widthHz) override;
    void ResetCursor() override;
    void ShowStep(double freqMHz) override;
    void DrawPoint(int i, int16_t value) override;
    void ShowFrequency(double freqMHz) override;
    void ShowNoAnswer(int unansweredSteps) override;
    void ShowStopped(const QString& why) override;
    void PassStarted() override;
    void PassDone(bool complete) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Engine;
    void Build();
    void BuildMenus();
    void Opened();
    void SetupFreqs();
    void ApplyColours();
    void CloseClicked();
    void RefreshClicked();
    void GainPressed(int xPixels);
    void SweepListClicked(int row);
    void FilterListClicked(int row);
    void OptionToggled(int index, bool on);
    void PickColour(int index);
    void SaveSweep();
    bool SavePlotPng(const QString& path, QString* error) const;
    void ShowStations();
    void TuneAt(double freqMHz, bool snap);
    // The plot, and under it the waterfall when passes are kept.
    QImage SavedPicture() const;

    FilterStepPanel& filterStep_;
    SettingsFields& cfg_;
    const ProgramSelection& selection_;
    const ReceiverState& rx_;
    const FrequencyList& freqList_;
    Radio& radio_;
    OperatorDialogs& dialogs_;
    const Clock& clock_;
    std::function<bool()> miniStandsIn_;
    ScopeState s_;
    SweepHistory history_;
    QDateTime passStart_;
    std::unique_ptr<Engine> engine_;
    bool open_ = false;

    ScopePlot* plot_ = nullptr;
    std::array<ScopeStrip*, 2> legends_{};  // 0 left, 1 right
    std::array<ScopeStrip*, 2> marks_{};    // 0 below, 1 above
    std::array<PanelButton*, 5> cmdBS_{};
    QListWidget* sweepList_ = nullptr;
    QListWidget* filterList_ = nullptr;
    QLabel* noAnswer_ = nullptr;
    std::array<QAction*, 7> options_{};
    QAction* saveSweep_ = nullptr;
    QAction* repeat_ = nullptr;
    ScopeNamesPanel* names_ = nullptr;
    ScopeStationMarks* stations_ = nullptr;
    std::array<QAction*, 4> colours_{};
};

// A strip beside or along the plot (the scale labels, the tuning marks), drawn into an image it
// keeps like the plot itself.
class ScopeStrip : public QWidget {
    Q_OBJECT
public:
    ScopeStrip(int width, int height, QWidget* parent = nullptr);
    const QImage& Image() const { return image_; }
    void Clear(const QColor& back);
    void DrawLabels(const std::vector<PlotText>& labels, const QColor& colour);
    // A full-height line of the given width at column x.
    void DrawMark(int x, int width, const QColor& colour);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage image_;
};
