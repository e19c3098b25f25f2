/*
 * Runs the scheduler window: a scroll bar picks a slot, the boxes show its frequency, time and
 * record length, and Accept and Delete pass the work to free functions of the same names. Those
 * return an outcome, from which the form refreshes its boxes, moves the bar and reports a failed
 * save. Load places the window and sets two flags for a showing; closeEvent stores the place and
 * clears them.
 */
#include "ui/frm_sked.h"

#include "core/clock.h"
#include "core/receiver_state.h"
#include "core/text_format.h"
#include "platform/screen_metrics.h"
#include "ui/data_file_saves.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {
// Highest hours, minutes and seconds of a record length, so the bars reach 23:59:59 at most.
constexpr int kRecMax[3] = {23, 59, 59};
}

FrmSked::FrmSked(Context& ctx, const Clock& clock, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      ctx_(ctx), clock_(clock) {
    setWindowTitle(QStringLiteral("Scheduler"));
    setFixedSize(300, 200);

    new QLabel(QStringLiteral("Frequency            Slot"), this);
    freq_ = new QLineEdit(this);
    freq_->setGeometry(8, 18, 90, 20);
    freq_->setReadOnly(true);
    selectText_ = new QLineEdit(this);
    selectText_->setGeometry(104, 18, 30, 20);
    selectText_->setReadOnly(true);
    select_ = new QScrollBar(Qt::Vertical, this);
    select_->setGeometry(136, 14, 16, 28);
    select_->setRange(1, kScheduleSlots);
    // The up arrow goes to the next higher slot.
    select_->setInvertedAppearance(true);
    select_->setInvertedControls(true);
    // Connected after setRange on purpose: raising the minimum to 1 moves the value off 0 and
    // emits valueChanged, and FillBoxes would then use time_ and the other boxes before they are
    // created.
    connect(select_, &QScrollBar::valueChanged, this, [this] { FillBoxes(); });

    auto* dateLabel = new QLabel(QStringLiteral("Schedule Date/Time"), this);
    dateLabel->setGeometry(8, 44, 140, 16);
    time_ = new QLineEdit(this);
    time_->setGeometry(8, 60, 200, 20);
    time_->installEventFilter(this);
    picker_ = new QCalendarWidget(this);
    picker_->setGeometry(8, 60, 220, 130);
    picker_->hide();
    connect(picker_, &QCalendarWidget::activated, this, &FrmSked::DatePicked);
    connect(picker_, &QCalendarWidget::clicked, this, &FrmSked::DatePicked);
    zulu_ = new QCheckBox(QStringLiteral("UTC"), this);
    zulu_->setGeometry(214, 60, 60, 20);
    auto* hint = new QLabel(QStringLiteral("Dbl-Click for Date."), this);
    hint->setGeometry(8, 82, 200, 16);

    auto* recLabel = new QLabel(QStringLiteral("Hrs       Mins       Secs"), this);
    recLabel->setGeometry(8, 100, 200, 16);
    for (int i = 0; i < 3; ++i) {
        recText_[i] = new QLineEdit(QStringLiteral("00"), this);
        recText_[i]->setGeometry(8 + i * 56, 118, 28, 20);
        recText_[i]->setReadOnly(true);
        recText_[i]->installEventFilter(this);
        recScroll_[i] = new QScrollBar(Qt::Vertical, this);
        recScroll_[i]->setGeometry(38 + i * 56, 114, 16, 28);
        recScroll_[i]->setRange(0, kRecMax[i]);
        recScroll_[i]->setInvertedAppearance(true);
        recScroll_[i]->setInvertedControls(true);
        connect(recScroll_[i], &QScrollBar::valueChanged, this, [this, i] { RecordLengthChanged(i); });
    }

    auto* accept = new QPushButton(QStringLiteral("Accept"), this);
    accept->setGeometry(8, 160, 70, 26);
    connect(accept, &QPushButton::clicked, this, &FrmSked::Accept);
    auto* del = new QPushButton(QStringLiteral("Del"), this);
    del->setGeometry(84, 160, 70, 26);
    connect(del, &QPushButton::clicked, this, &FrmSked::Delete);
    auto* closeButton = new QPushButton(QStringLiteral("Close"), this);
    closeButton->setGeometry(160, 160, 70, 26);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
}

void FrmSked::Load() {
    move(TwipsToPixels(ctx_.cfg.SkedLeft, ctx_.cfg.SkedTop));
    ctx_.arming.SkedFormOpen = true;
    ctx_.flags.TypingElsewhere = true;
    picker_->setSelectedDate(clock_.Now().date());
    picker_->hide();
    time_->show();
    select_->setValue(1);
    // setValue emits nothing when the bar already stands on slot 1, so the boxes are filled by a
    // direct call. If the bar did move, they are filled twice with the same result.
    FillBoxes();
}

void FrmSked::FillBoxes() {
    // The leading :: is needed, as the plain name would find this method instead of the free
    // function.
    const SkedBoxes boxes = ::FillBoxes(ctx_, select_->value());
    freq_->setText(boxes.SkedFreq);
    time_->setText(boxes.TimeText);
    selectText_->setText(boxes.SkedSelectText);
    zulu_->setChecked(boxes.ZuluCheck);
    // Each setValue below can emit valueChanged. Without this flag, RecordLengthChanged would run
    // after the first bar moved and store the new slot's hours together with the minutes and
    // seconds of the slot shown before.
    filling_ = true;
    for (int i = 0; i < 3; ++i) {
        recText_[i]->setText(boxes.RecTimeText[i]);
        recScroll_[i]->setValue(boxes.RecTimeScroll[i]);
    }
    filling_ = false;
}

// Stores the length from all three bars, whichever one moved, and shows the moved one with two
// digits: a value of 7 reads "07".
void FrmSked::RecordLengthChanged(int index) {
    if (filling_) return;
    recText_[index]->setText(ZeroPad(QString::number(recScroll_[index]->value()), 2));
    const bool saved =
        SetRecordLength(ctx_, select_->value(), recScroll_[0]->value(), recScroll_[1]->value(), recScroll_[2]->value());
    // Told once, not at every step of a held scroll arrow.
    if (!saved && !lengthSaveFailed_) TellNotSaved();
    // A save that works clears the flag, so a later failure is told again.
    lengthSaveFailed_ = !saved;
}

void FrmSked::Accept() {
    // The callback is optional; without it the slot is accepted with an empty VFO string.
    const QString vfo = BuildVfoString ? BuildVfoString() : QString();
    const AcceptOutcome out = ::Accept(ctx_, clock_, select_->value(), time_->text(), zulu_->isChecked(), vfo);
    // Both refusals return before the boxes are refilled. Invalid text therefore stays in the time
    // box to be corrected, while empty text gives the focus back to it.
    switch (out.result) {
    case AcceptOutcome::Result::EmptyText:
        time_->clear();
        time_->setFocus();
        return;
    case AcceptOutcome::Result::InvalidText:
        if (ShowMessage) ShowMessage(NoDateMessage());
        return;
    case AcceptOutcome::Result::Stored: break;
    }
    if (!out.Saved) TellNotSaved();
    zulu_->setChecked(out.ZuluCheck);
    // Moving the bar refills the boxes through valueChanged. When the selection stays the same no
    // signal comes, so the refill has to be called.
    if (out.Selection != select_->value())
        select_->setValue(out.Selection);
    else
        FillBoxes();
}

void FrmSked::Delete() {
    const DeleteOutcome out = ::Delete(ctx_, clock_, select_->value());
    if (!out.Saved) TellNotSaved();
    // The label changes only when the outcome says that nothing is armed after the deletion.
    if (!out.Armed && ShowSkedLabel) ShowSkedLabel(ScheduleOffText());
    FillBoxes();
}

void FrmSked::TellNotSaved() {
    if (ShowMessage) ShowMessage(DataFileNotWrittenText(QStringLiteral("Schedule.Dat"), ctx_.ProgramFolder));
}

void FrmSked::DatePicked(const QDate& date) {
    picker_->hide();
    time_->show();
    // Month first, without leading zeros. The space at the end, with the cursor set behind it,
    // lets the time be typed straight on.
    time_->setText(QStringLiteral("%1/%2/%3 ").arg(date.month()).arg(date.day()).arg(date.year()));
    time_->setCursorPosition(time_->text().size());
    time_->setFocus();
}

// Watches the time box and the three length boxes. Returning true keeps the event from the box
// itself.
bool FrmSked::eventFilter(QObject* watched, QEvent* event) {
    if (watched == time_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Accept();
            return true;
        }
        if (key == Qt::Key_Escape) {
            time_->clear();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == time_) {
            // The slot takes the receiver's current frequency at once, before a date is chosen.
            // The slot number indexes the schedule directly, as the bar counts from 1.
            ctx_.schedule[select_->value()].FreqMHz = ctx_.rx.CurFreqMHz;
            freq_->setText(SkedFreqText(ctx_.rx.CurFreqMHz, ctx_.cfg.KHZ));
            time_->hide();
            picker_->show();
            return true;
        }
        for (int i = 0; i < 3; ++i)
            if (watched == recText_[i]) {
                recText_[i]->setText(QStringLiteral("00"));
                recScroll_[i]->setValue(0);
                // If the bar stood above 0, setValue has already stored the new length through its
                // signal. This call covers a bar already at 0, where no signal comes.
                RecordLengthChanged(i);
                return true;
            }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmSked::closeEvent(QCloseEvent* event) {
    ctx_.flags.TypingElsewhere = false;
    ctx_.arming.SkedFormOpen = false;
    // Pixels go back to twips here, the unit that Load converts from.
    ctx_.cfg.SkedTop = y() * TwipsPerPixelY();
    ctx_.cfg.SkedLeft = static_cast<int32_t>(x() * TwipsPerPixelX());
    event->accept();
}
