#pragma once
// "Configure Options": most preferences in one modeless window. Some controls change their
// setting at once; the text boxes, the filter profiles and the other check boxes wait for "OK",
// and a close by the close box applies nothing of those. The profiles are edited on a copy of
// the dialog's own: the main window's filter buttons keep the mode's widths while one is edited. Nothing is written to the settings store here: the
// fields are saved at the end of the run. Every show starts from the settings in force.

#include "core/tables.h"
#include "ui/services.h"

#include <QDialog>
#include <array>
#include <functional>

class AudioPanel;
class DisplayPanel;
class FilterStepPanel;
class PassbandPicture;
class QCheckBox;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;
class VfoOffsets;

// The parts of the main window the options change at once or on "OK".
struct ConfigScrPanel {
    DisplayPanel& display;
    PassbandPicture* passband;
    FilterStepPanel& filterStep;
    AudioPanel& audio;
    VfoOffsets& vfo;
    std::function<void(int which, quint32 colour)> applyDisplayColors;  // see Corlan::ApplyDisplayColors
    double twipsPerPixelY;
};

class ConfigScr : public QDialog {
    Q_OBJECT
public:
    ConfigScr(const Services& services, ConfigScrPanel panel, QWidget* parent = nullptr);

    // The 25 time-zone rows: "+12" .. "+1", " 0  (UTC)", "-1" .. "-12" with the zone labels;
    // item data the hours.
    static std::array<ListRow, 25> TimeZoneRows();

    // The window's load: every control from the settings.
    void Load();
    // "OK": checks the boxes, applies and closes; a refused value leaves the dialog open.
    void Accept();

    QLineEdit* Text(int i) const { return text_.at(i); }  // 0..5, 7, 8, 9
    QScrollBar* SetMhz() const { return setMhz_; }
    QPushButton* CmdAutoOffset(int i) const { return cmdAutoOffset_.at(i); }  // 0 Clear, 1 Calc
    QListWidget* List1() const { return list1_; }
    QCheckBox* Check(int i) const { return check_.at(i); }  // 0..16
    QRadioButton* ProfileOption(int k) const { return profileOption_.at(k); }
    QPushButton* BWButton(int k) const { return bwButton_.at(k); }  // 0..6
    QListWidget* ListFilter() const { return listFilter_; }
    QFrame* FilterListFrame() const { return filterFrame_; }
    QRadioButton* StepOption(int k) const { return stepOption_.at(k); }
    QListWidget* StepList() const { return stepList_; }
    QPushButton* DigitsColor(int i) const { return digitsColor_.at(i); }
    QPushButton* CmdAux(int i) const { return cmdAux_.at(i); }
    QPushButton* ListColor(int i) const { return listColor_.at(i); }
    QPushButton* CmdOK() const { return ok_; }

signals:
    // "ListBackColor" or "ListForeColor" changed: lists beyond the filter and step lists (the
    // frequency list and its detail boxes) take them from here.
    void listColorsChanged();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildTexts(QGroupBox* box);
    void BuildOffsets(QGroupBox* box);
    void BuildChecks(QGroupBox* box);
    void BuildFilters(QGroupBox* box);
    void BuildSteps(QGroupBox* box);
    void BuildColours(QGroupBox* box);
    void BindTips();
    void TakeMhzOffset();
    // "AM", "SSB", "CW" as one row of options.
    QHBoxLayout* ModeOptions(QGroupBox* box, std::array<QRadioButton*, 3>& options, std::function<void(int)> chosen);

    void CheckClicked(int i, bool on);
    void ShowMhz(int mhz);
    void ClearOffsets();
    void CalcOffsets();
    void TimeZoneClicked(int row);
    void ProfileChosen(int k);
    void FilterButtonPressed(int k);
    void FilterListClicked(int row);
    void StepModeChosen(int k);
    void StepListClicked(int row);
    // Asks for a colour under `title`; a cancel keeps the colour there was.
    void PickColour(const QString& title, quint32 current, std::function<void(quint32)> apply);
    void ApplyListColours();
    // Refuses a value out of its range with a message naming the box, and returns to it.
    bool InRange(int box, double value, double min, double max, const QString& message);
    // "<what> out of range!" with the offsets' range.
    static QString OffsetRangeText(const char* what);

    int32_t& DefaultStep(int mode);
    void ShowProfileButtons();

    Services main_;
    ConfigScrPanel panel_;
    SettingsFields& cfg_;
    const ReceiverState& rx_;
    const AudioState& audio_;
    // A list's selection moved from code: its handler does nothing.
    bool selectingQuietly_ = false;
    int selectedProfile_ = 0;
    // The AM, SSB and CW profiles as edited here: the widths of buttons 1..6 and the default
    // filter of each. They become the settings at "OK".
    std::array<std::array<int16_t, 3>, 6> profiles_{};
    std::array<int16_t, 3> defaultFilters_{};
    int selectedFilterButton_ = 0;
    int selectedStepMode_ = 0;

    std::array<QLineEdit*, 10> text_{};
    QScrollBar* setMhz_ = nullptr;
    std::array<QPushButton*, 2> cmdAutoOffset_{};
    QListWidget* list1_ = nullptr;
    std::array<QCheckBox*, 17> check_{};
    std::array<QRadioButton*, 3> profileOption_{};
    std::array<QPushButton*, 7> bwButton_{};
    QFrame* filterFrame_ = nullptr;
    QListWidget* listFilter_ = nullptr;
    std::array<QRadioButton*, 3> stepOption_{};
    QListWidget* stepList_ = nullptr;
    std::array<QPushButton*, 2> digitsColor_{};
    QPushButton* subDisplayColor_ = nullptr;
    std::array<QPushButton*, 2> audioColor_{};
    std::array<QPushButton*, 2> cmdAux_{};
    std::array<QPushButton*, 3> listColor_{};
    QPushButton* ok_ = nullptr;
};
