#pragma once
// The "Band Selector": a scroll bar over the bands of the band file, their edges in the
// display's unit, and "Tune" to the low edge, the centre or the high edge of one.

#include "controls/band_selector.h"
#include "core/receiver_state.h"

#include <QWidget>
#include <array>
#include <functional>

class PanelButton;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;

class FrmBand : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kOnTopKey = "BandSelectOnTop";
    static constexpr const char* kTopKey = "BandSelTop";
    static constexpr const char* kLeftKey = "BandSelLeft";

    // tune applies a band to the receiver (TuneToBand with the window's Radio).
    FrmBand(SettingsFields& cfg, BandTable& bands, std::function<void(const BandTune&)> tune,
            QWidget* parent = nullptr);

    QScrollBar* BandSelect() const { return bandSelect_; }
    // 0 name, 1 description, 2 low edge, 3 high edge.
    QLineEdit* Text(int index) const { return text_.at(index); }
    QRadioButton* BOption(int index) const { return option_.at(index); }
    PanelButton* CmdTune() const { return tune_; }
    PanelButton* CmdClose() const { return close_; }
    // Says why there is nothing to choose when the band file gave no band; hidden otherwise.
    QLabel* EmptyCaption() const { return empty_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // Enter tunes the band shown, Esc closes the window (as its two buttons do).
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowBand(int number);
    void Tune();

    SettingsFields& cfg_;
    BandTable& bands_;
    std::function<void(const BandTune&)> tuneBand_;
    QScrollBar* bandSelect_ = nullptr;
    std::array<QLineEdit*, 4> text_{};
    std::array<QRadioButton*, 3> option_{};
    PanelButton* tune_ = nullptr;
    PanelButton* close_ = nullptr;
    QLabel* empty_ = nullptr;
};
