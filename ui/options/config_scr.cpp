/*
 * Shows and edits the program's settings in a dialog that leaves the main window usable. The
 * constructor only builds the boxes; each opening by code runs Load, which copies the settings
 * into the widgets and into the working copies profiles_ and defaultFilters_. From there an edit
 * goes one of two ways. Colours, time zone, calibration offsets, default steps and some check
 * boxes write to the live settings at once and stay even if OK is never pressed. The number boxes,
 * filter profiles and remaining checks wait for Accept, which validates first and then updates
 * settings, receiver and main panel in that order of dependence. selectingQuietly_ keeps
 * selections made by code from being taken for clicks.
 */
#include "ui/options/config_scr.h"

#include "ui/aux_window_place.h"

#include "core/calibration_table.h"
#include "core/main_timer.h"
#include "core/radio.h"
#include "core/text_format.h"
#include "controls/vfo_offsets.h"
#include "platform/operator_dialogs.h"
#include "settings/settings_keys.h"
#include "ui/aux_window_buttons.h"
#include "ui/frequency_list/list_rows.h"
#include "ui/main/audio_panel.h"
#include "ui/main/display_panel.h"
#include "ui/main/filter_step_panel.h"
#include "ui/main/tool_tips.h"
#include "ui/secondary_windows.h"
#include "ui/widgets/analog_meter.h"
#include "ui/widgets/bgr_color.h"
#include "ui/widgets/passband_picture.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

namespace {

// These are slots in text_; 0, 1, 2, 4 and 5 are used as bare numbers. No box is created for 6, so
// a loop over text_ has to skip it.
constexpr int kTextHistory = 3;
constexpr int kTextCwOffset = 7;
constexpr int kTextMhz = 8;
constexpr int kTextMhzOffset = 9;
// Row numbers in kChecks, compared in CheckClicked; they must move with their rows if that table
// is reordered.
constexpr int kCheckZulu = 8;
constexpr int kCheckMiniOnTop = 16;
constexpr double kTwipsBelowButton = 300;  // the filter list opens this far below a button's top

// AutoHistoryTrip is stored in fifths of a second, so 10 seconds in the box is 50 in the settings.
// The limits in seconds are derived from the stored limits, which keeps the two in step.
constexpr int kHistoryTicksPerSecond = 5;
constexpr double kMinHistorySeconds = double(kMinAutoHistoryTrip) / kHistoryTicksPerSecond;
constexpr double kMaxHistorySeconds = double(kMaxAutoHistoryTrip) / kHistoryTicksPerSecond;

// Face colours of the meter in use and greyed out.
constexpr quint32 kMeterFaceOn = 0xE0FFFF;
// Written in the blue-green-red order FromBgr takes. This grey reads the same either way, but the
// face above, E0FFFF, is a pale yellow here and would be a pale cyan if read as RGB.
constexpr quint32 kMeterFaceOff = 0xC0C0C0;

const QString kProgramTitle = kProgramName + QStringLiteral(" RX-320");
const QString kRangeTitle = QStringLiteral("Value out of Range");

// AtOnce is stored by the click and left alone by OK; AtOk is ignored by the click and stored by
// OK; Both is stored by the click and written again by OK.
enum class Applies { AtOnce, AtOk, Both };

// The pointer to member lets Load, CheckClicked and Accept handle every row with the same line of
// code, so a new setting needs a row here and no code of its own.
struct CheckRow {
    const char* caption;
    bool SettingsFields::*setting;
    Applies applies;
};

// A row's position is also its index in check_, and BindTips uses 1, 2 and 3 as plain numbers.
// Adding a row at the end keeps the others in place; check_ must have room for it.
const std::array<CheckRow, 17> kChecks = {{
    {"Suppress Leading 0's", &SettingsFields::Suppress0, Applies::Both},
    {"Mute Volume", &SettingsFields::MuteVolume, Applies::Both},
    {"Mute Line", &SettingsFields::MuteLine, Applies::Both},
    {"Save on Exit", &SettingsFields::SaveFileOnExit, Applies::Both},
    {"S Needle Normal", &SettingsFields::SMeterNeedle1, Applies::AtOk},
    {"S Needle Average", &SettingsFields::SMeterNeedle2, Applies::AtOk},
    {"Use S-Meter", &SettingsFields::UseSMeter, Applies::AtOk},
    {"Use Default Filter on Mode Change", &SettingsFields::AutoModeBW, Applies::AtOnce},
    {"Display Zulu Time", &SettingsFields::ZuluTime, Applies::AtOnce},
    {"Show Band Names", &SettingsFields::ShowBandName, Applies::AtOnce},
    {"Use Default Step on Mode Change", &SettingsFields::UseDefaultStep, Applies::Both},
    {"Lorvex Forces AM Mode", &SettingsFields::LorvexForcesAM, Applies::AtOk},
    {"Use QuickSort Algorithm", &SettingsFields::SortOption, Applies::AtOk},
    {"KeyPad 'On Top'", &SettingsFields::KeyPadOnTop, Applies::AtOk},
    {"BandSelect 'On Top'", &SettingsFields::BandSelectOnTop, Applies::AtOk},
    {"LED AutoTune", &SettingsFields::LEDAutoTune, Applies::AtOk},
    {"Mini 'On Top'", &SettingsFields::MiniOnTop, Applies::AtOnce},
}};

const std::array<const char*, 3> kModeCaptions = {"AM", "SSB", "CW"};

QPushButton* Button(const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false);  // Enter is OK's, not the focused button's
    return b;
}

QString ZoneLabel(int hours) {
    switch (hours) {
    case -4: return QStringLiteral("  (AST/EDT)");
    case -5: return QStringLiteral("  (EST/CDT)");
    case -6: return QStringLiteral("  (CST/MDT");
    case -7: return QStringLiteral("  (MST/PDT)");
    case -8: return QStringLiteral("  (PST)");
    case -9: return QStringLiteral("  (Alaska)");
    case -10: return QStringLiteral("  (Hawaii)");
    case -11: return QStringLiteral("  (Midway Is.)");
    default: return QString();
    }
}

// Moves a list's selection from code without running its handler.
void SelectQuietly(bool& quiet, QListWidget* list, int row) {
    // This works because the list's selection signals are delivered before setCurrentRow returns;
    // a queued connection would reach the handler after the flag is down again.
    quiet = true;
    list->setCurrentRow(row);
    quiet = false;
}

// Returns -1 when no row carries the value. Passed on to setCurrentRow, that clears the selection,
// so a stored value missing from the list is shown as no choice and not altered.
int RowWithData(const QListWidget* list, int data) {
    for (int r = 0; r < list->count(); ++r)
        if (list->item(r)->data(Qt::UserRole).toInt() == data) return r;
    return -1;
}

}  // namespace

// Thirteen rows run from +12 down to 0 and twelve from -1 to -12, which makes the 25. Each row
// carries its signed hours as data: row 12 is UTC and row 17 is -5. The handlers use that data,
// not the row number or the text.
std::array<ListRow, 25> ConfigScr::TimeZoneRows() {
    std::array<ListRow, 25> rows;
    int i = 0;
    for (int h = 12; h >= 0; --h)
        rows[i++] = {h == 0 ? QStringLiteral(" 0  (UTC)") : QStringLiteral("+") + QString::number(h), h};
    for (int h = 1; h <= 12; ++h) rows[i++] = {QStringLiteral("-") + QString::number(h) + ZoneLabel(-h), -h};
    return rows;
}

// cfg_ refers to the live settings, so an assignment to it anywhere in this class is seen by the
// rest of the program without OK. The boxes are left empty here; Load fills them when the dialog
// is shown.
ConfigScr::ConfigScr(const Services& services, ConfigScrPanel panel, QWidget* parent)
    : QDialog(parent),
      main_(services),
      panel_(std::move(panel)),
      cfg_(services.Settings()),
      rx_(services.Receiver().State()),
      audio_(services.Receiver().Audio().State()) {
    setWindowTitle(QStringLiteral("Configure Options"));
    setModal(false);
    // On a small screen the dialog may stand beside the panel only when it is smaller than its
    // boxes: they scroll, the OK button stays in sight.
    auto* outer = new QVBoxLayout(this);
    QWidget* page = AddScrollingPage(outer, this);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* texts = new QGroupBox(this);
    auto* offsets = new QGroupBox(QStringLiteral("Auto Offsets"), this);
    auto* checks = new QGroupBox(this);
    auto* filters = new QGroupBox(QStringLiteral("Filter Profiles"), this);
    auto* steps = new QGroupBox(QStringLiteral("Default Steps"), this);
    auto* colours = new QGroupBox(QStringLiteral("Colors"), this);
    BuildTexts(texts);
    BuildOffsets(offsets);
    BuildChecks(checks);
    BuildFilters(filters);
    BuildSteps(steps);
    BuildColours(colours);
    grid->addWidget(texts, 0, 0);
    grid->addWidget(offsets, 1, 0);
    grid->addWidget(checks, 0, 1, 2, 1);
    grid->addWidget(filters, 0, 2, 2, 1);
    grid->addWidget(steps, 0, 3);
    grid->addWidget(colours, 1, 3);
    ok_ = Button(QStringLiteral("OK"), this);
    // The buttons made by Button give up Qt's auto-default, so Enter comes here whichever of them
    // has the focus.
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &ConfigScr::Accept);
    outer->addWidget(ok_, 0, Qt::AlignRight);
    FitToPage(this);
    BindTips();
}

// Each row pairs a slot in text_ with its caption, and the order of the rows is the order on
// screen. The slot number also goes into the object name, so renumbering a box renames it.
void ConfigScr::BuildTexts(QGroupBox* box) {
    auto* form = new QGridLayout(box);
    const std::array<std::pair<int, const char*>, 7> rows = {{{0, "Line Minimum"},
                                                              {1, "Speaker Minimum"},
                                                              {2, "S Meter Max"},
                                                              {3, "Auto History Timer"},
                                                              {4, "Offset Value 2"},
                                                              {5, "Offset Value 3"},
                                                              {7, "CW Offset"}}};
    int r = 0;
    for (const auto& [i, caption] : rows) {
        text_[i] = new QLineEdit(box);
        text_[i]->setObjectName(QStringLiteral("Text%1").arg(i));
        // Wide enough for the longest value a box takes ("65535", "-32768"), so none shows cut.
        text_[i]->setMinimumWidth(text_[i]->fontMetrics().horizontalAdvance(QStringLiteral("-000000")) + 12);
        form->addWidget(new QLabel(QString::fromLatin1(caption), box), r, 0);
        form->addWidget(text_[i], r, 1);
        if (i == kTextHistory) form->addWidget(new QLabel(QStringLiteral("Seconds"), box), r, 2);
        ++r;
    }
    list1_ = new QListWidget(box);
    list1_->setFixedHeight(90);
    FillListRows(list1_, TimeZoneRows());
    WireListClicks(list1_, [this](int row) { TimeZoneClicked(row); });
    form->addWidget(new QLabel(QStringLiteral("Time Zone"), box), r, 0);
    form->addWidget(list1_, r, 1, 1, 2);
}

void ConfigScr::BuildOffsets(QGroupBox* box) {
    auto* layout = new QGridLayout(box);
    layout->addWidget(new QLabel(QStringLiteral("MHZ   Offset"), box), 0, 0, 1, 2);
    setMhz_ = new QScrollBar(Qt::Vertical, box);
    // One position for each whole MHz, matching the entries of AutoOffsets one to one.
    setMhz_->setRange(0, kCalibratedMhz - 1);
    setMhz_->setFixedHeight(44);
    connect(setMhz_, &QScrollBar::valueChanged, this, &ConfigScr::ShowMhz);
    text_[kTextMhz] = new QLineEdit(box);
    text_[kTextMhz]->setReadOnly(true);
    text_[kTextMhz]->setMaximumWidth(40);
    text_[kTextMhzOffset] = new QLineEdit(box);
    text_[kTextMhzOffset]->setMaximumWidth(70);
    // Enter in this box stores the offset of the chosen MHz and stays in the dialog; everywhere
    // else it is OK's.
    text_[kTextMhzOffset]->installEventFilter(this);
    layout->addWidget(text_[kTextMhz], 1, 0);
    layout->addWidget(text_[kTextMhzOffset], 1, 1);
    layout->addWidget(setMhz_, 1, 2);
    cmdAutoOffset_[0] = Button(QStringLiteral("Clear"), box);
    cmdAutoOffset_[1] = Button(QStringLiteral("Calc"), box);
    connect(cmdAutoOffset_[0], &QPushButton::clicked, this, &ConfigScr::ClearOffsets);
    connect(cmdAutoOffset_[1], &QPushButton::clicked, this, &ConfigScr::CalcOffsets);
    layout->addWidget(cmdAutoOffset_[0], 2, 0);
    layout->addWidget(cmdAutoOffset_[1], 2, 1);
}

void ConfigScr::BuildChecks(QGroupBox* box) {
    auto* layout = new QVBoxLayout(box);
    for (int i = 0; i < static_cast<int>(kChecks.size()); ++i) {
        check_[i] = new QCheckBox(QString::fromLatin1(kChecks[i].caption), box);
        layout->addWidget(check_[i]);
        // clicked is sent for the operator's own clicks and not for setChecked, so filling the
        // boxes in Load does not run CheckClicked and its side effects.
        connect(check_[i], &QCheckBox::clicked, this, [this, i](bool on) { CheckClicked(i, on); });
    }
    layout->addStretch();
}

// Qt makes radio buttons that share a parent exclusive, so each box may hold only one such set; a
// second one in the same box would join the first. As with the check boxes, setChecked does not
// call chosen, and Load therefore calls the handler itself.
QHBoxLayout* ConfigScr::ModeOptions(QGroupBox* box, std::array<QRadioButton*, 3>& options,
                                    std::function<void(int)> chosen) {
    auto* row = new QHBoxLayout;
    for (int k = 0; k < 3; ++k) {
        options[k] = new QRadioButton(QString::fromLatin1(kModeCaptions[k]), box);
        row->addWidget(options[k]);
        connect(options[k], &QRadioButton::clicked, this, [chosen, k] { chosen(k); });
    }
    return row;
}

void ConfigScr::BuildFilters(QGroupBox* box) {
    auto* layout = new QVBoxLayout(box);
    layout->addLayout(ModeOptions(box, profileOption_, [this](int k) { ProfileChosen(k); }));
    // Button 0 is the default filter of the mode, and buttons 1 to 6 are rows 0 to 5 of the
    // profile. The k - 1 in the methods below comes from this.
    for (int k = 0; k < 7; ++k) {
        bwButton_[k] = Button(QString(), box);
        layout->addWidget(bwButton_[k]);
        connect(bwButton_[k], &QPushButton::clicked, this, [this, k] { FilterButtonPressed(k); });
        if (k == 0) layout->addWidget(new QLabel(QStringLiteral("Auto BW Filter"), box));
    }
    layout->addStretch();

    // Lies over the buttons, beside the one pressed; not part of the layout.
    filterFrame_ = new QFrame(box);
    filterFrame_->setFrameShape(QFrame::Box);
    auto* inner = new QVBoxLayout(filterFrame_);
    inner->setContentsMargins(2, 2, 2, 2);
    listFilter_ = new QListWidget(filterFrame_);
    inner->addWidget(listFilter_);
    filterFrame_->resize(90, 150);
    filterFrame_->hide();
    FillListRows(listFilter_, FilterListRows());
    WireListClicks(listFilter_, [this](int row) { FilterListClicked(row); });
    connect(listFilter_, &QListWidget::itemDoubleClicked, filterFrame_, &QWidget::hide);
    // In a scrolling list the mouse events go to the viewport, so a filter on the list itself
    // would miss the right press.
    listFilter_->viewport()->installEventFilter(this);
}

void ConfigScr::BuildSteps(QGroupBox* box) {
    auto* layout = new QVBoxLayout(box);
    layout->addLayout(ModeOptions(box, stepOption_, [this](int k) { StepModeChosen(k); }));
    stepList_ = new QListWidget(box);
    stepList_->setFixedHeight(110);
    FillListRows(stepList_, StepListRows());
    WireListClicks(stepList_, [this](int row) { StepListClicked(row); });
    layout->addWidget(stepList_);
}

void ConfigScr::BuildColours(QGroupBox* box) {
    auto* layout = new QGridLayout(box);
    // Bound to the settings object itself. The button handlers capture it by reference and run
    // long after this function has returned, which holds only while it is a reference; a local
    // copy would be gone by then.
    auto& cfg = cfg_;
    auto add = [&](const QString& caption, int row, int col) {
        QPushButton* b = Button(caption, box);
        layout->addWidget(b, row, col);
        return b;
    };
    // Reads both colours back from the settings, so callers have to store the new colour before
    // they call it.
    auto bandLabel = [this] {
        const auto& c = cfg_;
        SetWidgetBackColor(panel_.display.BandLabel(), FromBgr(c.DigitBackColor));
        SetWidgetTextColor(panel_.display.BandLabel(), FromBgr(c.DigitColor));
    };

    layout->addWidget(new QLabel(QStringLiteral("Digits"), box), 0, 0);
    digitsColor_[0] = add(QStringLiteral("Backcolor"), 0, 1);
    connect(digitsColor_[0], &QPushButton::clicked, this, [this, &cfg, bandLabel] {
        PickColour(QStringLiteral("Digit BackColor"), cfg.DigitBackColor, [this, &cfg, bandLabel](quint32 c) {
            cfg.DigitBackColor = c;
            // The first argument picks the part to colour: 0 is used for the background and 1 for
            // the digits.
            panel_.applyDisplayColors(0, c);
            for (QLabel* l : {panel_.display.SkedLabel(), panel_.display.OffsetLabel(), panel_.display.VFOModeLabel()})
                SetWidgetBackColor(l, FromBgr(c));
            bandLabel();
        });
    });
    digitsColor_[1] = add(QStringLiteral("ForeColor"), 0, 2);
    connect(digitsColor_[1], &QPushButton::clicked, this, [this, &cfg, bandLabel] {
        PickColour(QStringLiteral("Digit ForeColor"), cfg.DigitColor, [this, &cfg, bandLabel](quint32 c) {
            cfg.DigitColor = c;
            panel_.applyDisplayColors(1, c);
            for (QLabel* l : {panel_.display.SkedLabel(), panel_.display.OffsetLabel(), panel_.display.VFOModeLabel()})
                SetWidgetTextColor(l, FromBgr(c));
            bandLabel();
        });
    });
    subDisplayColor_ = add(QStringLiteral("SubDisplay"), 1, 1);
    connect(subDisplayColor_, &QPushButton::clicked, this, [this, &cfg] {
        PickColour(QStringLiteral("Digit BackColor"), cfg.SubDisplayColor, [this, &cfg](quint32 c) {
            cfg.SubDisplayColor = c;
            SetWidgetBackColor(subDisplayColor_, FromBgr(c));
            // Applying the digit colour brings the sub-display colour to the other VFO's digits.
            panel_.applyDisplayColors(1, cfg.DigitColor);
        });
    });

    layout->addWidget(new QLabel(QStringLiteral("Audio"), box), 2, 0);
    const std::array<QString, 2> audioCaptions = {QStringLiteral("Speaker"), QStringLiteral("Line")};
    for (int i = 0; i < 2; ++i) {
        audioColor_[i] = add(audioCaptions[i], 2, 1 + i);
        connect(audioColor_[i], &QPushButton::clicked, this, [this, &cfg, i] {
            // LineColor is held as a signed 32-bit value, unlike SpkColor, so it is cast on the
            // way out and again on the way back in.
            const quint32 current = i == 0 ? cfg.SpkColor : static_cast<quint32>(cfg.LineColor);
            PickColour(QStringLiteral("Digit BackColor"), current, [this, &cfg, i](quint32 c) {
                if (i == 0)
                    cfg.SpkColor = c;
                else
                    cfg.LineColor = static_cast<int32_t>(c);
                SetWidgetBackColor(audioColor_[i], FromBgr(c));
            });
        });
    }

    layout->addWidget(new QLabel(QStringLiteral("PBS"), box), 3, 0);
    const std::array<QString, 2> auxCaptions = {QStringLiteral("PBS Fore"), QStringLiteral("PBS BW")};
    const std::array<QString, 2> auxTitles = {QStringLiteral("PB ForeColor"), QStringLiteral("PBS ForeColor")};
    const std::array<uint32_t SettingsFields::*, 2> auxKeys = {&SettingsFields::PBForecolor,
                                                               &SettingsFields::PBBWColor};
    for (int i = 0; i < 2; ++i) {
        cmdAux_[i] = add(auxCaptions[i], 3, 1 + i);
        // The member pointer and the title are captured by value because the arrays they come from
        // end with this function.
        connect(cmdAux_[i], &QPushButton::clicked, this, [this, &cfg, key = auxKeys[i], title = auxTitles[i]] {
            PickColour(title, cfg.*key, [this, &cfg, key](quint32 c) {
                cfg.*key = c;
                // The passband picture is optional. SetColors takes both colours together, so the
                // unchanged one is passed again with the new one.
                if (panel_.passband) panel_.passband->SetColors(FromBgr(cfg.PBForecolor), FromBgr(cfg.PBBWColor));
            });
        });
    }

    layout->addWidget(new QLabel(QStringLiteral("Lists"), box), 4, 0);
    const std::array<QString, 3> listCaptions = {QStringLiteral("BackColor"), QStringLiteral("ForeColor"),
                                                 QStringLiteral("On-Air Color")};
    const std::array<QString, 3> listTitles = {QStringLiteral("ListBox BackColor"), QStringLiteral("ListBox ForeColor"),
                                               QStringLiteral("On Air Color")};
    const std::array<uint32_t SettingsFields::*, 3> listKeys = {
        &SettingsFields::ListBackColor, &SettingsFields::ListForeColor, &SettingsFields::OnAirColor};
    for (int i = 0; i < 3; ++i) {
        // Places the first two buttons side by side in row 4 and the third under the first: i = 2
        // gives row 5, column 1.
        listColor_[i] = add(listCaptions[i], 4 + i / 2, 1 + i % 2);
        connect(listColor_[i], &QPushButton::clicked, this, [this, &cfg, key = listKeys[i], title = listTitles[i]] {
            PickColour(title, cfg.*key, [this, &cfg, key](quint32 c) {
                cfg.*key = c;
                ApplyListColours();
            });
        });
    }
}

void ConfigScr::BindTips() {
    ok_->setToolTip(QStringLiteral(" Click Here to Save Data and Close "));
    text_[kTextHistory]->setToolTip(QStringLiteral(" Seconds between samples - Minmum of 4, Maximum or 60 "));
    // The tip follows the text of the box, so it shows the number as typed, before OK has accepted
    // it. Load's setText sets it for the first time.
    connect(text_[1], &QLineEdit::textChanged, this, [this](const QString& t) {
        text_[1]->setToolTip(QStringLiteral(" Speaker Volume starts at ") + t + QStringLiteral(" instead of 0 "));
    });
    connect(text_[0], &QLineEdit::textChanged, this, [this](const QString& t) {
        text_[0]->setToolTip(QStringLiteral(" Line Volume starts at ") + t + QStringLiteral(" instead of 0 "));
    });
    check_[3]->setToolTip(QStringLiteral(" Check to Automatically Save Memory File on Exit "));
    check_[1]->setToolTip(QStringLiteral(" Mute Volume  "));
    check_[2]->setToolTip(QStringLiteral(" Mute Line  "));
    text_[2]->setToolTip(QStringLiteral(" Sets Smeter Sensitivity "));
    text_[4]->setToolTip(QStringLiteral(" Frequency Offset #2 (in Hz) "));
    text_[5]->setToolTip(QStringLiteral(" Frequency  Offset #3 (in Hz) "));
    list1_->setToolTip(QStringLiteral(" Set to Your TimeZone "));
    listFilter_->setToolTip(QStringLiteral(" Left Click to Accept - Right Click to Hide "));
    // These two follow the tip setting; every other tip here shows whatever it is.
    main_.Tips().Bind(listColor_[0], QStringLiteral(" ListBox Backcolor "));
    main_.Tips().Bind(listColor_[1], QStringLiteral(" ListBox Forecolor "));
}

// ---- Load ----

void ConfigScr::showEvent(QShowEvent* event) {
    // A window brought back from the task bar keeps what the operator typed.
    if (!event->spontaneous()) {
        // Each new opening starts from the settings again, which drops number and profile edits
        // left by a close without OK. Filling comes first, then sizing, then placing the sized
        // window.
        Load();
        FitToPage(this);
        PlaceBesideMain(this, main_.MainWindow(), false);
    }
    QDialog::showEvent(event);
}

void ConfigScr::Load() {
    const auto& cfg = cfg_;
    {
        // With the signal blocked, the bar can be reset without a call to ShowMhz. The explicit
        // call after it is made in either case, since a bar already at 0 would send no signal and
        // leave an old offset on show.
        const QSignalBlocker block(setMhz_);
        setMhz_->setValue(0);
    }
    ShowMhz(0);

    SelectQuietly(selectingQuietly_, list1_, RowWithData(list1_, cfg.TimeZone));

    text_[1]->setText(PlainNumber(cfg.MinSpeakerVolume));
    text_[0]->setText(PlainNumber(cfg.MinLineVolume));
    text_[2]->setText(PlainNumber(cfg.SMeterMax));
    for (int i = 0; i < static_cast<int>(kChecks.size()); ++i) check_[i]->setChecked(cfg.*kChecks[i].setting);
    text_[4]->setText(PlainNumber(cfg.Offset2));
    text_[5]->setText(PlainNumber(cfg.Offset3));
    text_[kTextCwOffset]->setText(PlainNumber(cfg.CWBFOValue));

    // The filter buttons edit these copies. cfg.FilterProfiles is untouched until Accept copies
    // them back, so closing without OK abandons the changes.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 3; ++c) profiles_[r][c] = cfg.FilterProfiles[r][c];
    defaultFilters_ = {cfg.AMDefaultFilter, cfg.SSBDefaultFilter, cfg.CWDefaultFilter};
    filterFrame_->hide();
    // Checking a radio button from code sends no clicked signal, so the handler has to be called
    // by hand to select the AM column and label the buttons.
    profileOption_[0]->setChecked(true);
    ProfileChosen(0);

    SetWidgetBackColor(audioColor_[0], FromBgr(cfg.SpkColor));
    SetWidgetBackColor(audioColor_[1], FromBgr(static_cast<quint32>(cfg.LineColor)));
    SetWidgetBackColor(subDisplayColor_, FromBgr(cfg.SubDisplayColor));

    text_[kTextHistory]->setText(PlainNumber(cfg.AutoHistoryTrip / 5.0));

    stepOption_[0]->setChecked(true);
    StepModeChosen(0);
}

// ---- Boxes that act at once ----

void ConfigScr::CheckClicked(int i, bool on) {
    // The box on screen has already changed; the setting follows when Accept reads the box.
    if (kChecks[i].applies == Applies::AtOk) return;
    cfg_.*kChecks[i].setting = on;
    // Without the clock in the title the window shows its plain title.
    if (i == kCheckZulu && !on) main_.MainWindow()->setWindowTitle(kProgramTitle);
    // The Mini window may not exist yet; then the setting alone waits for it.
    if (i == kCheckMiniOnTop) main_.Windows().ApplyOnTop(QLatin1String(AuxWindowButtons::kMini));
}

void ConfigScr::TimeZoneClicked(int row) {
    // Qt reports row -1 when nothing is selected, and item(-1) is null, so the test has to come
    // before the data is read.
    if (selectingQuietly_ || row < 0) return;
    cfg_.TimeZone = static_cast<int16_t>(list1_->item(row)->data(Qt::UserRole).toInt());
}

// ---- Calibration table ----

void ConfigScr::ShowMhz(int mhz) {
    text_[kTextMhz]->setText(QString::number(mhz));
    // Overwrites whatever stands in the offset box, so a value typed but not confirmed with Enter
    // is lost when the bar is moved.
    text_[kTextMhzOffset]->setText(PlainNumber(cfg_.AutoOffsets[std::clamp(mhz, 0, kCalibratedMhz - 1)]));
}

void ConfigScr::ClearOffsets() {
    // Clears the live table straight away. The bar does not move and sends no signal, so the box
    // is refreshed by the call below.
    for (int i = 0; i < kCalibratedMhz; ++i) cfg_.AutoOffsets[i] = 0;
    ShowMhz(setMhz_->value());
}

void ConfigScr::CalcOffsets() {
    // The calculation is handed the live table itself, which already holds the offsets the
    // operator confirmed with Enter, and its result is in force without OK.
    switch (CalcAutoOffsets(cfg_.AutoOffsets)) {
    case CalcResult::Done: break;
    case CalcResult::WrongCount:
        main_.Dialogs().Ask(this, QStringLiteral("Wrong Number of offsets Entered. 2 values Required!"),
                            DefaultDialogTitle(), OperatorDialogs::Buttons::OkCancel);
        break;
    case CalcResult::OutOfRange:
        main_.Dialogs().Ask(this, QStringLiteral("Error! Must Select 2 Frequencies between 2 and 29 mHz"),
                            DefaultDialogTitle(), OperatorDialogs::Buttons::OkCancel);
        break;
    // Two acceptable offsets can still give a line that is not: 10 Hz at 5 MHz and 40 Hz at 10 MHz
    // rise by 6 Hz per MHz, which reaches -20 Hz at 0 and 154 Hz at 29, and both ends have to be
    // within the limits.
    case CalcResult::TooLarge:
        main_.Dialogs().Ask(this,
                            QStringLiteral("Offsets out of range!  The line through the 2 values must stay between "
                                           "%1 and %2 Hz from 0 to 29 mHz")
                                .arg(PlainNumber(-kMaxOffsetHz), PlainNumber(kMaxOffsetHz)),
                            DefaultDialogTitle(), OperatorDialogs::Buttons::Ok);
        break;
    }
}

// ---- Filter profiles ----

int32_t& ConfigScr::DefaultStep(int mode) {
    auto& cfg = cfg_;
    // Returns a reference into the live settings, so StepListClicked can assign through it. Mode 1
    // is SSB, 2 is CW, and anything else falls to AM, in the order of kModeCaptions.
    return mode == 1 ? cfg.SSBDefStep : mode == 2 ? cfg.CWDefStep : cfg.AMDefStep;
}

// The two kinds of button hold different units: defaultFilters_ keeps filter numbers, which are
// turned into widths for display, while profiles_ keeps the widths themselves.
void ConfigScr::ShowProfileButtons() {
    bwButton_[0]->setText(QString::number(FilterWidthOf(defaultFilters_[selectedProfile_])));
    for (int k = 1; k <= 6; ++k) bwButton_[k]->setText(QString::number(profiles_[k - 1][selectedProfile_]));
}

void ConfigScr::ProfileChosen(int k) {
    selectedProfile_ = std::clamp(k, 0, 2);
    ShowProfileButtons();
}

void ConfigScr::FilterButtonPressed(int k) {
    // Remembered for FilterListClicked, which has only the chosen row and needs this and
    // selectedProfile_ to know where the choice belongs.
    selectedFilterButton_ = k;
    QWidget* box = filterFrame_->parentWidget();
    const int top = bwButton_[k]->mapTo(box, QPoint(0, 0)).y();
    // The frame is in no layout, so its place is worked out in the box's own coordinates. At 15
    // twips per pixel it opens 20 pixels below the top of the button.
    const int below = static_cast<int>(kTwipsBelowButton / panel_.twipsPerPixelY);
    filterFrame_->move(bwButton_[k]->mapTo(box, QPoint(0, 0)).x(), top + below);
    filterFrame_->raise();
    filterFrame_->show();
}

void ConfigScr::FilterListClicked(int row) {
    if (selectingQuietly_ || row < 0) return;
    const int n = listFilter_->item(row)->data(Qt::UserRole).toInt();
    // The list supplies a filter number in either case. The default filter stores it as it is, and
    // a profile entry stores the matching width, just as ShowProfileButtons reads them back.
    if (selectedFilterButton_ == 0)
        defaultFilters_[selectedProfile_] = static_cast<int16_t>(n);
    else
        profiles_[selectedFilterButton_ - 1][selectedProfile_] = static_cast<int16_t>(FilterWidthOf(n));
    ShowProfileButtons();
    filterFrame_->hide();
}

// Runs on Enter in the offset box and writes to the live table. Accept does not read that box, so
// an offset left unconfirmed is not stored by OK. A value out of range leaves the old entry in
// place.
void ConfigScr::TakeMhzOffset() {
    const double offset = LenientNumber(text_[kTextMhzOffset]->text());
    if (!InRange(kTextMhzOffset, offset, -kMaxOffsetHz, kMaxOffsetHz, OffsetRangeText("MHz Offset"))) return;
    cfg_.AutoOffsets[std::clamp(setMhz_->value(), 0, kCalibratedMhz - 1)] = offset;
}

bool ConfigScr::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text_[kTextMhzOffset] && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            TakeMhzOffset();
            return true;
        }
    }
    // A right press on the filter list puts it away without a choice.
    if (watched == listFilter_->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        filterFrame_->hide();
        // Consumed, so the press that hides the list does not also select the row under the
        // pointer.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Default steps ----

void ConfigScr::StepModeChosen(int k) {
    // Set before the selection below, because DefaultStep has to look up the step of the new mode,
    // and a later click in the list is stored under it.
    selectedStepMode_ = std::clamp(k, 0, 2);
    stepList_->setEnabled(false);
    SelectQuietly(selectingQuietly_, stepList_, StepIndexFor(DefaultStep(selectedStepMode_)));
    stepList_->setEnabled(true);
}

void ConfigScr::StepListClicked(int row) {
    if (selectingQuietly_ || row < 0) return;
    // Goes straight into the settings: with SSB chosen, a click on a row writes that row's step to
    // SSBDefStep without waiting for OK.
    DefaultStep(selectedStepMode_) = stepList_->item(row)->data(Qt::UserRole).toInt();
}

// ---- Colours ----

void ConfigScr::PickColour(const QString& title, quint32 current, std::function<void(quint32)> apply) {
    QPointer<ConfigScr> self(this);
    // The answer may come after the dialog has been destroyed, and the apply functions hold a bare
    // this, so self is tested before they run. An empty colour means nothing was chosen, and the
    // old one stays.
    main_.Dialogs().PickColour(this, title, current, [self, apply = std::move(apply)](std::optional<quint32> colour) {
        if (self && colour) apply(*colour);
    });
}

void ConfigScr::ApplyListColours() {
    const auto& cfg = cfg_;
    // Only these two lists are coloured directly. Other lists have to listen for the signal sent
    // at the end, which is why it comes after the settings have changed.
    for (QListWidget* list : {panel_.filterStep.BWList(), panel_.filterStep.StepList()}) {
        SetWidgetBackColor(list, FromBgr(cfg.ListBackColor));
        SetWidgetTextColor(list, FromBgr(cfg.ListForeColor));
    }
    emit listColorsChanged();
}

// ---- OK ----

QString ConfigScr::OffsetRangeText(const char* what) {
    return QStringLiteral("%1 out of range!  Must be between %2 and %3 Hz")
        .arg(QLatin1String(what), PlainNumber(-kMaxOffsetHz), PlainNumber(kMaxOffsetHz));
}

// Both limits are allowed values; NaN and infinity are refused with the rest. On failure the
// operator gets the message and the focus goes to the box at fault, and the caller must stop
// there.
bool ConfigScr::InRange(int box, double value, double min, double max, const QString& message) {
    if (std::isfinite(value) && value >= min && value <= max) return true;
    main_.Dialogs().Ask(this, message, kRangeTitle, OperatorDialogs::Buttons::Ok);
    text_[box]->setFocus();
    return false;
}

// All boxes are checked before the first setting is written, so a refused value leaves the
// settings as they were and the dialog open. The checks end at the first failure, which gives one
// message at a time.
void ConfigScr::Accept() {
    auto& cfg = cfg_;
    auto& rx = rx_;
    auto value = [this](int i) { return LenientNumber(text_[i]->text()); };

    const double seconds = value(kTextHistory);
    if (!InRange(kTextHistory, seconds, kMinHistorySeconds, kMaxHistorySeconds,
                 QStringLiteral("AutoHistory Timer Value out of range!  Must be between 4 and 60 Seconds")))
        return;
    // The meter and the squelch divide by the maximum; the floors are receiver levels.
    if (!InRange(0, value(0), 0, kMaxLevel,
                 QStringLiteral("Line Minimum Value out of range!  Must be between 0 and 63")) ||
        !InRange(1, value(1), 0, kMaxLevel,
                 QStringLiteral("Speaker Minimum Value out of range!  Must be between 0 and 63")) ||
        !InRange(2, value(2), 1, kMaxReading,
                 QStringLiteral("S Meter Max Value out of range!  Must be between 1 and 65535")) ||
        !InRange(kTextCwOffset, value(kTextCwOffset), -kMaxCwOffsetHz, kMaxCwOffsetHz,
                 QStringLiteral("CW Offset Value out of range!  Must be between -3000 and 3000 Hz")) ||
        !InRange(4, value(4), -kMaxOffsetHz, kMaxOffsetHz, OffsetRangeText("Offset Value 2")) ||
        !InRange(5, value(5), -kMaxOffsetHz, kMaxOffsetHz, OffsetRangeText("Offset Value 3")))
        return;

    // The box takes fractions, but whole fifths are stored, with halves going to the even number:
    // 4.5 seconds is 22.5 and becomes 22, 5.5 seconds is 27.5 and becomes 28.
    cfg.AutoHistoryTrip = static_cast<int16_t>(RoundHalfEven(std::abs(seconds * kHistoryTicksPerSecond)));
    cfg.MinLineVolume = value(0);
    cfg.MinSpeakerVolume = value(1);
    cfg.SMeterMax = value(2);
    cfg.Offset2 = value(4);
    cfg.Offset3 = value(5);
    // The squelch has no box of its own; it shares the meter's maximum, which also becomes the top
    // of its knob range below.
    cfg.SquelchMax = cfg.SMeterMax;
    cfg.CWBFOValue = value(kTextCwOffset);
    // Called after CWBFOValue is stored, so that the new CW offset is the one applied.
    main_.Receiver().ApplyBeatNote();
    // Floors are levels from 0 to 63 and become knob positions by the same 6.3 as the volumes. A
    // floor of 12.6 is knob position 2: a knob at 1.5 is raised to 2 below, and one at 4 stays.
    const double speakerMin = cfg.MinSpeakerVolume / 6.3, lineMin = cfg.MinLineVolume / 6.3;
    // audio_ is the live state, which the calls below may change, so the old positions are taken
    // first; they are needed both to restore the knobs and to compare with the floors.
    const double speakerWas = audio_.SpeakerKnob, lineWas = audio_.LineKnob;
    panel_.audio.SetKnobRanges(speakerMin, lineMin, cfg.SquelchMax);
    RadioAudio& audio = main_.Receiver().Audio();
    audio.SetLevelKnobs(speakerMin, speakerWas, lineMin, lineWas);
    // A floor above the level in force raises the level to it, at the receiver too, as a turn
    // of the knob up to the floor would: the knob and the receiver never disagree.
    if (speakerWas < speakerMin) audio.SetLevelKnob(0, speakerMin);
    if (lineWas < lineMin) audio.SetLevelKnob(1, lineMin);

    // AtOnce rows are passed over because their clicks have already stored them. This has to come
    // before the meter is set up, since UseSMeter is itself one of the rows stored here.
    for (int i = 0; i < static_cast<int>(kChecks.size()); ++i)
        if (kChecks[i].applies != Applies::AtOnce) cfg.*kChecks[i].setting = check_[i]->isChecked();

    AnalogMeter* meter = panel_.display.Meter();
    meter->SetFaceColor(FromBgr(cfg.UseSMeter ? kMeterFaceOn : kMeterFaceOff));
    // Both needles are put to 0, so a meter that is switched off does not stand frozen at its last
    // reading.
    if (!cfg.UseSMeter) {
        meter->SetNeedle(0, 0);
        meter->SetNeedle(1, 0);
    }
    meter->setEnabled(cfg.UseSMeter);

    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 3; ++c) cfg.FilterProfiles[r][c] = profiles_[r][c];
    cfg.AMDefaultFilter = defaultFilters_[0];
    cfg.SSBDefaultFilter = defaultFilters_[1];
    cfg.CWDefaultFilter = defaultFilters_[2];
    // Done after the profiles and default filters are stored, so the mode in use is set up again
    // from the new values and the filter buttons follow.
    main_.Receiver().SelectFilterProfile(rx.CurModeName);
    main_.Receiver().SetFilterButtons();

    // The offsets menu shows "Auto" ticked after this, so the calibration in force is the
    // per-MHz table too: the menu and the tuning never disagree. Choosing it sends the one tune
    // that brings the receiver to what was accepted here.
    panel_.vfo.OffsetMenuChosen(1);
    close();
}
