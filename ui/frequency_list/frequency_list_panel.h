#pragma once
// The frequency list area of the front panel: the station list with its header and file label,
// the search box, On-Air, Add/Edit/Del/Sort with the "Sort By" frame, the details boxes, and
// the "File" and "Dup?" controls among the lower buttons. Clicking a line tunes the receiver
// to the entry through the receiver procedures; the editor (FrmMemory) is owned here.
//
// Nothing here changes the list while the editor or a stepped sort holds it (FrequencyList's
// Locked()); such a request is refused with a beep.

#include "database/mem_list.h"
#include "database/mem_sort.h"

#include "database/on_air_here.h"
#include "ui/services.h"

#include <QTableView>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class FrameGroup;
class FrmMemory;
class PanelButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class MemTableModel;
class QRadioButton;

// MemList: the station table. It reports presses on its rows with their button; a right press
// does not move the highlight; a key reports the entry highlighted before the table moves its
// highlight, and Left and Right move it as Up and Down do.
class MemTable : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;

    int currentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }
    // The row's rectangle (all columns) in the viewport.
    QRect RowRect(int row) const;

signals:
    void leftPressed();
    // The row under the pointer (-1 below the last).
    void rightPressed(int row);
    void released();
    void keyPressed(int key);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

class FrequencyListPanel : public QWidget {
    Q_OBJECT
public:
    // `lower` is the widget of the lower buttons, where "File" and "Dup?" sit; `panel` shows
    // what an entry tunes. The list moves its selection itself under `selection`, which its own
    // rows' handlers and the window's other lists read.
    FrequencyListPanel(const Services& services, ProgramSelection& selection, QWidget* lower, QWidget* parent);

    // Marks memory button n (0: none), once the main window's tuning is wired.
    std::function<void(int n)> markMemoryButton;
    ~FrequencyListPanel() override;

    // Rebuilds the list from MemArray (on-air filter and search text applied).
    void FillMemList();
    // Shows no rows (the list control cleared; MemArray is not touched).
    void ClearList();
    // The frequency column in the display's unit ("KHZ").
    void ShowFrequencyUnit();
    // Column widths from "ListColumnWidths" (the defaults where it names none).
    void ApplyColumnWidths();
    // Rows shown, the entry of a row (0 when none), the row of an entry (-1 when not shown).
    int ShownCount() const;
    int EntryAtRow(int row) const;
    int RowOfEntry(int entry) const;
    // Highlights a row without it counting as a click.
    void HighlightRow(int row);
    // The entries ordered by frequency, rebuilt with every fill.
    const FrequencyIndex& ByFrequency() const { return byFrequency_; }
    void DisableListButtons();
    void EnableListButtons();
    // Applies entry n to the receiver inside one mute: mode, filter and AGC first, then the one
    // retune, so the new frequency is never heard through the previous entry's passband.
    void TuneToMemory(int n);
    void ToggleDetails();
    // The details boxes and their menu checks from "DisplayDetails".
    void ShowDetailsSetting();
    // List and details colours from "ListBackColor" / "ListForeColor" (or "OnAirColor").
    void ApplyColours();
    // "Dup?" from "CheckForDup".
    void ShowDupCheck();
    // The file label: "File=Evening [42]".
    void ShowFileLabel(const QString& text);
    // Switches the on-air filter off and turns the On-Air caption black (the list colour stays).
    void ClearOnAir();
    void HideSortFrame();
    // The "File" button: shows or hides the list area; the window's height follows.
    void ToggleListArea();

    // Handlers, as the controls call them.
    void OnAirPressed();
    void ListLeftPressed();
    // Stores the receiver into the entry of the row right-clicked.
    void ListRightPressed(int row);
    void ListKeyPressed(int key);
    void AddPressed();
    void EditPressed();
    void DelPressed();
    void SortPressed();
    void SortChosen(SortKey key);
    // A click on a column's heading sorts by that column; a second click on the same heading
    // sorts the other way round.
    void HeadingClicked(int column);
    // The list area's size: the list grows with it. The smallest is the panel's width and the
    // area's first height; "ListWidth" and "ListHeight" keep it.
    void SetAreaSize(QSize size);
    static QSize MinimumAreaSize();
    // "12 of 9391 stations": the rows shown of the entries.
    QLabel* CountLabel() const { return countLabel_; }
    QWidget* SizeGrip() const { return grip_; }
    // The editor's end: OK wrote entry n (0: cancelled).
    void EditorClosed(int writtenEntry);

    // Controls, for the menus and tests.
    MemTable* MemList() const { return memList_; }
    MemTableModel* Rows() const { return model_; }
    QLabel* FileLabel() const { return fileLabel_; }  // "File=Evening [42]"
    QLineEdit* SearchBox() const { return search_; }
    PanelButton* ListButton(int i) const { return buttons_.at(i); }  // Add, Edit, Del, Sort
    FrameGroup* SortFrame() const { return sortFrame_; }             // "Sort By", shown by Sort
    QRadioButton* SortOption(int i) const { return sortOptions_.at(i); }
    QLineEdit* Detail(int i) const { return details_.at(i); }  // mode, filter, AGC, step, shift, offset
    PanelButton* FileButton() const { return fileButton_; }    // "File": shows or hides the list
    FrmMemory* Editor() const;
    // The entry last tuned from the list, while the receiver is still on its frequency (to
    // the hertz); nothing after a tune elsewhere.
    const MemEntry* TunedEntry(double freqMHz);

signals:
    // "DisplayDetails" changed: the menu shows its checks.
    void detailsChanged(bool shown);
    // MemArray may have changed (a fill, a clear).
    void listChanged();
    // The receiver was tuned to an entry (on its frequency already, perhaps).
    void entryTuned();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Item data of the highlighted row, 0 when none.
    int HighlightedEntry() const;
    MemListFilter CurrentFilter() const;
    void Refill(bool searchOnly, bool onlyTheSearchGrew);
    void ClearDetails();
    void SortBy(SortKey key, int column, bool descending);
    void SortFinished(int column, bool descending);
    void ShowSortIndicator();
    void ShowCount();
    void LayOut();
    void FitParent();
    void OpenEditor(bool adding);

    Services w_;
    ProgramSelection& selection_;
    // The list shows only the stations on the air now (the On-Air button).
    bool onAirOnly_ = false;
    FrameGroup* frame_;
    MemTable* memList_;
    MemTableModel* model_;
    FrequencyIndex byFrequency_;
    QString lastSearch_;
    QLabel* fileLabel_;
    QLineEdit* search_;
    PanelButton* onAir_;
    std::array<PanelButton*, 4> buttons_{};
    FrameGroup* sortFrame_;
    std::array<QRadioButton*, 3> sortOptions_{};
    std::array<QLineEdit*, 6> details_{};
    PanelButton* fileButton_;
    QCheckBox* dupCheck_;
    QPointer<FrmMemory> editor_;
    std::optional<MemEntry> tuned_;
    QLabel* countLabel_;
    QWidget* grip_;
    int sortedColumn_ = -1;
    bool sortedDescending_ = false;
    int lastListIndex_ = 0;
};
