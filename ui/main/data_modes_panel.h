#pragma once
// The "Data Modes" frame: normal and reversed sense of four data services, and "None". It stays
// hidden except while a mode is being chosen. It only shows and reports clicks; what a choice
// does is the data-mode handler's.

#include <QWidget>
#include <array>

class FrameGroup;
class QLabel;
class QRadioButton;

class DataModesPanel : public QWidget {
    Q_OBJECT
public:
    explicit DataModesPanel(QWidget* parent = nullptr);

    // Shows option i selected and every other one unselected; -1 leaves all nine unselected.
    // Emits nothing.
    void ShowOption(int i);

    FrameGroup* Frame() const { return frame_; }                     // a click closes it
    QRadioButton* OfsOption(int i) const { return options_.at(i); }  // 0..3 Norm, 4..7 Rev, 8 None
    QLabel* Label(int n) const { return labels_.at(n - 12); }        // 12 "Norm  Rev", 13..16 the rows

signals:
    // A click on an option (not a change made by code).
    void optionClicked(int i);

private:
    FrameGroup* frame_;
    std::array<QRadioButton*, 9> options_{};
    std::array<QLabel*, 5> labels_{};
};
