/*
 * Lets the operator step through the band table with a scroll bar and tune to the low edge, centre
 * or high edge of the band shown. The bar's value is the band number: ShowBand fills the boxes for
 * it and records it in the settings, and Tune reads it again and passes a plan to the tuneBand_
 * callback. The chosen option goes into the settings at the click, the window's position when it
 * closes, and the constructor restores all three.
 */
#include "ui/keypad/frm_band.h"

#include "ui/aux_window_place.h"
#include "ui/widgets/bgr_color.h"
#include "ui/widgets/panel_button.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// A twip is 1/1440 inch, so at 96 dots per inch 15 twips make a pixel: 2805 by 2160 twips is 187
// by 144 pixels.
constexpr double kWidthTwips = 2805;
constexpr double kHeightTwips = 2160;
}  // namespace

FrmBand::FrmBand(SettingsFields& cfg, BandTable& bands, std::function<void(const BandTune&)> tune, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      cfg_(cfg),
      bands_(bands),
      tuneBand_(std::move(tune)) {
    setWindowTitle(QStringLiteral("Band Selector"));
    auto* outer = new QHBoxLayout(this);
    auto* column = new QVBoxLayout;
    outer->addLayout(column, 1);

    // The index fixes what each box holds, and ShowBand relies on it: 0 the name, 1 the
    // description, 2 the low edge, 3 the high edge.
    auto addBox = [&](const QString& heading, int index) {
        column->addWidget(new QLabel(heading, this));
        text_[index] = new QLineEdit(this);
        text_[index]->setReadOnly(true);
        // Some headings carry a leading blank for their place on the screen; a screen reader gets
        // them without it.
        text_[index]->setAccessibleName(heading.trimmed());
        column->addWidget(text_[index]);
    };
    addBox(QStringLiteral(" Band"), 0);
    addBox(QStringLiteral("Description"), 1);
    column->addWidget(new QLabel(QStringLiteral(" Low                  High"), this));
    auto* edges = new QHBoxLayout;
    edges->addWidget(new QLabel(QStringLiteral("Freq"), this));
    for (int i : {2, 3}) {
        text_[i] = new QLineEdit(this);
        text_[i]->setReadOnly(true);
        text_[i]->setAccessibleName(i == 2 ? QStringLiteral("Low frequency") : QStringLiteral("High frequency"));
        edges->addWidget(text_[i]);
    }
    column->addLayout(edges);
    // Runs only after the four boxes exist, since it goes through all of text_.
    for (QLineEdit* box : text_) {
        SetWidgetBackColor(box, FromBgr(cfg_.ListBackColor));
        SetWidgetTextColor(box, FromBgr(cfg_.ListForeColor));
    }

    auto* frame = new QGroupBox(this);
    auto* options = new QHBoxLayout(frame);
    const std::array<QString, 3> optionCaptions = {"Low", "Center", "High"};
    for (int i = 0; i < 3; ++i) {
        option_[i] = new QRadioButton(optionCaptions[i], frame);
        options->addWidget(option_[i]);
        // clicked comes only from a click, not from setChecked, so selecting the stored option
        // further down does not write the setting back.
        connect(option_[i], &QRadioButton::clicked, this, [this, i] { cfg_.WhichTuneTo = i; });
    }
    column->addWidget(frame);

    // Its lines are broken here, not wrapped: a wrapped label's height depends on its width,
    // which the window's size does not take into account, and it would be pressed over the
    // options above it.
    empty_ = new QLabel(QStringLiteral("No bands: Bands.txt\nis missing or lists none"), this);
    column->addWidget(empty_);

    auto* buttons = new QHBoxLayout;
    tune_ = new PanelButton(QStringLiteral("Tune"), this);
    close_ = new PanelButton(QStringLiteral("Close"), this);
    buttons->addWidget(tune_);
    buttons->addWidget(close_);
    column->addLayout(buttons);

    bandSelect_ = new QScrollBar(Qt::Vertical, this);
    outer->addWidget(bandSelect_);

    const int count = UsableBandCount(bands_);
    const bool haveBands = count > 0;
    empty_->setVisible(!haveBands);
    bandSelect_->setEnabled(haveBands);
    tune_->setEnabled(haveBands);
    // Band numbers start at 1. With no bands the range becomes 1 to 1, and the disabled bar keeps
    // valid limits.
    bandSelect_->setRange(1, std::max(count, 1));
    // A click beside the thumb moves by one band, so none is skipped.
    bandSelect_->setPageStep(1);
    if (haveBands) {
        // The boxes show the band the bar stands on from the start: "Tune" acts on that band.
        const int start = BandSelectionWithin(cfg_.LastBandSelection, count);
        bandSelect_->setValue(start);
        // Called directly because valueChanged is not connected yet, and would stay silent anyway
        // when the bar already stands on 1.
        ShowBand(start);
    }
    connect(bandSelect_, &QScrollBar::valueChanged, this, &FrmBand::ShowBand);
    // BandTuneToFor turns the stored number into one of the options, and the result is used as the
    // index of the button.
    option_[static_cast<int>(BandTuneToFor(cfg_.WhichTuneTo))]->setChecked(true);

    connect(tune_, &PanelButton::clicked, this, &FrmBand::Tune);
    connect(close_, &PanelButton::clicked, this, [this] { close(); });
    PlaceAuxWindow(this, cfg_.BandSelLeft, cfg_.BandSelTop, kWidthTwips, kHeightTwips, cfg_.BandSelectOnTop);
}

// A number outside 1 to count changes neither the boxes nor the stored selection.
void FrmBand::ShowBand(int number) {
    const int count = UsableBandCount(bands_);
    if (number < 1 || number > count) return;
    const BandRecord& band = bands_.Bands[number];
    text_[0]->setText(band.Name);
    text_[1]->setText(band.Desc);
    // The unit is read at each call, so a switch between kHz and MHz shows here at the next band
    // change.
    text_[2]->setText(BandEdgeText(band.Low, cfg_.KHZ));
    text_[3]->setText(BandEdgeText(band.High, cfg_.KHZ));
    cfg_.LastBandSelection = static_cast<int16_t>(number);
}

void FrmBand::Tune() {
    const int count = UsableBandCount(bands_);
    const int number = bandSelect_->value();
    // The table is counted again at each click, so a band that is no longer in it is not tuned. An
    // empty std::function would throw when called, hence the last test.
    if (count <= 0 || number < 1 || number > count || !tuneBand_) return;
    tuneBand_(PlanBandTune(bands_.Bands[number], BandTuneToFor(cfg_.WhichTuneTo), cfg_));
}

// Stores the position in twips, the unit PlaceAuxWindow is given when the window is next built.
void FrmBand::closeEvent(QCloseEvent* event) {
    const QPointF twips = AuxWindowTwips(this);
    cfg_.BandSelLeft = twips.x();
    cfg_.BandSelTop = twips.y();
    QWidget::closeEvent(event);
}

void FrmBand::keyPressEvent(QKeyEvent* event) {
    // Combinations with Ctrl or Alt go on to Qt, so Alt+Enter does not tune. The keypad's Enter
    // carries a different modifier and still gets through.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Going through click() makes the key follow the same path as the mouse, down to the
        // button's own signal.
        if (tune_->isEnabled()) tune_->click();
        break;
    case Qt::Key_Escape: close_->click(); break;
    default: QWidget::keyPressEvent(event);
    }
}
