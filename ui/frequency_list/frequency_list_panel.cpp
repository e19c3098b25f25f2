/*
 * Shows the stations of the frequency list as a table under the main panel, and turns presses,
 * keys and buttons there into tuning, storing, deleting, sorting and editing. The rows come from a
 * model filtered by on-air time and search text, so row numbers and entry numbers differ and are
 * converted through that model. A change to the entries ends in FillMemList, which refills the
 * rows and tells listeners, while typing in the search box goes straight to Refill. Presses, arrow
 * keys and a saved edit meet in TuneToMemory, which sets the receiver and the detail fields. The
 * list's lock, held while the editor is open, decides which buttons are offered and whether a sort
 * may run.
 */
#include "ui/frequency_list/frequency_list_panel.h"

#include "ui/aux_window_place.h"

#include "core/commands.h"
#include "core/main_timer.h"
#include "core/tables.h"
#include "core/text_format.h"
#include "core/units.h"
#include "database/entry_editor.h"
#include "ui/frequency_list/frm_memory.h"
#include "ui/frequency_list/mem_table_model.h"
#include "ui/main/panel_style.h"
#include "ui/main/tool_tips.h"
#include "ui/widgets/bgr_color.h"
#include "ui/widgets/frame_group.h"
#include "ui/widgets/panel_button.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <cmath>
#include <QCheckBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>

namespace {
constexpr int kAreaWidth = 912;  // the panel's
constexpr int kAreaHeight = 236;
// The first size of the area: a little taller than the smallest, and low enough that the
// windows opened beside a panel showing its list still find room clear of it on a screen 1024
// pixels high (a taller list is the operator's to drag).
constexpr int kDefaultAreaHeight = 256;
// What the list leaves of the frame: the buttons' column on the right, the file line above and
// the details below.
constexpr int kRightColumn = 100;
constexpr int kAboveList = 42;
constexpr int kBelowList = 38;

// The corner the operator drags to size the list area.
class AreaGrip : public QWidget {
public:
    AreaGrip(QWidget* parent, std::function<void(QPoint)> dragged) : QWidget(parent), dragged_(std::move(dragged)) {
        setCursor(Qt::SizeFDiagCursor);
        setFixedSize(16, 16);
        setToolTip(QStringLiteral(" Drag to size the list "));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::Dark), 1));
        // Three slanted strokes across the corner: in the 16 by 16 grip, k = 4 runs from (14, 10)
        // to (10, 14), and 8 and 12 give the longer ones.
        for (int k = 4; k <= 12; k += 4) p.drawLine(width() - 2, height() - k - 2, width() - k - 2, height() - 2);
    }
    void mousePressEvent(QMouseEvent* event) override {
        // Global coordinates are needed here because the grip itself moves whenever the area is
        // resized; a position relative to the grip would shift under a pointer standing still.
        if (event->button() == Qt::LeftButton) last_ = event->globalPosition().toPoint();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!(event->buttons() & Qt::LeftButton)) return;
        const QPoint now = event->globalPosition().toPoint();
        // Reports the step since the last event, not the distance from the press: from (900, 500)
        // to (905, 498) it is (5, -2), which the panel adds to its present size.
        dragged_(now - last_);
        last_ = now;
    }

private:
    std::function<void(QPoint)> dragged_;
    QPoint last_;
};
// Limits for a column width read from the settings; one outside them is replaced by the default.
// The lower limit is also the narrowest a heading can be dragged.
constexpr int kMinColumnWidth = 24;
constexpr int kMaxColumnWidth = 2000;

// The fixed pitch and the style hint ask for another monospaced font where the named one is not
// installed. The height of the table's rows is taken from this font.
QFont ListFont() {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setPointSizeF(9.75);
    f.setBold(true);
    return f;
}
}  // namespace

// ---- MemTable ----

QRect MemTable::RowRect(int row) const {
    // A row outside the model gives an empty rectangle. Only the top and height come from the
    // first column's cell; the left edge and width are the viewport's, so sideways scrolling does
    // not move the result.
    if (!model() || row < 0 || row >= model()->rowCount()) return {};
    const QRect first = visualRect(model()->index(row, 0));
    return {0, first.top(), viewport()->width(), first.height()};
}

void MemTable::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // The highlight stays where it was; the store goes to the row under the pointer, which
        // is the station the operator points at.
        emit rightPressed(rowAt(event->position().toPoint().y()));
        return;
    }
    // The table handles the press first, so that the highlight already stands on the pressed row
    // when leftPressed asks for the highlighted entry.
    QTableView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) emit leftPressed();
}

void MemTable::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    emit released();
}

void MemTable::keyPressEvent(QKeyEvent* event) {
    // Sent before the table moves its highlight. The receiver of the signal still finds the old
    // row and works out the neighbour itself, so moving this below the base class call would tune
    // one entry too far.
    emit keyPressed(event->key());
    // The highlight walks the rows with all four arrows, as the entry numbers do.
    const int key = event->key() == Qt::Key_Left ? Qt::Key_Up : event->key() == Qt::Key_Right ? Qt::Key_Down : 0;
    // The table would take Left and Right as steps between columns, so they are passed on as Up
    // and Down with the same modifiers.
    if (key != 0) {
        QKeyEvent moved(event->type(), key, event->modifiers(), event->text());
        QTableView::keyPressEvent(&moved);
        return;
    }
    QTableView::keyPressEvent(event);
}

// ---- FrequencyListPanel ----

FrequencyListPanel::FrequencyListPanel(const Services& services, ProgramSelection& selection, QWidget* lower,
                                       QWidget* parent)
    : QWidget(parent), w_(services), selection_(selection) {
    ToolTips& tips = w_.Tips();
    frame_ = new FrameGroup(QStringLiteral("Freq File"), this);

    fileLabel_ = new QLabel(frame_);
    fileLabel_->setGeometry(10, 18, 260, 18);
    search_ = new QLineEdit(frame_);
    search_->setObjectName(QStringLiteral("MemSearch"));
    search_->setPlaceholderText(QStringLiteral("Search"));
    search_->setClearButtonEnabled(true);
    search_->setGeometry(280, 16, 220, 22);
    search_->installEventFilter(this);
    // Going from "bbc" to "bbc w" counts as grown, and the model is told that rows can only drop
    // out. Deleting a letter or typing in the middle does not, since rows hidden before may match
    // again.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Typing on can only narrow what is shown; the rows refill without rebuilding anything.
        const bool grew = text.size() > lastSearch_.size() && text.startsWith(lastSearch_, Qt::CaseInsensitive);
        lastSearch_ = text;
        Refill(true, grew);
    });
    onAir_ = new PanelButton(QStringLiteral("On-Air"), frame_);
    onAir_->setGeometry(510, 14, 70, 26);
    countLabel_ = new QLabel(frame_);
    countLabel_->setObjectName(QStringLiteral("MemCount"));

    model_ = new MemTableModel(w_.FreqList(), this);
    memList_ = new MemTable(frame_);
    memList_->setObjectName(QStringLiteral("MemList"));
    memList_->setFont(ListFont());
    memList_->setModel(model_);
    memList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    memList_->setSelectionMode(QAbstractItemView::SingleSelection);
    memList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    memList_->setShowGrid(false);
    memList_->setWordWrap(false);
    memList_->setCornerButtonEnabled(false);
    memList_->setTabKeyNavigation(false);
    // Every row as high as the next, so that a list of any length costs only its visible rows.
    QHeaderView* rowsHeader = memList_->verticalHeader();
    rowsHeader->hide();
    rowsHeader->setSectionResizeMode(QHeaderView::Fixed);
    rowsHeader->setMinimumSectionSize(1);
    rowsHeader->setDefaultSectionSize(QFontMetrics(memList_->font()).height() + 2);
    QHeaderView* headings = memList_->horizontalHeader();
    headings->setSectionResizeMode(QHeaderView::Interactive);
    headings->setStretchLastSection(true);
    headings->setHighlightSections(false);
    headings->setSectionsClickable(true);
    headings->setMinimumSectionSize(kMinColumnWidth);
    headings->setSortIndicatorShown(true);
    // Section -1 stands for no column, so no arrow shows until a sort has run.
    headings->setSortIndicator(-1, Qt::AscendingOrder);
    ApplyColumnWidths();
    connect(headings, &QHeaderView::sectionClicked, this, &FrequencyListPanel::HeadingClicked);
    // The last column stretches to fill the table and has no width of its own to keep, so it is
    // left out. The text is positional: the first number belongs to column 0.
    connect(headings, &QHeaderView::sectionResized, this, [this] {
        QStringList widths;
        for (int c = 0; c < kMemColumnCount - 1; ++c)
            widths << QString::number(memList_->horizontalHeader()->sectionSize(c));
        w_.Settings().ListColumnWidths = widths.join(u',');
    });
    // The pointer over the rows is over the viewport, not the table widget around it, so the tip
    // is bound there.
    tips.Bind(
        memList_->viewport(), memList_, [] { return QStringLiteral(" Left Click to Select - Right Click to Save "); },
        ToolTips::Kind::General);

    const char* captions[] = {"Add", "Edit", "Del", "Sort"};
    const char* buttonTips[] = {" Add A Frequency Entry ", " Edit An Entry  ", " Delete An Entry ",
                                " Sort Frequency Entries "};
    for (int i = 0; i < 4; ++i) {
        buttons_[i] = new PanelButton(QString::fromLatin1(captions[i]), frame_);
        tips.Bind(buttons_[i], QString::fromLatin1(buttonTips[i]));
    }
    sortFrame_ = new FrameGroup(QStringLiteral("Sort By"), frame_);
    const char* sortCaptions[] = {"Freq", "Name", "Time"};
    for (int i = 0; i < 3; ++i) {
        sortOptions_[i] = new QRadioButton(QString::fromLatin1(sortCaptions[i]), sortFrame_);
        sortOptions_[i]->setGeometry(12, 22 + i * 28, 84, 24);
        // SortKey counts from 1 in the order of these captions, so button 0 asks for key 1; both
        // orders must stay in step. The clicked signal comes from the operator only, so clearing
        // the choice in SortPressed starts no sort.
        connect(sortOptions_[i], &QRadioButton::clicked, this, [this, i] { SortChosen(static_cast<SortKey>(i + 1)); });
    }
    sortFrame_->hide();

    const char* detailTips[] = {" Mode ",       " Filter ",         " AGC ",
                                " Step in Hz ", " PB Shift in Hz ", " Frequency Offset in Hz "};
    for (int i = 0; i < 6; ++i) {
        details_[i] = new QLineEdit(frame_);
        details_[i]->setAlignment(Qt::AlignCenter);
        tips.Bind(details_[i], QString::fromLatin1(detailTips[i]));
    }

    // These two belong to `lower` and not to this widget, so hiding the list area does not hide
    // the button that brings it back.
    fileButton_ = new PanelButton(QStringLiteral("File"), lower);
    fileButton_->setGeometry(8, 60, 56, 28);
    tips.Bind(fileButton_, QStringLiteral(" Display Frequency File List "));
    dupCheck_ = new QCheckBox(QStringLiteral("Dup?"), lower);
    dupCheck_->setGeometry(140, 92, 56, 22);
    tips.Bind(dupCheck_, QStringLiteral(" Check To allow Dupe Checking "));

    connect(onAir_, &PanelButton::mousePressed, this, [this](Qt::MouseButton) { OnAirPressed(); });
    connect(buttons_[0], &QPushButton::clicked, this, &FrequencyListPanel::AddPressed);
    connect(buttons_[1], &QPushButton::clicked, this, &FrequencyListPanel::EditPressed);
    connect(buttons_[2], &QPushButton::clicked, this, &FrequencyListPanel::DelPressed);
    connect(buttons_[3], &QPushButton::clicked, this, &FrequencyListPanel::SortPressed);
    connect(memList_, &MemTable::leftPressed, this, &FrequencyListPanel::ListLeftPressed);
    connect(memList_, &MemTable::rightPressed, this, &FrequencyListPanel::ListRightPressed);
    connect(memList_, &MemTable::released, this, [this] { w_.Receiver().StoreVfoState(); });
    connect(memList_, &MemTable::keyPressed, this, &FrequencyListPanel::ListKeyPressed);
    connect(fileButton_, &QPushButton::clicked, this, &FrequencyListPanel::ToggleListArea);
    // Bound to clicked, not toggled: ShowDupCheck setting the box from the settings does not write
    // back to them.
    connect(dupCheck_, &QCheckBox::clicked, this, [this](bool on) { w_.Settings().CheckForDup = on; });

    grip_ = new AreaGrip(frame_, [this](QPoint by) { SetAreaSize(size() + QSize(by.x(), by.y())); });

    hide();  // until "File" shows it: the panel above keeps its own size meanwhile
    const QSize stored(w_.Settings().ListWidth, w_.Settings().ListHeight);
    // A stored width or height of 0 counts as nothing stored, and the area then starts at 912 by
    // 256.
    SetAreaSize(stored.width() > 0 && stored.height() > 0 ? stored : QSize(kAreaWidth, kDefaultAreaHeight));
    ShowCount();
    DisableListButtons();
}

QSize FrequencyListPanel::MinimumAreaSize() { return {kAreaWidth, kAreaHeight}; }

// Raises the wanted size to the smallest area, then cuts it to the screen. The smallest area wins
// over the screen, so nothing laid out in LayOut is ever squeezed below it.
void FrequencyListPanel::SetAreaSize(QSize wanted) {
    QSize size = wanted.expandedTo(MinimumAreaSize());
    // No larger than the screen leaves below the panel.
    if (const QScreen* s = screen()) {
        const QRect room = s->availableGeometry();
        // The area's top edge counted from the top of the usable screen. With 1024 usable pixels
        // and the area starting at 400, the height may reach 1024 - 400 - 40 = 584.
        const int top = parentWidget() ? parentWidget()->mapToGlobal(QPoint(0, y())).y() - room.y() : 0;
        size = size.boundedTo(QSize(std::max(kAreaWidth, room.width() - 16),
                                    std::max(kAreaHeight, room.height() - std::max(0, top) - 40)));
    }
    setFixedSize(size);
    LayOut();
    FitParent();
    // The smallest size is not written while the settings hold none. Once a size is stored,
    // dragging back to the smallest must be written too, or the larger one would return at the
    // next start.
    if (size != MinimumAreaSize() || w_.Settings().ListWidth != 0) {
        w_.Settings().ListWidth = static_cast<int16_t>(size.width());
        w_.Settings().ListHeight = static_cast<int16_t>(size.height());
    }
}

void FrequencyListPanel::LayOut() {
    // For an area of 912 by 256 the frame is 900 by 252 and the buttons start at 820. The list
    // then takes 800 by 172 at (10, 42), ending at 810 across and 214 down, just above the details
    // at 220.
    const int fw = width() - 12, fh = height() - 4;
    frame_->setGeometry(6, 0, fw, fh);
    const int right = fw - kRightColumn + 20;  // where the buttons' column starts
    memList_->setGeometry(10, kAboveList, fw - kRightColumn, fh - kAboveList - kBelowList);
    countLabel_->setGeometry(590, 18, right - 600, 18);  // beside "On-Air"
    for (int i = 0; i < 4; ++i) buttons_[i]->setGeometry(right, 58 + i * 34, 64, 28);
    // "Sort By" opens beside the buttons, over the list's edge, while a choice is made.
    sortFrame_->setGeometry(right - 114, 54, 106, 110);
    for (int i = 0; i < 6; ++i) details_[i]->setGeometry(10 + i * 74, fh - 32, 70, 22);
    grip_->move(fw - grip_->width() - 2, fh - grip_->height() - 2);
}

void FrequencyListPanel::FitParent() {
    QWidget* panel = parentWidget();
    // isVisibleTo asks whether the area would show if the panel did, so this also works before the
    // window is on the screen. While the area is hidden the panel keeps its size.
    if (!panel || !isVisibleTo(panel)) return;
    // QRect's bottom is the last pixel inside, hence the 1: an area at y = 400 with height 256 has
    // its bottom at 655 and needs a panel 656 high.
    panel->setFixedSize(std::max(kAreaWidth, width()), geometry().bottom() + 1);
}

void FrequencyListPanel::ShowCount() {
    // The first number counts the rows the filter and search let through, the second the entries
    // of the whole list.
    countLabel_->setText(QStringLiteral("%1 of %2 stations").arg(model_->rowCount()).arg(w_.FreqList().EntryCount()));
}

FrequencyListPanel::~FrequencyListPanel() {
    // The child widgets are deleted only after this body, by the base class. The filter is taken
    // off here, while the members it uses still exist.
    search_->removeEventFilter(this);
    // The editor is made without delete-on-close, so a closed one may still exist here. Deleting a
    // null pointer does nothing.
    delete editor_.data();
}

FrmMemory* FrequencyListPanel::Editor() const { return editor_.data(); }

// Gives the station last tuned from the list while the receiver is still on its frequency,
// compared in whole Hz so that rounding in the MHz values does not matter. Once a call finds
// another frequency the entry is dropped for good: tuning back by hand does not bring it back. The
// pointer leads into the panel's own copy and is valid only until the next tuning or reset.
const MemEntry* FrequencyListPanel::TunedEntry(double freqMHz) {
    if (tuned_ && std::llround(tuned_->Frequency * kHzPerMHz) != std::llround(freqMHz * kHzPerMHz)) tuned_.reset();
    return tuned_ ? &*tuned_ : nullptr;
}

// Returns an entry number, not a row; the callers take 0 as no entry.
int FrequencyListPanel::HighlightedEntry() const { return model_->EntryAt(memList_->currentRow()); }
int FrequencyListPanel::ShownCount() const { return model_->rowCount(); }
int FrequencyListPanel::EntryAtRow(int row) const { return model_->EntryAt(row); }
int FrequencyListPanel::RowOfEntry(int entry) const { return model_->RowOf(entry); }

void FrequencyListPanel::HighlightRow(int row) {
    // Marks the move as the program's own for the length of this call: the press handlers do
    // nothing while selection_ is active. A row out of range leaves the highlight where it is.
    const ProgramSelection::Scope highlighting(selection_);
    if (row >= 0 && row < model_->rowCount()) {
        const QModelIndex index = model_->index(row, 0);
        memList_->selectionModel()->setCurrentIndex(index,
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        memList_->scrollTo(index);
    }
}

// ---- The list ----

MemListFilter FrequencyListPanel::CurrentFilter() const {
    MemListFilter filter{onAirOnly_, w_.Timers().UtcHHMM, search_->text(), w_.Timers().UtcWeekday, &w_.Bands()};
    if (filter.now.isEmpty()) {  // before the heartbeat's first tick: its clock, read here
        const QDateTime utc = ProgramUtc(ProgramDayNumber(w_.Time()), w_.Settings().TimeZone);
        filter.now = utc.toString(QStringLiteral("HHmm"));
        // Qt counts Monday as 1 and Sunday as 7. The heartbeat's weekday goes into the same field,
        // so it has to be counted the same way.
        filter.weekday = utc.date().dayOfWeek();
    }
    return filter;
}

// To be called after each change to the entries themselves. byFrequency_ is rebuilt from the whole
// list, whatever the filter hides, and comes before the signal so that listeners find it up to
// date.
void FrequencyListPanel::FillMemList() {
    // A change to the entries may leave them in any order: the arrow goes until the next sort.
    sortedColumn_ = -1;
    ShowSortIndicator();
    byFrequency_.Rebuild(w_.FreqList());
    Refill(false, false);
    emit listChanged();
}

void FrequencyListPanel::Refill(bool searchOnly, bool onlyTheSearchGrew) {
    // A fill holds the list disabled while it runs; a new search only narrows or widens the rows
    // (and keeps the focus where the operator types).
    if (!searchOnly) memList_->setEnabled(false);
    model_->Refill(CurrentFilter(), onlyTheSearchGrew);
    ShowCount();
    // The highlight goes to the first row wherever it was before, so a caller that wants another
    // row must highlight it after the fill. Nothing is tuned by this, which is why the details of
    // the station tuned last are emptied below.
    if (model_->rowCount() > 0) HighlightRow(0);
    EnableListButtons();
    if (!searchOnly) memList_->setEnabled(true);
    ClearDetails();
}

// Empties the rows shown, not the entries: after a load that brought entries, FillMemList has to
// follow. The sort direction may stay as it was, since it counts only together with a sorted
// column.
void FrequencyListPanel::ClearList() {
    model_->Clear();
    sortedColumn_ = -1;
    ShowSortIndicator();
    ShowCount();
    byFrequency_.Rebuild(w_.FreqList());
    emit listChanged();
}

void FrequencyListPanel::ShowFrequencyUnit() { model_->SetKhz(w_.Settings().KHZ); }

void FrequencyListPanel::ApplyColumnWidths() {
    // Wide enough for the usual texts (a 24-letter name, a place and a language) and for each
    // heading with its sort arrow; a longer text is cut at the column's edge, and the operator
    // widens the column.
    constexpr std::array<int, kMemColumnCount - 1> kDefaults = {200, 80, 44, 130, 80, 48, 48};
    const QStringList stored = w_.Settings().ListColumnWidths.split(u',');
    QHeaderView* headings = memList_->horizontalHeader();
    const QFontMetrics headingFont(headings->font());
    // Each resize would otherwise reach the sectionResized handler, which would write the widths
    // back to the settings with only some columns done.
    const QSignalBlocker block(headings);
    for (int c = 0; c < kMemColumnCount - 1; ++c) {
        bool ok = false;
        // A field that is missing, not a number or out of range falls back for its own column
        // only: with "200,abc,44" the second column gets 80, or its heading's width plus 22 if
        // that is more, and the third keeps 44.
        const int width = c < stored.size() ? stored[c].trimmed().toInt(&ok) : 0;
        const int heading = headingFont.horizontalAdvance(MemColumnHeading(static_cast<MemColumn>(c))) + 22;
        headings->resizeSection(
            c, ok && width >= kMinColumnWidth && width <= kMaxColumnWidth ? width : std::max(kDefaults[c], heading));
    }
}

void FrequencyListPanel::ClearDetails() {
    for (QLineEdit* d : details_) d->clear();
}

void FrequencyListPanel::DisableListButtons() {
    // Add, Edit and Del only; Sort keeps its state, and a caller that wants it off does that
    // itself.
    for (int i = 0; i < 3; ++i) buttons_[i]->setEnabled(false);
}

void FrequencyListPanel::EnableListButtons() {
    const ListButtons b = EnabledListButtons(onAirOnly_);
    // While the editor or a sort holds the list, nothing that would reshape it is offered.
    const bool held = w_.FreqList().Locked();
    buttons_[0]->setEnabled(b.add && !held);
    buttons_[1]->setEnabled(b.edit && !held);
    buttons_[2]->setEnabled(b.del && !held);
    buttons_[3]->setEnabled(b.sort && !held);
}

void FrequencyListPanel::ShowFileLabel(const QString& text) { fileLabel_->setText(text); }

void FrequencyListPanel::ApplyColours() {
    const auto& cfg = w_.Settings();
    SetWidgetBackColor(memList_, FromBgr(cfg.ListBackColor));
    SetWidgetTextColor(memList_, FromBgr(onAirOnly_ ? cfg.OnAirColor : cfg.ListForeColor));
    for (QLineEdit* d : details_) {
        SetWidgetBackColor(d, FromBgr(cfg.ListBackColor));
        SetWidgetTextColor(d, FromBgr(cfg.ListForeColor));
    }
}

void FrequencyListPanel::ShowDupCheck() { dupCheck_->setChecked(w_.Settings().CheckForDup); }

void FrequencyListPanel::ShowDetailsSetting() {
    const bool shown = w_.Settings().DisplayDetails;
    for (QLineEdit* d : details_) {
        d->setVisible(shown);
        d->setEnabled(!shown);  // they only display
        d->setReadOnly(true);
    }
    emit detailsChanged(shown);
}

void FrequencyListPanel::ToggleDetails() {
    w_.Settings().DisplayDetails = !w_.Settings().DisplayDetails;
    ShowDetailsSetting();
}

void FrequencyListPanel::ToggleListArea() {
    QWidget* panel = parentWidget();
    const bool show = !isVisibleTo(panel);
    // Shown before FitParent, which does nothing for a hidden area. On hiding, the panel is cut at
    // y(), where this area begins, and goes back to its plain width in case a wide list had
    // stretched it.
    setVisible(show);
    if (show)
        FitParent();
    else
        panel->setFixedSize(kAreaWidth, y());
}

void FrequencyListPanel::HideSortFrame() { sortFrame_->hide(); }

bool FrequencyListPanel::eventFilter(QObject* watched, QEvent* event) {
    // Characters typed into the search box are text, not a frequency for the receiver.
    if (watched == search_) {
        // Take and Leave come in pairs with the focus. The base class filters nothing out, so the
        // search box still gets the events itself.
        if (event->type() == QEvent::FocusIn) w_.Typing().Take(search_);
        if (event->type() == QEvent::FocusOut) w_.Typing().Leave(search_);
    }
    return QWidget::eventFilter(watched, event);
}

// ---- On-Air ----

void FrequencyListPanel::ClearOnAir() {
    // Changes the flag and the button only. The rows stay as they were filtered until the next
    // refill.
    onAirOnly_ = false;
    PanelStyle::MarkSelected(onAir_, false);
}

void FrequencyListPanel::OnAirPressed() {
    onAirOnly_ = !onAirOnly_;
    PanelStyle::MarkSelected(onAir_, onAirOnly_);
    ApplyColours();
    DisableListButtons();
    FillMemList();
}

// ---- Clicks and keys ----

void FrequencyListPanel::ListLeftPressed() {
    // Highlighting done by the program must not tune the receiver.
    if (selection_.Active()) return;
    if (ShownCount() == 0) {
        // With no rows there is nothing to edit or delete. Add alone comes back, unless the on-air
        // filter is on or the list is held.
        DisableListButtons();
        if (!onAirOnly_ && !w_.FreqList().Locked()) buttons_[0]->setEnabled(true);
        return;
    }
    const int n = HighlightedEntry();
    if (n == 0) return;
    Radio& radio = w_.Receiver();
    // The row, not the entry: EditorClosed may return to it while the on-air filter is on.
    lastListIndex_ = memList_->currentRow();
    EnableListButtons();
    // The click unmutes: cleared first, so that the tuning's own restore really sends the
    // levels (cleared after it, the receiver stayed silent under a "Mute" that no longer showed).
    // The tuning mutes and restores around its retune itself, so nothing is sent around it.
    radio.Audio().TakeMuted(false);
    TuneToMemory(n);
    radio.StoreVfoState();
}

void FrequencyListPanel::ListRightPressed(int row) {
    // The row is negative when the pointer was below the last one.
    if (selection_.Active() || ShownCount() == 0 || row < 0) return;
    const int n = EntryAtRow(row);
    if (n == 0) return;
    ReceiverSetting snap = w_.Receiver().State().Setting();
    snap.Squelch = w_.Receiver().Audio().State().SquelchKnob;  // the knob's own position
    if (!StoreReceiverState(w_.FreqList(), n, snap, FrequencyRange{w_.Settings().MinFreq, w_.Settings().MaxFreq})) {
        w_.Dialogs().Beep();
        return;
    }
    // The refill puts the highlight on the first row, so the stored entry has to be found again by
    // its number. If the filter does not show it, RowOfEntry is negative and the first row stays
    // highlighted.
    FillMemList();
    // The stored entry stays highlighted.
    if (const int row = RowOfEntry(n); row >= 0) HighlightRow(row);
    // Must follow the fill, which has just switched the buttons on. Add, Edit and Del stay off
    // until a press on a row or another refill.
    DisableListButtons();
    w_.Dialogs().Beep();
    w_.Receiver().StoreVfoState();
}

void FrequencyListPanel::ListKeyPressed(int key) {
    // The table has not moved its highlight yet, so this is the entry being left. From entry 5,
    // Down or Right gives 6 and Up or Left gives 4; at either end of the list the number stays.
    int n = HighlightedEntry();
    if (n == 0) return;
    const int count = w_.FreqList().MemCount();
    if ((key == Qt::Key_Left || key == Qt::Key_Up) && n > 1) --n;
    if ((key == Qt::Key_Right || key == Qt::Key_Down) && n < count) ++n;
    // The tuning mutes and restores around its retune itself.
    TuneToMemory(n);
    w_.Receiver().StoreVfoState();
}

// ---- Tuning to an entry ----

void FrequencyListPanel::TuneToMemory(int n) {
    if (!w_.FreqList().IsEntry(n)) return;
    const ReceiverSetting t = SettingOf(w_.FreqList().MemArray[n]);
    // Named for what the listener chose while the receiver stays on its frequency.
    tuned_ = w_.FreqList().MemArray[n];
    const int16_t width = FilterWidthOf(t.FilterNumber);
    const auto& rx = w_.Receiver().State();
    Radio& radio = w_.Receiver();

    // One change: the mode, filter and AGC with the one retune inside the mute.
    radio.Apply(t);
    // Filled in after Apply, because the mode name and step are read from the receiver's state,
    // which holds the new setting only then. The filter, shift and offset come from the entry
    // itself.
    details_[0]->setText(rx.CurModeName);
    details_[1]->setText(QString::number(width));
    // Only 1 to 3 are looked up in the table of names; another value leaves the field empty.
    details_[2]->setText(t.AGC >= 1 && t.AGC <= 3 ? QString::fromLatin1(Tables::AGCNames[t.AGC]) : QString());
    details_[3]->setText(StepLabelFor(rx.CurStepHz));
    details_[4]->setText(NumberText(t.PBShift * rx.PBTSign));
    details_[5]->setText(NumberText(t.DataOffset));

    // This hook and the one below may be unset, so each is tested before its call. The string is
    // built after Apply so that it describes the station just tuned.
    if (radio.StorToFifo) radio.StorToFifo(radio.BuildVfoString());
    radio.StoreVfoState();
    if (markMemoryButton) markMemoryButton(0);
    emit entryTuned();
}

// ---- Del and Sort ----

void FrequencyListPanel::DelPressed() {
    if (onAirOnly_) {
        w_.Dialogs().Beep();
        return;
    }
    if (w_.FreqList().EntryCount() < 1) return;
    // Goes by entry number and not by row, so with a search narrowing the rows the highlighted
    // station is still the one meant.
    if (!DeleteEntry(w_.FreqList(), HighlightedEntry())) {
        w_.Dialogs().Beep();
        return;
    }
    FillMemList();
}

void FrequencyListPanel::SortPressed() {
    if (w_.FreqList().Locked()) {
        w_.Dialogs().Beep();
        return;
    }
    // None of the three is chosen when the frame opens.
    for (QRadioButton* o : sortOptions_) {
        // Qt does not let the checked button of an exclusive set be unchecked, so the rule is
        // lifted for the moment of clearing.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    sortFrame_->show();
    sortFrame_->raise();
}

// The frame's choice always sorts upwards; only a heading can ask for the reverse. The column
// serves just to place the arrow, so Time puts it over the start time.
void FrequencyListPanel::SortChosen(SortKey key) {
    const MemColumn column = key == SortKey::Name   ? MemColumn::Name
                             : key == SortKey::Time ? MemColumn::Start
                                                    : MemColumn::Frequency;
    SortBy(key, static_cast<int>(column), false);
}

void FrequencyListPanel::HeadingClicked(int column) {
    if (column < 0 || column >= kMemColumnCount) return;
    // The first click on a heading sorts upwards, the second downwards, the third upwards again. A
    // change to the entries resets sortedColumn_ to -1, so the next click starts upwards.
    SortBy(SortKeyFor(static_cast<MemColumn>(column)), column, column == sortedColumn_ && !sortedDescending_);
}

void FrequencyListPanel::SortBy(SortKey key, int column, bool descending) {
    auto& list = w_.FreqList();
    if (list.Locked()) {
        ShowSortIndicator();  // the heading's click moved the arrow
        w_.Dialogs().Beep();
        return;
    }
    // Qt stacks override cursors: this one stays until SortFinished restores it, so a way out
    // added between the two must restore it as well.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (w_.Settings().SortOption)
        QuickSort(list, key);
    else
        ExchangeSort(list, key);
    // Downwards is the upward order turned round, so entries with equal keys are turned round too.
    if (descending) ReverseOrder(list);
    SortFinished(column, descending);
}

void FrequencyListPanel::SortFinished(int column, bool descending) {
    sortFrame_->hide();
    FillMemList();
    // Set after the fill, because FillMemList resets the column to -1; the other way round the
    // arrow would vanish after each sort.
    sortedColumn_ = column;
    sortedDescending_ = descending;
    ShowSortIndicator();
    EnableListButtons();
    QApplication::restoreOverrideCursor();
}

void FrequencyListPanel::ShowSortIndicator() {
    // Only draws the arrow, as the table's own sorting is not switched on. Qt moves the arrow by
    // itself on a heading click, so this also puts it back after a refused sort.
    memList_->horizontalHeader()->setSortIndicator(sortedColumn_,
                                                   sortedDescending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// ---- The editor ----

void FrequencyListPanel::AddPressed() {
    if (onAirOnly_) {
        w_.Dialogs().Beep();
        return;
    }
    OpenEditor(true);
}

void FrequencyListPanel::EditPressed() { OpenEditor(false); }

void FrequencyListPanel::OpenEditor(bool adding) {
    // Both calls claim the list for the editor. When that fails no window is made, and the beep is
    // all that happens.
    const bool held = adding ? BeginAdd(w_.FreqList()) != 0 : BeginEdit(w_.FreqList(), HighlightedEntry());
    if (!held) {
        w_.Dialogs().Beep();
        return;
    }
    editor_ = new FrmMemory(w_.Settings(), w_.Receiver().State(), w_.FreqList(), w_.Dialogs(), w_.MainWindow());
    editor_->setAttribute(Qt::WA_DeleteOnClose, false);
    // Set before Open, so that the panel hears of the close however early it comes.
    editor_->onClosed = [this](int written) { EditorClosed(written); };
    editor_->Open();
    // Placed before it is shown, so that it does not appear elsewhere first and then jump. With
    // false, its present position does not count as one the operator chose.
    PlaceBesideMain(editor_, w_.MainWindow(), false);
    editor_->show();
    DisableListButtons();
    buttons_[0]->setEnabled(false);
    buttons_[3]->setEnabled(false);
    dupCheck_->setEnabled(false);
    EnableListButtons();  // offers nothing while the editor holds the list
}

void FrequencyListPanel::EditorClosed(int writtenEntry) {
    // 0 means that nothing was written: the rows and the tuning stay as they are, and only the
    // buttons are set again.
    if (writtenEntry != 0) {
        FillMemList();
        if (memList_->currentRow() < 0 && ShownCount() > 0)
            HighlightRow(onAirOnly_ ? lastListIndex_ : std::max(0, writtenEntry - 1));
        TuneToMemory(writtenEntry);
    }
    // The refill may have switched Edit and Del on; they go off again until a row is pressed or
    // the list refilled. Sort and the duplicate check return here because OpenEditor switched them
    // off.
    DisableListButtons();
    if (!onAirOnly_) buttons_[0]->setEnabled(true);
    buttons_[3]->setEnabled(true);
    dupCheck_->setEnabled(true);
}
