#pragma once
// The two rows of buttons that open the other windows and switch the VFO. Each button comes
// with the window or feature it opens; until then its place in the row stays free.

#include <QWidget>

class PanelButton;
class QHBoxLayout;
class QLabel;

// "Sked", "Data", "Band", "BS", "DB", "Rec", left to right.
class ButtonRow : public QWidget {
    Q_OBJECT
public:
    explicit ButtonRow(QWidget* parent = nullptr);
    enum Place { Sked, Data, Band, Scope, ToDB, Wave };
    // Puts a button at its place in the row, whatever order the buttons come in.
    void AddButton(PanelButton* button, Place place);

private:
    QHBoxLayout* layout_;
    QList<Place> places_;  // of the buttons in the layout, left to right
};

// "Pad", "File", "Mini", the VFO toggle with its "VFO" label, and "Dup?".
class LowerButtons : public QWidget {
    Q_OBJECT
public:
    explicit LowerButtons(QWidget* parent = nullptr);
    enum Place { Pad, File, Mini };
    // The three window buttons stand in one row left of the VFO toggle, each at its own place.
    void AddButton(PanelButton* button, Place place);

    // The toggle's caption ("A" or "B"), and the name a screen reader gives it.
    void ShowVfo(const QString& caption);
    PanelButton* ToggleVFO() const { return toggleVfo_; }

private:
    PanelButton* toggleVfo_;
    QLabel* vfoLabel_;  // "VFO", above the toggle
};
