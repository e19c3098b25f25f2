#pragma once
// The scheduler window: pick a slot, a date and time (local or UTC) and a recording length,
// and accept the receiver's present state into the slot. Its rules are the schedule editor's;
// this class shows them and passes the operator's actions on.

#include "controls/keyboard_claims.h"
#include "core/receiver_state.h"
#include "scheduler/schedule_editor.h"

#include <QDate>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QCalendarWidget;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;

class FrmSked : public QWidget {
    Q_OBJECT
public:
    FrmSked(SettingsFields& cfg, KeyboardClaims& typing, const ReceiverState& rx, ScheduleArming& arming,
            ScheduleTable& schedule, const QString& folder, const Clock& clock, QWidget* parent = nullptr);

    std::function<QString()> BuildVfoString;                 // the receiver state now
    std::function<void(const QString& text)> ShowMessage;    // "No Date/Time Selected!" ...
    std::function<void(const QString& text)> ShowSkedLabel;  // the main window's schedule label

    // The load: position, slot 1 shown, keys left to this window.
    void Load();
    // Shows the selected slot (after a firing, too).
    void FillBoxes();
    void Accept();
    void Delete();

    QScrollBar* SkedSelect() const { return select_; }
    QLineEdit* TimeText() const { return time_; }
    QLineEdit* SkedFreq() const { return freq_; }
    QCheckBox* ZuluCheck() const { return zulu_; }
    QLineEdit* RecTimeText(int i) const { return recText_[i]; }
    QScrollBar* RecTimeScroll(int i) const { return recScroll_[i]; }
    QCalendarWidget* DTPick() const { return picker_; }
    QLineEdit* SkedSelectText() const { return selectText_; }
    QPushButton* DeleteButton() const { return delete_; }
    // The filled slots, read only; a click selects that slot.
    QListWidget* SlotList() const { return slots_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // Keys no box took: Enter accepts, Esc closes the window.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ScheduleBook Book() const;
    // Accept and Delete write the table at once; a write that failed is said.
    void TellNotSaved();
    void RecordLengthChanged(int index);
    void DatePicked(const QDate& date, bool keep);
    void ShowPicker(bool on);
    void FillSlotList();
    void FrequencyTyped();
    void RecordLengthTyped(int index);

    SettingsFields& cfg_;
    KeyboardClaims& typing_;
    const ReceiverState& rx_;
    ScheduleArming& arming_;
    ScheduleTable& schedule_;
    const QString& folder_;
    const Clock& clock_;
    QScrollBar* select_ = nullptr;
    QLineEdit* selectText_ = nullptr;
    QLineEdit* freq_ = nullptr;
    QLineEdit* time_ = nullptr;
    QCalendarWidget* picker_ = nullptr;
    QLabel* pickerHint_ = nullptr;
    QPushButton* delete_ = nullptr;
    QListWidget* slots_ = nullptr;
    QDate initialDate_;  // the picker's: today until a date is chosen, then the last one chosen
    QCheckBox* zulu_ = nullptr;
    std::array<QLineEdit*, 3> recText_{};
    std::array<QScrollBar*, 3> recScroll_{};
    bool lengthSaveFailed_ = false;
    bool filling_ = false;  // the scroll bars are set from the slot, not by the operator
    // A frequency typed into the box for the selected slot: Accept stores it instead of the
    // receiver's.
    std::optional<double> typedFreq_;
};
