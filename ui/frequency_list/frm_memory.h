#pragma once
// "Memories": adds an entry to the frequency list or edits one, without blocking the main
// window. While it is open the list is held (a reserved slot for Add, the entry number for
// Edit), so nothing else reshapes the list under it. OK checks the fields, asks about a
// duplicate frequency when "CheckForDup" is on, writes the entry and reports it; Cancel gives a
// reserved slot back. A "No" to the duplicate question keeps the editor open with its one slot.

#include "core/receiver_state.h"
#include "settings/settings_fields.h"
#include "database/entry_editor.h"

#include <QWidget>
#include <array>
#include <functional>

class OperatorDialogs;
class PanelButton;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QScrollBar;

class FrmMemory : public QWidget {
    Q_OBJECT
public:
    // The list must already be held (BeginAdd/BeginEdit) for the editor's entry.
    FrmMemory(SettingsFields& cfg, const ReceiverState& rx, FrequencyList& freqList, OperatorDialogs& dialogs,
              QWidget* parent = nullptr);
    ~FrmMemory() override;

    // Fills the boxes; the entry is list.EditorIndex, added when list.EditorAdding.
    void Open();

    // Runs when the editor ends: the entry written by OK, or 0 after Cancel.
    std::function<void(int)> onClosed;

    void OkPressed();
    void CancelPressed();

    QLineEdit* NameBox() const { return name_; }
    QLineEdit* FrequencyBox() const { return freq_; }
    QLineEdit* PbShiftBox() const { return pbShift_; }
    QListWidget* StepList() const { return step_; }
    QComboBox* ModeBox() const { return mode_; }
    QComboBox* FilterBox() const { return filter_; }
    QComboBox* AgcBox() const { return agc_; }
    QLineEdit* HoursText(int i) const { return hoursText_.at(i); }
    QLineEdit* MinutesText(int i) const { return minutesText_.at(i); }
    QScrollBar* Hours(int i) const { return hours_.at(i); }
    QScrollBar* Minutes(int i) const { return minutes_.at(i); }
    PanelButton* OkButton() const { return ok_; }
    PanelButton* CancelButton() const { return cancel_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    MemEntry* Entry();
    // The name box as long and as wide as the longest name of the list.
    void FitNameBox();
    EditorInput Input() const;
    void Write(int overwrite);
    void End(int written);

    SettingsFields& cfg_;
    const ReceiverState& rx_;
    FrequencyList& freqList_;
    OperatorDialogs& dialogs_;
    bool ended_ = false;
    bool asking_ = false;
    // The sign of the shift box, taken when the editor opens: the box shows the shift in the
    // sense of the receiver's mode. The editor's other choices are its boxes', until OK.
    int16_t pbtSign_ = 1;
    QLineEdit* name_;
    QLineEdit* freq_;
    QPlainTextEdit* notes_;
    QLineEdit* pbShift_;
    QLineEdit* location_;
    QLineEdit* language_;
    QLineEdit* offset_;
    QComboBox* mode_;
    QComboBox* filter_;
    QComboBox* agc_;
    QListWidget* step_;
    std::array<QLineEdit*, 2> hoursText_{};
    std::array<QLineEdit*, 2> minutesText_{};
    std::array<QScrollBar*, 2> hours_{};
    std::array<QScrollBar*, 2> minutes_{};
    PanelButton* ok_;
    PanelButton* cancel_;
};
