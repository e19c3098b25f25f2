/*
 * Builds and runs the window in which one entry of the frequency list is added or edited. The
 * constructor makes the boxes, Open fills them from the receiver when adding or from the held
 * entry when editing, and OkPressed collects them through Input and lets CheckEditorOk decide what
 * happens next. An accepted entry goes through Write to CommitEditor, a refused one leaves the
 * window open with the focus set for a correction. Write and CancelPressed both finish in End,
 * which hides the window, reports through onClosed and deletes it later. Because dialogs answer
 * through callbacks, ended_ and asking_ keep a late answer or a second click from ending the
 * editor twice.
 */
#include "ui/frequency_list/frm_memory.h"

#include "ui/aux_window_place.h"

#include "core/receiver_state.h"
#include "core/tables.h"
#include "core/text_format.h"
#include "platform/operator_dialogs.h"
#include "ui/aux_window_place.h"
#include "ui/widgets/panel_button.h"
#include "ui/widgets/up_scroll_bar.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Counted in UTF-16 units, as QString::size counts. QPlainTextEdit has no maximum length of its
// own, so the textChanged handler in the constructor enforces this one.
constexpr int kNotesLimit = 64;
constexpr qsizetype kNameLength = 20;     // what a new name may hold
constexpr qsizetype kNameShownMost = 60;  // a longer name scrolls in its box
// Pixels added to the measured text width in FitNameBox, since the text advance alone does not
// count the box's own frame and margins.
constexpr int kBoxMargins = 12;

// A maxLength of 0 keeps Qt's default limit; handing 0 to setMaxLength would give a box that holds
// no text.
QLineEdit* Box(int maxLength, QWidget* parent) {
    auto* b = new QLineEdit(parent);
    if (maxLength > 0) b->setMaxLength(maxLength);
    return b;
}

// Pads with a zero on the left: 7 becomes "07", while 24 stays "24".
QString TwoDigits(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// The row that shows a step: the last one with that value, the first when none has it.
int StepRowFor(int32_t stepHz) {
    int row = 0;
    for (int i = 0; i < static_cast<int>(Tables::StepValues.size()); ++i)
        if (Tables::StepValues[i] == stepHz) row = i;
    return row;
}

// Goes from the width to a filter number and from that to the row. The width is narrowed to 16
// bits on the way, so it has to fit in an int16_t.
int FilterComboRowFor(int widthHz) { return FilterRowFor(FilterNumberForWidth(static_cast<int16_t>(widthHz))); }
}  // namespace

FrmMemory::FrmMemory(SettingsFields& cfg, const ReceiverState& rx, FrequencyList& freqList, OperatorDialogs& dialogs,
                     QWidget* parent)
    : QWidget(parent, Qt::Window), cfg_(cfg), rx_(rx), freqList_(freqList), dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("Memories"));
    // Its boxes scroll when it is made narrower to stand clear of the panel and the list; the
    // OK and Cancel buttons stay in sight.
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout(AddScrollingPage(outer, this));
    grid->setContentsMargins(0, 0, 0, 0);

    // Only the starting limit: FitNameBox raises it in Open when the list holds a longer name.
    name_ = Box(kNameLength, this);
    freq_ = Box(10, this);
    location_ = Box(15, this);
    language_ = Box(10, this);
    grid->addWidget(new QLabel(QStringLiteral(" Name"), this), 0, 0);
    grid->addWidget(name_, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Frequency"), this), 0, 3);
    grid->addWidget(freq_, 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("Location"), this), 1, 0);
    grid->addWidget(location_, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Language"), this), 1, 3);
    grid->addWidget(language_, 1, 4);

    // Each column's caption over its own box, whatever width the font gives the boxes.
    const char* columns[] = {"Mode", "Filter", "AGC", "Step"};
    for (int c = 0; c < 4; ++c) grid->addWidget(new QLabel(QString::fromLatin1(columns[c]), this), 2, c);
    mode_ = new QComboBox(this);
    const char* modes[] = {"AM", "USB", "LSB", "CW"};
    // The mode is matched by its text, both when Open selects a row and when Input reads it, so
    // these captions must equal the mode names that the entries and the receiver use.
    for (int i = 0; i < 4; ++i) mode_->addItem(QString::fromLatin1(modes[i]), i);
    filter_ = new QComboBox(this);
    for (const ListRow& row : FilterListRows()) filter_->addItem(row.text, row.data);
    agc_ = new QComboBox(this);
    const char* agcs[] = {"SLOW", "MED", "FAST"};
    // The item data is the AGC number 1 to 3 while the rows count from 0. Open subtracts one to
    // find the row, and Input reads the number back from the data.
    for (int i = 0; i < 3; ++i) agc_->addItem(QString::fromLatin1(agcs[i]), i + 1);
    step_ = new QListWidget(this);
    // StepRowFor returns an index into Tables::StepValues and Open uses it as a row here, so these
    // rows must come in the same order as that table.
    for (const ListRow& row : StepListRows()) {
        auto* item = new QListWidgetItem(row.text, step_);
        item->setData(Qt::UserRole, row.data);
    }
    step_->setFixedHeight(60);
    grid->addWidget(mode_, 3, 0);
    grid->addWidget(filter_, 3, 1);
    grid->addWidget(agc_, 3, 2);
    grid->addWidget(step_, 3, 3);

    pbShift_ = Box(0, this);
    // The first text of each shift box is also its caption: the loop below copies it into a label
    // before Open puts a number in its place.
    pbShift_->setText(QStringLiteral("PB Shift"));
    offset_ = Box(7, this);
    offset_->setText(QStringLiteral("Offset"));
    auto* shiftCaptions = new QHBoxLayout;
    auto* shiftRow = new QHBoxLayout;
    for (QLineEdit* box : {pbShift_, offset_}) {
        shiftCaptions->addWidget(new QLabel(box->text(), this), 1);
        shiftRow->addWidget(box, 1);
    }
    grid->addLayout(shiftCaptions, 2, 4);
    grid->addLayout(shiftRow, 3, 4);

    // "Times" names the row; "Start" and "End" stand each over its own hour and minute boxes.
    grid->addWidget(new QLabel(QStringLiteral("Times"), this), 5, 0);
    std::array<QHBoxLayout*, 2> times{};
    for (int i = 0; i < 2; ++i) {
        grid->addWidget(new QLabel(i == 0 ? QStringLiteral("Start") : QStringLiteral("End"), this), 4, 1 + i);
        times[i] = new QHBoxLayout;
        grid->addLayout(times[i], 5, 1 + i, Qt::AlignLeft);
        hoursText_[i] = Box(0, this);
        minutesText_[i] = Box(0, this);
        for (QLineEdit* b : {hoursText_[i], minutesText_[i]}) {
            // The times change only through the bars, yet Input reads these texts and not the bar
            // values, so each handler below has to keep text and bar in step.
            b->setReadOnly(true);
            b->setText(QStringLiteral("00"));
            b->setFixedWidth(32);
            b->setAlignment(Qt::AlignCenter);
        }
        hours_[i] = new UpScrollBar(this);
        // Only the end hour reaches 24, the value Open gives a new entry so that it runs to the
        // end of the day.
        hours_[i]->setRange(0, i == 0 ? 23 : 24);
        minutes_[i] = new UpScrollBar(this);
        minutes_[i]->setRange(0, 59);
        for (auto* bar : {hours_[i], minutes_[i]}) bar->setFixedHeight(28);
        // The inner handler holds its own copy of the box pointer, so it stays valid after this
        // pass of the loop has ended.
        auto show = [](QLineEdit* box) { return [box](int v) { box->setText(TwoDigits(v)); }; };
        connect(hours_[i], &QScrollBar::valueChanged, this, show(hoursText_[i]));
        connect(minutes_[i], &QScrollBar::valueChanged, this, show(minutesText_[i]));
        // While the thumb is dragged the hour keeps its width with a blank, the minute shows bare.
        connect(hours_[i], &QScrollBar::sliderMoved, this,
                [this, i](int v) { hoursText_[i]->setText(v < 10 ? QString::number(v) + u' ' : QString::number(v)); });
        connect(minutes_[i], &QScrollBar::sliderMoved, this,
                [this, i](int v) { minutesText_[i]->setText(QString::number(v)); });
        // Letting go restores the two-digit form even when the thumb returns to where it began and
        // valueChanged stays silent. Without this a dragged text such as "7 " would remain and be
        // what Input reads.
        connect(hours_[i], &QScrollBar::sliderReleased, this,
                [this, i] { hoursText_[i]->setText(TwoDigits(hours_[i]->value())); });
        connect(minutes_[i], &QScrollBar::sliderReleased, this,
                [this, i] { minutesText_[i]->setText(TwoDigits(minutes_[i]->value())); });
        times[i]->addWidget(hoursText_[i]);
        times[i]->addWidget(hours_[i]);
        times[i]->addWidget(minutesText_[i]);
        times[i]->addWidget(minutes_[i]);
    }

    grid->addWidget(new QLabel(QStringLiteral("Notes"), this), 6, 0);
    notes_ = new QPlainTextEdit(this);
    notes_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    notes_->setFixedHeight(48);
    connect(notes_, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = notes_->toPlainText();
        // Setting the shortened text fires textChanged again. That second run finds exactly 64
        // characters, which is not above the limit, and stops there.
        if (t.size() > kNotesLimit) notes_->setPlainText(t.left(kNotesLimit));
    });
    grid->addWidget(notes_, 6, 1, 1, 4);

    ok_ = new PanelButton(QStringLiteral("OK"), this);
    cancel_ = new PanelButton(QStringLiteral("Cancel"), this);
    for (PanelButton* b : {ok_, cancel_}) b->setFixedSize(72, 28);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    // Added to the outer layout and not to the grid, which puts the buttons outside the part that
    // scrolls.
    outer->addLayout(buttons);
    FitToPage(this);

    connect(ok_, &QPushButton::clicked, this, &FrmMemory::OkPressed);
    connect(cancel_, &QPushButton::clicked, this, &FrmMemory::CancelPressed);
}

// Uses freqList_, so the list must outlive this window. After End has run ended_ is true, and the
// deferred deletion does not cancel a second time.
FrmMemory::~FrmMemory() {
    // Destroyed without OK or Cancel (the program ends): the slot must not stay reserved.
    if (!ended_) CancelEditor(freqList_);
}

// Entry numbers start at 1. An EditorIndex of 0 or one above MemCount gives null, and Open then
// leaves the boxes as the constructor made them.
MemEntry* FrmMemory::Entry() {
    auto& list = freqList_;
    const int n = list.EditorIndex;
    return n >= 1 && n <= list.MemCount() ? &list.MemArray[n] : nullptr;
}

void FrmMemory::Open() {
    const auto& rx = rx_;
    const auto& list = freqList_;
    // Must come before the name is set, because setText cuts a text to the box's current maximum
    // length.
    FitNameBox();
    if (list.EditorAdding) {
        // Adding starts from what the receiver is doing now; name, location, language and notes
        // stay empty for the operator.
        step_->setCurrentRow(StepRowFor(rx.CurStepHz));
        // A new entry covers the whole day: Start keeps the constructor's 00:00 and End becomes
        // 24:00.
        hoursText_[1]->setText(QStringLiteral("24"));
        hours_[1]->setValue(24);
        freq_->setText(EditorFrequencyTextFromDigits(rx.FreqDigits));
        pbtSign_ = rx.PBTSign;
        filter_->setCurrentIndex(FilterComboRowFor(FilterWidthOf(rx.CurFilterNumber)));
        // Numbers 1 to 3 become rows 0 to 2. A value outside that range lands on the nearest row:
        // 0 selects "SLOW", 5 selects "FAST".
        agc_->setCurrentIndex(std::clamp<int>(rx.CurAGC - 1, 0, 2));
        // findText gives -1 for a name that is not in the box; the maximum turns that into row 0,
        // "AM", so a mode is selected in every case.
        mode_->setCurrentIndex(std::max(0, mode_->findText(rx.CurModeName)));
        pbShift_->setText(NumberText(rx.PBTValue * rx.PBTSign));
        offset_->setText(NumberText(rx.DataOffset));
    } else if (const MemEntry* e = Entry()) {
        freq_->setText(EditorFrequencyText(e->Frequency));
        name_->setText(e->Name);
        notes_->setPlainText(e->Notes);
        location_->setText(e->Location);
        language_->setText(e->Language);
        pbtSign_ = EditorPbtSign(rx.CurModeName);
        // A stored shift of 200 with a sign of -1 is shown as -200, and Input hands the same sign
        // on with the text. setText also clears the box's modified flag, so pbShiftEdited becomes
        // true only once the operator types.
        pbShift_->setText(NumberText(e->PBShift * pbtSign_));
        offset_->setText(NumberText(e->Offset));
        const std::array<const QString*, 2> times = {&e->Start, &e->End};
        for (int i = 0; i < 2; ++i) {
            // The hour is the first two characters and the minute the last two, so "0730" gives
            // "07" and "30". An empty time gives two empty texts, which toInt reads as 0 for the
            // bars.
            const QString h = times[i]->left(2), m = times[i]->right(2);
            hours_[i]->setValue(h.toInt());
            minutes_[i]->setValue(m.toInt());
            // Set after the bars, whose valueChanged handlers write their own two-digit text. This
            // way the boxes show the characters the entry holds, whether or not the bars moved.
            hoursText_[i]->setText(h);
            minutesText_[i]->setText(m);
        }
        filter_->setCurrentIndex(FilterComboRowFor(e->Filter));
        step_->setCurrentRow(StepRowFor(e->Step));
        agc_->setCurrentIndex(std::clamp<int>(e->AGC - 1, 0, 2));
        mode_->setCurrentIndex(std::max(0, mode_->findText(e->Mode)));
    }
    name_->setFocus();
}

// Open calls this each time it fills the boxes, so the limit follows the names the list holds at
// that moment.
void FrmMemory::FitNameBox() {
    // A name the file already holds is shown and kept whole, however long: the box would
    // otherwise cut it, and OK would write the cut name back.
    qsizetype longest = kNameLength;
    const auto& list = freqList_;
    for (int n = 1; n <= list.MemCount(); ++n)
        if (list.IsEntry(n)) longest = std::max(longest, list.MemArray[n].Name.size());
    name_->setMaxLength(static_cast<int>(longest));
    const QFontMetrics metrics(name_->font());
    // Length and width have separate limits. With a longest name of 75 the box accepts 75
    // characters but is made wide enough for 60; with a longest name of 12 both stay at 20.
    const int shown = static_cast<int>(std::min<qsizetype>(longest, kNameShownMost));
    name_->setMinimumWidth(metrics.horizontalAdvance(QString(shown, u'n')) + kBoxMargins);
}

// Reads the boxes afresh at each call. Write takes its own snapshot and does not reuse the one
// that was checked.
EditorInput FrmMemory::Input() const {
    EditorInput in;
    in.name = name_->text();
    in.frequencyText = freq_->text();
    in.notes = notes_->toPlainText();
    in.location = location_->text();
    in.language = language_->text();
    in.startHours = hoursText_[0]->text();
    in.startMinutes = minutesText_[0]->text();
    in.endHours = hoursText_[1]->text();
    in.endMinutes = minutesText_[1]->text();
    in.pbShiftText = pbShift_->text();
    in.offsetText = offset_->text();
    in.mode = mode_->currentText();
    // The width is parsed from the row's text, not from its item data, so the text must begin as a
    // number that LenientNumber can read.
    in.filterWidth = RoundToInt16(LenientNumber(filter_->currentText()));
    in.agc = static_cast<int16_t>(agc_->currentData().toInt());
    // The step OK writes is the one the list shows.
    if (const QListWidgetItem* shown = step_->currentItem()) in.stepHz = shown->data(Qt::UserRole).toInt();
    in.pbtSign = pbtSign_;
    in.pbShiftEdited = pbShift_->isModified();
    // The duplicate check and the frequency limits are taken from the settings at each call, so a
    // change made while the window is open counts at the next OK.
    in.checkForDup = cfg_.CheckForDup;
    in.range = FrequencyRange{cfg_.MinFreq, cfg_.MaxFreq};
    return in;
}

// Each press checks everything again from the boxes. A press after the end, or while the duplicate
// question waits for its answer, does nothing.
void FrmMemory::OkPressed() {
    if (ended_ || asking_) return;
    const EditorCheck check = CheckEditorOk(freqList_, Input());
    switch (check.verdict) {
    case EditorVerdict::NoName:
    case EditorVerdict::BadText:
    case EditorVerdict::BadFrequency: {
        // The window may be gone by the time the answer arrives. The focus box is its child and
        // dies with it, so testing self covers both pointers.
        QPointer<FrmMemory> self(this);
        QLineEdit* focus = check.verdict == EditorVerdict::BadFrequency ? freq_ : name_;
        dialogs_.Ask(this, check.message, DefaultDialogTitle(), OperatorDialogs::Buttons::Ok,
                     [self, focus](OperatorDialogs::Answer) {
                         if (self) focus->setFocus();
                     });
        return;
    }
    case EditorVerdict::AskDuplicate: {
        // Set before Ask, so that an answer delivered from inside the call can still clear it.
        asking_ = true;
        QPointer<FrmMemory> self(this);
        // Copied out because check is a local that no longer exists when the answer comes later.
        const int duplicate = check.duplicate;
        dialogs_.Ask(this, kDuplicateQuestion, kDuplicateTitle, OperatorDialogs::Buttons::YesNo,
                     [self, duplicate](OperatorDialogs::Answer answer) {
                         if (!self || self->ended_) return;
                         self->asking_ = false;
                         // No: the editor stays open with its one reserved slot; no entry is lost.
                         if (answer == OperatorDialogs::Answer::Yes) self->Write(duplicate);
                     });
        return;
    }
    // No entry has the number 0, so 0 stands for "overwrite nothing".
    case EditorVerdict::Write: Write(0); return;
    }
}

// CommitEditor is evaluated as End's argument, so the entry is in the list before the window hides
// and onClosed runs.
void FrmMemory::Write(int overwrite) {
    // The list tunes to the written entry (its frequency with the rest of it) once the window
    // has closed; an entry not written leaves the receiver where it is.
    End(CommitEditor(freqList_, Input(), overwrite));
}

// The list is let go before End, so the code behind onClosed finds it no longer held. The test of
// ended_ keeps it from being let go twice.
void FrmMemory::CancelPressed() {
    if (ended_) return;
    CancelEditor(freqList_);
    End(0);
}

void FrmMemory::End(int written) {
    // First of all, so that a close event or a late answer arriving during the steps below finds
    // the editor already ended.
    ended_ = true;
    asking_ = false;
    hide();
    if (onClosed) onClosed(written);
    // Deferred because this usually runs inside the click handler of a child button, which must
    // not be destroyed while its signal is still being delivered.
    deleteLater();
}

void FrmMemory::closeEvent(QCloseEvent* event) {
    // The window's own close button counts as Cancel.
    if (!ended_) CancelPressed();
    event->accept();
}
