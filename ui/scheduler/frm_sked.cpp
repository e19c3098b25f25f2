/*
 * Edits one schedule slot at a time: select_ picks the slot, FillBoxes shows it, and Accept and
 * Delete change it through the global functions of the same names, working on the ScheduleBook
 * from Book. A typed frequency waits in typedFreq_ and the date in its box until Accept, but a
 * record length is stored as soon as it changes. Double-clicking the time box puts the frequency
 * in the slot and opens the date picker. Load claims the keyboard and marks the form as open, and
 * closeEvent takes both back.
 */
#include "ui/scheduler/frm_sked.h"

#include "core/clock.h"
#include "core/receiver_state.h"
#include "core/text_format.h"
#include "ui/aux_window_place.h"
#include "ui/main/data_file_saves.h"
#include "ui/widgets/up_scroll_bar.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <vector>

namespace {
// Largest hours, minutes and seconds, shared by the validators and the scroll bars so that both
// accept the same range. The longest recording is 23:59:59, or 86399 seconds.
constexpr int kRecMax[3] = {23, 59, 59};
constexpr int kMargin = 8;
constexpr int kBoxHeight = 22;
constexpr int kBarWidth = 18, kBarHeight = 34;
constexpr int kEditorWidth = 300;  // the editor's column; the slot list stands right of it
constexpr int kListWidth = 260;
// Low enough to stand below the panel on a 1024x768 screen.
constexpr int kWindowHeight = 288;
constexpr int kPickerWidth = 290, kPickerHeight = 196;

// The x of each word of a caption laid out with blanks, so that a box can stand under its word.
std::vector<int> WordStarts(const QFontMetrics& metrics, const QString& caption) {
    std::vector<int> starts;
    // A word starts at a character that is no blank and is either the first or follows a blank: in
    // "ab  cd" at 0 and 4. The width of the text before it is its x.
    for (int i = 0; i < caption.size(); ++i)
        if (caption[i] != u' ' && (i == 0 || caption[i - 1] == u' '))
            starts.push_back(metrics.horizontalAdvance(caption.left(i)));
    return starts;
}

// One filled slot in the list: "12  7100.000  6/22/2000 2:30 PM  UTC".
QString SlotRow(int slot, const ScheduleSlot& entry, bool khz) {
    QString row = QString::number(slot) + QStringLiteral("  ") + SkedFreqText(entry.FreqMHz, khz) +
                  QStringLiteral("  ") + entry.StartText;
    if (entry.IsUTC) row += QStringLiteral("  UTC");
    if (entry.RecordSeconds > 0) row += QStringLiteral("  rec");
    return row;
}
}  // namespace

FrmSked::FrmSked(SettingsFields& cfg, KeyboardClaims& typing, const ReceiverState& rx, ScheduleArming& arming,
                 ScheduleTable& schedule, const QString& folder, const Clock& clock, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      cfg_(cfg),
      typing_(typing),
      rx_(rx),
      arming_(arming),
      schedule_(schedule),
      folder_(folder),
      clock_(clock) {
    setWindowTitle(QStringLiteral("Scheduler"));
    setFixedSize(kEditorWidth + kListWidth + kMargin, kWindowHeight);
    const QFontMetrics metrics = fontMetrics();
    const int lineHeight = metrics.height() + 2;

    // The slot and frequency boxes stand under the words of their one caption.
    const QString caption = QStringLiteral("Frequency            Slot");
    auto* freqLabel = new QLabel(caption, this);
    freqLabel->setGeometry(kMargin, 4, kEditorWidth - kMargin, lineHeight);
    const std::vector<int> words = WordStarts(metrics, caption);
    // The slot box starts at least 100 pixels past the margin, so a narrow font cannot squeeze the
    // frequency box, which is then 94 wide.
    const int slotX = kMargin + std::max(words.back(), 100);
    int y = 4 + lineHeight;
    freq_ = new QLineEdit(this);
    freq_->setGeometry(kMargin, y, slotX - kMargin - 6, kBoxHeight);
    freq_->setAccessibleName(QStringLiteral("Frequency"));
    connect(freq_, &QLineEdit::editingFinished, this, &FrmSked::FrequencyTyped);
    freq_->installEventFilter(this);
    selectText_ = new QLineEdit(this);
    selectText_->setGeometry(slotX, y, 34, kBoxHeight);
    selectText_->setReadOnly(true);
    selectText_->setAccessibleName(QStringLiteral("Slot"));
    select_ = new UpScrollBar(this);
    // The bar is taller than the box, so it starts (22 - 34) / 2 = -6 pixels from the box's top,
    // which centres the two on each other.
    select_->setGeometry(slotX + 36, y + (kBoxHeight - kBarHeight) / 2, kBarWidth, kBarHeight);
    select_->setRange(1, kScheduleSlots);
    // Moving to another slot reloads all the boxes. Setting the value it already has emits
    // nothing, so code that needs a reload then calls FillBoxes itself.
    connect(select_, &QScrollBar::valueChanged, this, [this] { FillBoxes(); });

    y += kBoxHeight + 10;
    auto* dateLabel = new QLabel(QStringLiteral("Schedule Date/Time"), this);
    dateLabel->setGeometry(kMargin, y, 200, lineHeight);
    y += lineHeight;
    const int timeY = y;
    time_ = new QLineEdit(this);
    time_->setGeometry(kMargin, y, 220, kBoxHeight);
    time_->installEventFilter(this);
    time_->setAccessibleName(QStringLiteral("Schedule date and time"));
    zulu_ = new QCheckBox(QStringLiteral("UTC"), this);
    zulu_->setGeometry(kMargin + 228, y, kEditorWidth - kMargin - 228, kBoxHeight);
    y += kBoxHeight + 2;
    auto* hint = new QLabel(QStringLiteral("Dbl-Click for Date."), this);
    hint->setGeometry(kMargin, y, 200, lineHeight);

    // The recording length: each box with its arrows under its word of the caption.
    y += lineHeight + 6;
    auto* frame = new QGroupBox(QStringLiteral("Record Time"), this);
    const QString recCaption = QStringLiteral("Hrs       Mins       Secs");
    const std::vector<int> recWords = WordStarts(metrics, recCaption);
    const int frameInner = 10;
    frame->setGeometry(kMargin, y, kEditorWidth - kMargin, lineHeight * 2 + kBarHeight + 14);
    auto* recLabel = new QLabel(recCaption, frame);
    recLabel->setGeometry(frameInner, lineHeight, kEditorWidth - 2 * kMargin - frameInner, lineHeight);
    // The smaller distance between two words limits the box width, so that neither pair overlaps.
    // A gap of 60 leaves 38 pixels beside the bar and gives the upper limit 34; a gap of 40 leaves
    // 18 and gives the lower limit 24.
    const int gap = recWords.size() >= 3 ? std::min(recWords[1] - recWords[0], recWords[2] - recWords[1]) : 60;
    for (int i = 0; i < 3; ++i) {
        const int x = frameInner + (i < int(recWords.size()) ? recWords[i] : i * gap);
        const int boxWidth = std::max(24, std::min(34, gap - kBarWidth - 4));
        recText_[i] = new QLineEdit(QStringLiteral("00"), frame);
        recText_[i]->setGeometry(x, 2 * lineHeight + (kBarHeight - kBoxHeight) / 2, boxWidth, kBoxHeight);
        const char* const units[] = {"Record hours", "Record minutes", "Record seconds"};
        recText_[i]->setAccessibleName(QString::fromLatin1(units[i]));
        // Typed values go where the arrows reach, no further.
        recText_[i]->setValidator(new QIntValidator(0, kRecMax[i], recText_[i]));
        // editingFinished is not emitted while the validator finds the text unacceptable, so the
        // event filter deals with an empty or too large value.
        recText_[i]->installEventFilter(this);
        connect(recText_[i], &QLineEdit::editingFinished, this, [this, i] { RecordLengthTyped(i); });
        recScroll_[i] = new UpScrollBar(frame);
        recScroll_[i]->setGeometry(x + boxWidth + 2, 2 * lineHeight, kBarWidth, kBarHeight);
        recScroll_[i]->setRange(0, kRecMax[i]);
        connect(recScroll_[i], &QScrollBar::valueChanged, this, [this, i] { RecordLengthChanged(i); });
    }
    y += frame->height() + 10;

    auto* accept = new QPushButton(QStringLiteral("Accept"), this);
    accept->setGeometry(kMargin, y, 80, 26);
    connect(accept, &QPushButton::clicked, this, &FrmSked::Accept);
    delete_ = new QPushButton(QStringLiteral("Del"), this);
    delete_->setGeometry(kMargin + 88, y, 80, 26);
    connect(delete_, &QPushButton::clicked, this, &FrmSked::Delete);
    auto* closeButton = new QPushButton(QStringLiteral("Close"), this);
    closeButton->setGeometry(kMargin + 176, y, 80, 26);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    // The filled slots at a glance; the editor on the left stays where a slot is changed.
    auto* listLabel = new QLabel(QStringLiteral("Filled slots"), this);
    listLabel->setGeometry(kEditorWidth, 4, kListWidth, lineHeight);
    slots_ = new QListWidget(this);
    slots_->setGeometry(kEditorWidth, 4 + lineHeight, kListWidth, kWindowHeight - 4 - lineHeight - kMargin);
    slots_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    slots_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The slot number is read before setValue acts on it: a change of slot runs FillBoxes, and
    // FillSlotList then deletes the clicked item with all the others.
    connect(slots_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { select_->setValue(item->data(Qt::UserRole).toInt()); });

    // The picker opens in place of the time box and above everything below it, whole.
    picker_ = new QCalendarWidget(this);
    picker_->setGeometry(kMargin, timeY, kPickerWidth, kPickerHeight);
    picker_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    pickerHint_ = new QLabel(QStringLiteral("Dbl-Click Date to Add Time"), this);
    pickerHint_->setGeometry(kMargin, timeY + kPickerHeight, kPickerWidth, lineHeight);
    pickerHint_->setAutoFillBackground(true);
    ShowPicker(false);
    // A single click is the picker's close-up and keeps the date for the next time; a double
    // click takes the date for this entry only.
    connect(picker_, &QCalendarWidget::clicked, this, [this](const QDate& date) { DatePicked(date, true); });
    connect(picker_, &QCalendarWidget::activated, this, [this](const QDate& date) { DatePicked(date, false); });
}

void FrmSked::Load() {
    MoveToTwips(this, cfg_.SkedLeft, cfg_.SkedTop);
    // Set for as long as the window is open; closeEvent clears it and gives up the keyboard claim
    // taken below.
    arming_.SkedFormOpen = true;
    // The whole window's fields take the keys while it is open.
    typing_.Take(this);
    // Today only if no date has been kept yet; a date kept by an earlier pick survives closing and
    // loading again.
    if (!initialDate_.isValid()) initialDate_ = clock_.Now().date();
    ShowPicker(false);
    // The signal is blocked and FillBoxes called directly, so the boxes are filled once whether or
    // not slot 1 was already selected.
    const QSignalBlocker block(select_);
    select_->setValue(1);
    FillBoxes();
}

// Gathers what the global schedule functions work on, made anew for each call.
ScheduleBook FrmSked::Book() const { return {schedule_, arming_, cfg_, folder_}; }

void FrmSked::FillBoxes() {
    // The leading :: is needed, since the member of the same name hides the global function.
    const SkedBoxes boxes = ::FillBoxes(Book(), select_->value());
    // An empty slot shows the frequency an Accept would store in it: the receiver's.
    const bool empty = !(schedule_[select_->value()].FreqMHz > 0);
    // Dropped with each reload, so that a frequency typed for one slot cannot be stored in
    // another.
    typedFreq_.reset();
    // setText also clears the box's modified flag, by which FrequencyTyped tells typing from a
    // text put there by the program.
    freq_->setText(empty ? SkedFreqText(rx_.CurFreqMHz, cfg_.KHZ) : boxes.SkedFreq);
    time_->setText(boxes.TimeText);
    selectText_->setText(boxes.SkedSelectText);
    zulu_->setChecked(boxes.ZuluCheck);
    // Each setValue below may emit valueChanged, and RecordLengthChanged would then store a mix of
    // two slots. Going from a slot with 1:30:00 to one with 0:05:10, setting the hours first would
    // save 0:30:00 in the new slot.
    filling_ = true;
    for (int i = 0; i < 3; ++i) {
        recText_[i]->setText(boxes.RecTimeText[i]);
        recScroll_[i]->setValue(boxes.RecTimeScroll[i]);
    }
    filling_ = false;
    FillSlotList();
}

void FrmSked::FillSlotList() {
    const QSignalBlocker block(slots_);
    slots_->clear();
    for (int slot = 1; slot <= kScheduleSlots; ++slot) {
        const ScheduleSlot& entry = schedule_[slot];
        // A slot counts as filled when it has a start text or a frequency, so one that got only a
        // frequency from a double-click on the time box is listed too.
        if (entry.StartText.isEmpty() && !(entry.FreqMHz > 0)) continue;
        auto* item = new QListWidgetItem(SlotRow(slot, entry, cfg_.KHZ), slots_);
        // Empty slots have no row, so a row number is not a slot number: with slots 1 and 4
        // filled, row 1 is slot 4. The item carries its slot for the click handler.
        item->setData(Qt::UserRole, slot);
        if (slot == select_->value()) slots_->setCurrentItem(item);
    }
}

void FrmSked::ShowPicker(bool on) {
    picker_->setVisible(on);
    pickerHint_->setVisible(on);
    time_->setVisible(!on);
    if (on) {
        // Opens on the kept date, not on a date already in the time box.
        picker_->setSelectedDate(initialDate_);
        picker_->raise();
        pickerHint_->raise();
        picker_->setFocus();
    }
}

void FrmSked::FrequencyTyped() {
    if (!freq_->isModified()) return;  // the focus passed through: nothing typed
    const auto mhz = TypedSkedFreq(freq_->text(), cfg_.KHZ, cfg_.MinFreq, cfg_.MaxFreq);
    // A text that TypedSkedFreq turns down leaves an earlier typed frequency in force. Nothing
    // goes into the slot here.
    if (mhz) typedFreq_ = *mhz;
    // Shown as the box always shows a frequency; a text that is none gives way to the last one.
    const ScheduleSlot& slot = schedule_[select_->value()];
    // The typed frequency comes first, then the slot's, then the receiver's. With 7.1 MHz in the
    // slot and nothing valid typed, "abc" gives way to 7.1 MHz again.
    const double shown = typedFreq_ ? *typedFreq_ : slot.FreqMHz > 0 ? slot.FreqMHz : rx_.CurFreqMHz;
    // This clears the modified flag as well, so when Enter is followed by the loss of focus the
    // second call returns at once.
    freq_->setText(SkedFreqText(shown, cfg_.KHZ));
}

void FrmSked::RecordLengthTyped(int index) {
    // The validator lets through only whole numbers the arrows reach.
    const int value = recText_[index]->text().toInt();
    // An unchanged value makes the bar emit nothing, so the box is tidied here, "5" becoming "05".
    // A changed one goes through the bar, whose signal runs RecordLengthChanged to format and
    // store it.
    if (value == recScroll_[index]->value())
        recText_[index]->setText(ZeroPad(QString::number(value), 2));
    else
        recScroll_[index]->setValue(value);
}

void FrmSked::RecordLengthChanged(int index) {
    if (filling_) return;
    recText_[index]->setText(ZeroPad(QString::number(recScroll_[index]->value()), 2));
    // All three bars are passed, since the slot holds one length. It is stored at once, without
    // waiting for Accept.
    const bool saved = SetRecordLength(Book(), select_->value(), recScroll_[0]->value(), recScroll_[1]->value(),
                                       recScroll_[2]->value());
    // Told once, not at every step of a held scroll arrow.
    if (!saved && !lengthSaveFailed_) TellNotSaved();
    // A success clears the flag, so the next failure after it is told again.
    lengthSaveFailed_ = !saved;
}

void FrmSked::Accept() {
    // The callback may be unset, which gives an empty string; a typed frequency is put only into a
    // string that is not empty.
    QString vfo = BuildVfoString ? BuildVfoString() : QString();
    if (typedFreq_ && !vfo.isEmpty()) vfo = WithFrequency(vfo, *typedFreq_);
    const AcceptOutcome out = ::Accept(Book(), clock_, select_->value(), time_->text(), zulu_->isChecked(), vfo);
    // The first three results return before any reload, so a date that was not accepted stays in
    // its box to be corrected; an empty one is cleared of blanks.
    switch (out.result) {
    case AcceptOutcome::Result::EmptyText:
        time_->clear();
        time_->setFocus();
        return;
    case AcceptOutcome::Result::InvalidText:
        if (ShowMessage) ShowMessage(NoDateMessage());
        return;
    case AcceptOutcome::Result::PastStart:
        if (ShowMessage) ShowMessage(PastStartMessage(time_->text()));
        time_->setFocus();
        return;
    case AcceptOutcome::Result::Stored: break;
    }
    // A failed write is reported, but the entry counts as stored, and the window goes on to show
    // it.
    if (!out.Saved) TellNotSaved();
    zulu_->setChecked(out.ZuluCheck);
    // A changed selection reloads the boxes through the bar's signal. An unchanged one emits
    // nothing and needs the direct call, so either way they are loaded once.
    if (out.Selection != select_->value())
        select_->setValue(out.Selection);
    else
        FillBoxes();
}

void FrmSked::Delete() {
    const DeleteOutcome out = ::Delete(Book(), clock_, select_->value());
    if (!out.Saved) TellNotSaved();
    // The off text is shown only when the outcome says nothing is armed any more, and only if the
    // callback is set.
    if (!out.Armed && ShowSkedLabel) ShowSkedLabel(ScheduleOffText());
    // The slot number stays the same, so no signal would reload the now changed slot.
    FillBoxes();
}

void FrmSked::TellNotSaved() {
    if (ShowMessage) ShowMessage(DataFileNotWrittenText(QStringLiteral("Schedule.Dat"), folder_));
}

void FrmSked::DatePicked(const QDate& date, bool keep) {
    if (!picker_->isVisible()) return;  // the double-click's second half after the close-up
    // Without keep the date goes into the time box only, and the picker opens on the earlier date
    // next time.
    if (keep) initialDate_ = date;
    ShowPicker(false);
    // The text ends in a blank with the cursor after it, so the time can be typed straight on: 22
    // June 2000 gives "6/22/2000 ".
    time_->setText(QStringLiteral("%1/%2/%3 ").arg(date.month()).arg(date.day()).arg(date.year()));
    time_->setCursorPosition(time_->text().size());
    time_->setFocus();
}

// Sees the events of the boxes it is installed on before they do. Returning true ends the event
// there, so Enter in the time box does not reach keyPressEvent and accept a second time.
bool FrmSked::eventFilter(QObject* watched, QEvent* event) {
    if (watched == time_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Accept();
            return true;
        }
        // In the time box Escape only empties the box; taken here, it does not reach
        // keyPressEvent, which would close the window.
        if (key == Qt::Key_Escape) {
            time_->clear();
            return true;
        }
    }
    // Enter in a value box takes what was typed there and stays on the slot: the operator may be
    // setting the length before the time, and the time box's Enter is the one that stores.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == freq_) {
                FrequencyTyped();
                return true;
            }
            for (int i = 0; i < 3; ++i) {
                if (watched != recText_[i]) continue;
                // An empty box or "75" minutes is not acceptable, and the box goes back to the
                // value of its bar.
                if (recText_[i]->hasAcceptableInput())
                    RecordLengthTyped(i);
                else
                    recText_[i]->setText(ZeroPad(QString::number(recScroll_[i]->value()), 2));
                return true;
            }
        }
    }
    // Not consumed, because the box must still handle losing the focus. It then finds a valid text
    // equal to its bar, so nothing new is stored.
    if (event->type() == QEvent::FocusOut)
        for (int i = 0; i < 3; ++i)
            if (watched == recText_[i] && !recText_[i]->hasAcceptableInput())  // "75" minutes
                recText_[i]->setText(ZeroPad(QString::number(recScroll_[i]->value()), 2));
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == time_) {
            // A frequency typed for the slot stays; otherwise the receiver's.
            const double mhz = typedFreq_ ? *typedFreq_ : rx_.CurFreqMHz;
            // Goes into the slot before any Accept, and no save is asked for here.
            schedule_[select_->value()].FreqMHz = mhz;
            freq_->setText(SkedFreqText(mhz, cfg_.KHZ));
            ShowPicker(true);
            return true;
        }
        for (int i = 0; i < 3; ++i)
            if (watched == recText_[i]) {
                recText_[i]->setText(QStringLiteral("00"));
                recScroll_[i]->setValue(0);
                // Called directly because setValue emits nothing when the bar already stands at 0.
                RecordLengthChanged(i);
                return true;
            }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmSked::closeEvent(QCloseEvent* event) {
    typing_.Leave(this);
    // Undoes what Load set, as the line above does for the keyboard claim.
    arming_.SkedFormOpen = false;
    const QPointF twips = AuxWindowTwips(this);
    cfg_.SkedTop = twips.y();
    // The left edge is cut to whole twips, since its setting holds an integer.
    cfg_.SkedLeft = static_cast<int32_t>(twips.x());
    event->accept();
}

void FrmSked::keyPressEvent(QKeyEvent* event) {
    // Ctrl and Alt combinations are passed on untouched, so that Ctrl+Enter, for one, stores
    // nothing.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // On a button it is that button's; anywhere else it accepts, as in the time box.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
            button->click();
        else
            Accept();
        break;
    // Goes through closeEvent, so the position is kept and the keyboard claim given up.
    case Qt::Key_Escape: close(); break;
    default: QWidget::keyPressEvent(event);
    }
}
