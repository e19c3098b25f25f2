/*
 * Ties the memory buttons, tag editor, history menu and clipboard to the radio, the settings and
 * the data files. The constructor builds the widgets and fills three callbacks in the radio and
 * the main timer, which the destructor empties again. Clicks and callbacks then work directly on
 * memories, history and settings held by reference, so their other users see the same data.
 * Changes to the memories end with a notice to the file saver. Frequencies from the radio and from
 * the menu enter the history by one path, and the clipboard poll can tune the radio in turn.
 */
#include "ui/main/memory_wiring.h"

#include "core/field_reader.h"
#include "memories/button_rules.h"
#include "memories/database_messages.h"
#include "memories/history.h"
#include "ui/main/button_rows.h"
#include "ui/main/corlan_menus.h"
#include "ui/main/data_file_saves.h"
#include "ui/main/memory_panel.h"
#include "ui/main/panel_style.h"
#include "ui/main/tool_tips.h"
#include "ui/widgets/frame_group.h"
#include "ui/widgets/panel_button.h"

#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace {
// Must not exceed the size of putFifo_, which is 8: the loops index that array with it unchecked.
constexpr int kHistoryItems = 8;
constexpr char kEditTip[] = " Edit Alpha Tag for Selected Button ";
const QString kClearAllBanksQuestion =
    QStringLiteral("Clear all 64 memory buttons of every bank? This cannot be undone.");
const QString kUnstorableTagText = QStringLiteral("The tag may only contain characters of the Western European set.");
constexpr char kTagTip[] = " Enter Caption (up to 32 Chars). Dbl-Click on This box -OR- Frame to close ";
constexpr char kToDBTip[] = " Send Frequency to Database ";

QAction* CheckItem(QMenu* menu, const QString& text) {
    QAction* a = menu->addAction(text);
    a->setCheckable(true);
    return a;
}
}  // namespace

MemoryWiring::MemoryWiring(const Services& services, MainTimer& mainTimer, MemoryPanel& memory, ButtonRow& buttons,
                           CorlanMenus& menus, DataFileSaves& saves, std::function<void()> adjForKhz)
    : QObject(services.MainWindow()),
      window_(*services.MainWindow()),
      memory_(memory),
      buttons_(buttons),
      menus_(menus),
      saves_(saves),
      tips_(services.Tips()),
      adjForKhz_(std::move(adjForKhz)),
      radio_(services.Receiver()),
      cfg_(services.Settings()),
      typing_(services.Typing()),
      selection_(services.Selection()),
      rx_(services.Receiver().State()),
      freqList_(services.FreqList()),
      memories_(services.Buttons()),
      history_(services.FreqHistory()),
      dbSync_(services.DbSync()),
      selectedButton_(services.SelectedButton()),
      mainTimer_(mainTimer),
      dialogs_(services.Dialogs()) {
    WireButtons();
    BuildTagEditor();
    BuildMenus();

    // These callbacks capture this, so each one set here needs its reset in the destructor.
    radio_.StorToFifo = [this](const QString& v) { StorToFifo(v); };
    radio_.SendToDatabase = [this](double f) { SendToDatabase(f); };
    mainTimer.ClipboardExchange = [this] { PollClipboard(); };
}

// The radio and the timer may live on after this object. A callback left in place would then run
// on a destroyed one.
MemoryWiring::~MemoryWiring() {
    radio_.StorToFifo = nullptr;
    radio_.SendToDatabase = nullptr;
    mainTimer_.ClipboardExchange = nullptr;
}

// ---- Memory buttons ----

void MemoryWiring::WireButtons() {
    MemoryPanel& panel = memory_;
    for (int k = 1; k <= kButtonsPerBank; ++k) {
        PanelButton* b = panel.MemProg(k);
        connect(b, &PanelButton::clicked, this, [this, k] { RecallButtonClicked(k); });
        // Recall waits for a full click, but storing happens as soon as the right button goes
        // down.
        connect(b, &PanelButton::mousePressed, this, [this, k](Qt::MouseButton button) {
            if (button == Qt::RightButton) StoreButtonPressed(k);
        });
    }
    // Presses over the buttons go to the buttons; only the frame's own area changes the bank.
    connect(panel.BankFrame(), &FrameGroup::mousePressed, this, [this](Qt::MouseButton button) {
        // Left and right presses are told apart by the flag, true for left; other mouse buttons do
        // nothing.
        if (button == Qt::LeftButton || button == Qt::RightButton) BankFramePressed(button == Qt::LeftButton);
    });
    connect(panel.EditLabels(), &PanelButton::clicked, this, [this] { OpenTagEditor(); });
    tips_.Bind(panel.EditLabels(), QString::fromLatin1(kEditTip));

    toDB_ = new PanelButton(QStringLiteral("DB"));
    buttons_.AddButton(toDB_, ButtonRow::ToDB);
    // The frequency is read at the click, not when the connection is made, so the button sends
    // whatever is tuned at that moment.
    connect(toDB_, &PanelButton::clicked, this, [this] { SendToDatabase(rx_.CurFreqMHz); });
    tips_.Bind(toDB_, QString::fromLatin1(kToDBTip));
}

void MemoryWiring::MarkButton(int button) { memory_.MarkButton(button); }

// Marks the button before looking at its slot, so an empty one is shown as chosen too. With an
// entry the radio takes the stored string; without one nothing is tuned and only the tool tip is
// cleared.
void MemoryWiring::RecallButtonClicked(int button) {
    MarkButton(button);
    if (const auto entry = RecallButton(memories_, cfg_.BankNumber, button, selectedButton_)) {
        radio_.StringToVFO(*entry);
        return;
    }
    memory_.MemProg(button)->setToolTip(QString());
}

// Storing leaves no button marked, unlike recalling. The slot is overwritten without a question,
// then the caption is written straight onto this one button, so the bank need not be shown again.
// The saver is told last, when the memory already holds the new entry.
void MemoryWiring::StoreButtonPressed(int button) {
    MarkButton(0);
    StoreButton(memories_, cfg_.BankNumber, button, radio_.BuildVfoString());
    PanelButton* b = memory_.MemProg(button);
    b->setText(FrequencyCaption(rx_.CurFreqMHz, cfg_.KHZ));
    b->setToolTip(QString());  // the tag went with the old memory
    saves_.ButtonsChanged();
}

void MemoryWiring::BankFramePressed(bool leftButton) {
    // The step works on an int copy, which is narrowed back into the 16-bit setting. That must
    // happen before adjForKhz_ runs, since the captions it shows belong to the bank in the
    // settings.
    int bank = cfg_.BankNumber;
    BankFramePress(bank, selectedButton_, leftButton);
    cfg_.BankNumber = static_cast<int16_t>(bank);
    adjForKhz_();
}

// Acts at once, without the question that clearing every bank asks. The slots are emptied first,
// so the captions shown afterwards and the save both see the cleared bank.
void MemoryWiring::ClearCurrentBank() {
    ::ClearCurrentBank(memories_, cfg_.BankNumber);
    for (int k = 1; k <= kButtonsPerBank; ++k) memory_.MemProg(k)->setToolTip(QString());
    adjForKhz_();
    saves_.ButtonsChanged();
}

void MemoryWiring::ClearAllBanks() {
    // Every bank goes, and Buttons.Dat with them: nothing brings them back, so ask first.
    QPointer<MemoryWiring> self(this);
    // The answer arrives through a callback, possibly after this object is gone. The QPointer is
    // null by then and the answer is dropped; any answer but Yes changes nothing.
    dialogs_.Ask(&window_, kClearAllBanksQuestion, QStringLiteral("Clear All Memory Button Banks"),
                 OperatorDialogs::Buttons::YesNo, [self](OperatorDialogs::Answer answer) {
                     if (self && answer == OperatorDialogs::Answer::Yes) self->ClearAllBanksNow();
                 });
}

// Runs only after a Yes. The tips cleared are those of the eight buttons on show, as the other
// banks have no buttons of their own.
void MemoryWiring::ClearAllBanksNow() {
    ::ClearAllBanks(memories_);
    for (int k = 1; k <= kButtonsPerBank; ++k) memory_.MemProg(k)->setToolTip(QString());
    adjForKhz_();
    saves_.ButtonsChanged();
}

// ---- Tag editor ----

void MemoryWiring::BuildTagEditor() {
    tagFrame_ = new FrameGroup(QStringLiteral("Button Alpha Tags"), memory_.BankFrame());
    // The editor lies over the right part of the 640 wide bank frame, from x 360 to its edge. It
    // hides the edit button and buttons 6 to 8, and covers the end of button 5, which spans 308 to
    // 380.
    tagFrame_->setGeometry(360, 0, 280, 58);
    tagFrame_->SetBackColor(PanelStyle::Faceplate());
    blText_[0] = new QLineEdit(QStringLiteral("Freq"), tagFrame_);
    blText_[0]->setGeometry(8, 24, 76, 24);
    // This box only shows the frequency the tag belongs to; typing goes to the other one.
    blText_[0]->setEnabled(false);
    blText_[1] = new QLineEdit(QStringLiteral("Button Label "), tagFrame_);
    blText_[1]->setGeometry(90, 24, 182, 24);
    blText_[1]->setMaxLength(kTagLength);
    // QLineEdit has no signal for a double-click, so eventFilter watches for it.
    blText_[1]->installEventFilter(this);
    connect(blText_[1], &QLineEdit::returnPressed, this, [this] { CloseTagEditor(); });
    connect(tagFrame_, &FrameGroup::doubleClicked, this, [this] { CloseTagEditor(); });
    tips_.Bind(blText_[1], QString::fromLatin1(kTagTip));
    tagFrame_->hide();
}

// Hides the frame only: no tag is stored and no keyboard claim is given up, which is the work of
// CloseTagEditor.
void MemoryWiring::HideTagEditor() { tagFrame_->hide(); }

void MemoryWiring::OpenTagEditor() {
    // Button numbers start at 1, so a smaller value means no button is selected and there is no
    // slot to edit.
    if (selectedButton_ < 1) {
        dialogs_.Beep();
        return;
    }
    const ButtonMemory& m = memories_[SlotNumber(selectedButton_, cfg_.BankNumber)];
    if (!m.VfoString.isEmpty()) {
        blText_[0]->setText(FrequencyCaption(VfoFrequency(m.VfoString), cfg_.KHZ));
        blText_[1]->setText(m.Label);
    }
    // Claims the keyboard for the tag box before it appears. CloseTagEditor gives the claim back,
    // so every way of ending an edit should go through it.
    typing_.Take(tagFrame_);
    tagFrame_->show();
    tagFrame_->raise();
    blText_[1]->setFocus(Qt::OtherFocusReason);
}

void MemoryWiring::CloseTagEditor() {
    // Closing twice is harmless: the second call finds the frame hidden and neither stores the tag
    // nor releases the claim again.
    if (!tagFrame_->isVisible()) return;
    // A slot that was emptied meanwhile takes no tag: an empty memory stays wholly empty.
    if (selectedButton_ >= 1) {
        ButtonMemory& m = memories_[SlotNumber(selectedButton_, cfg_.BankNumber)];
        if (!m.VfoString.isEmpty()) {
            // Buttons.Dat holds 8-bit text only: a tag it cannot hold would come back as "?".
            if (!IsLatin1Text(blText_[1]->text())) {
                // Returning here leaves the editor open with its text and its keyboard claim, so
                // the operator can correct the tag and close again.
                dialogs_.Tell(&window_, kUnstorableTagText, QStringLiteral("Button Alpha Tags"));
                return;
            }
            m.Label = TagFromEditor(blText_[1]->text());
            saves_.ButtonsChanged();
        }
    }
    typing_.Leave(tagFrame_);
    tagFrame_->hide();
    // Comes with the frequency list: the list is enabled again after a double-click on the box.
}

// Returning true swallows the double-click, so the box does not also select a word. Other events
// get false and reach the box as usual.
bool MemoryWiring::eventFilter(QObject* watched, QEvent* event) {
    if (watched == blText_[1] && event->type() == QEvent::MouseButtonDblClick) {
        CloseTagEditor();
        return true;
    }
    return false;
}

// ---- History ----

void MemoryWiring::BuildMenus() {
    CorlanMenus& menus = menus_;
    QMenu* options = menus.OptionsMenu();
    // value(0) gives null for an empty menu, and insertActions then appends. Otherwise both items
    // go to the top, the one for all banks first.
    QAction* first = options->actions().value(0);
    clearAllBanks_ = new QAction(QStringLiteral("Clear All Memory Button Banks"), options);
    clearBank_ = new QAction(QStringLiteral("Clear Current Bank"), options);
    options->insertActions(first, {clearAllBanks_, clearBank_});
    connect(clearAllBanks_, &QAction::triggered, this, [this] { ClearAllBanks(); });
    connect(clearBank_, &QAction::triggered, this, [this] { ClearCurrentBank(); });

    historyMenu_ = new QMenu(QStringLiteral("Hi&story"), &window_);
    fifoOps_[0] = historyMenu_->addAction(QStringLiteral("Add Current"));
    fifoOps_[1] = historyMenu_->addAction(QStringLiteral("Clear ALL"));
    fifoOps_[2] = CheckItem(historyMenu_, QStringLiteral("Auto History"));
    fifoOps_[3] = CheckItem(historyMenu_, QStringLiteral("Allow Dupes"));
    historyMenu_->addSeparator();
    fifoOps_[4] = CheckItem(historyMenu_, QStringLiteral("Sync With DB"));
    historyMenu_->addSeparator();
    for (int i = 0; i < kHistoryItems; ++i) {
        putFifo_[i] = historyMenu_->addAction(QString());
        connect(putFifo_[i], &QAction::triggered, this, [this, i] { RecallHistory(i); });
    }
    connect(fifoOps_[0], &QAction::triggered, this, [this] { AddCurrent(); });
    connect(fifoOps_[1], &QAction::triggered, this, [this] { ClearAll(); });
    connect(fifoOps_[2], &QAction::triggered, this, [this] { ToggleAutoHistory(); });
    connect(fifoOps_[3], &QAction::triggered, this, [this] { ToggleAllowDupes(); });
    connect(fifoOps_[4], &QAction::triggered, this, [this] { ToggleSyncWithDB(); });

    // Right after "Options", whatever menus come after it.
    QMenuBar* bar = menus_.Bar();
    const QList<QAction*> all = bar->actions();
    const qsizetype at = all.indexOf(options->menuAction());
    // With "Options" at index 2 of 5 menus, the history menu goes in before index 3. If "Options"
    // is last, or is not found and the index is -1, it is added at the end.
    if (at >= 0 && at + 1 < all.size())
        bar->insertMenu(all[at + 1], historyMenu_);
    else
        bar->addMenu(historyMenu_);
}

// Both the radio's callback and "Add Current" come through here, so the same rules decide on each
// entry. The rules are built afresh per call from the present settings, and the menu is rewritten
// only when the history reports a change.
void MemoryWiring::StorToFifo(const QString& vfoString) {
    const HistoryRules rules{cfg_.CheckLastOnly, sweepActive && sweepActive(), cfg_.KHZ, [this](double freqMHz) {
                                 return stationName ? stationName(freqMHz) : StationNameAt(freqList_, freqMHz);
                             }};
    if (::StorToFifo(history_, vfoString, rules)) ShowHistoryCaptions();
}

void MemoryWiring::ShowHistoryCaptions() {
    for (int i = 0; i < kHistoryItems; ++i) putFifo_[i]->setText(history_.Captions[i]);
}

// Replaces the whole history with a new one, whether or not a selection is active; the menu's own
// "Clear ALL" respects that state.
void MemoryWiring::EmptyHistory() {
    history_ = History{};
    ShowHistoryCaptions();
}

// Copies the settings into the menu. "Allow Dupes" depends on "Auto History": with that off it is
// greyed and shown unchecked, whatever its own setting says.
void MemoryWiring::ShowHistoryChecks() {
    const auto& cfg = cfg_;
    fifoOps_[2]->setChecked(cfg.DoAutoHistory);
    fifoOps_[3]->setEnabled(cfg.DoAutoHistory);
    fifoOps_[3]->setChecked(cfg.DoAutoHistory && cfg.CheckLastOnly);
    fifoOps_[4]->setChecked(cfg.SyncToDB);
}

void MemoryWiring::AddCurrent() {
    if (selection_.Active()) return;
    StorToFifo(radio_.BuildVfoString());
}

void MemoryWiring::ClearAll() {
    if (selection_.Active()) return;
    ClearHistory(history_);
    ShowHistoryCaptions();
}

void MemoryWiring::ToggleAutoHistory() {
    auto& cfg = cfg_;
    if (selection_.Active()) {
        // Qt has already flipped the check mark by the time triggered arrives. When the change is
        // refused, the mark must be set back to match the setting.
        fifoOps_[2]->setChecked(cfg.DoAutoHistory);
        return;
    }
    if (cfg.DoAutoHistory) {
        cfg.DoAutoHistory = false;
        // Switching off also drops the duplicates setting, so switching on later starts without
        // it.
        cfg.CheckLastOnly = false;
    } else {
        cfg.DoAutoHistory = true;
        mainTimer_.RestartAutoHistory();
    }
    ShowHistoryChecks();
}

void MemoryWiring::ToggleAllowDupes() {
    auto& cfg = cfg_;
    // Only the setting is guarded; the line below then runs in either case and undoes Qt's own
    // flip when nothing changed.
    if (!selection_.Active()) cfg.CheckLastOnly = !cfg.CheckLastOnly;
    fifoOps_[3]->setChecked(cfg.CheckLastOnly);
}

void MemoryWiring::ToggleSyncWithDB() {
    auto& cfg = cfg_;
    if (!selection_.Active()) cfg.SyncToDB = !cfg.SyncToDB;
    fifoOps_[4]->setChecked(cfg.SyncToDB);
}

void MemoryWiring::RecallHistory(int item) {
    if (selection_.Active()) return;
    // A menu item with no history entry behind it yields nothing, and choosing it leaves the radio
    // alone.
    const auto entry = HistoryEntry(history_, item);
    if (!entry) return;
    radio_.StringToVFO(*entry, false);
}

// ---- Database hand-off ----

void MemoryWiring::SendToDatabase(double freqMHz) { exchange_.Send(FrequencyMessage(freqMHz)); }

// Unlike SendToDatabase, which sends whenever it is called, this sends only when the sync rules
// return a message. The "Sync With DB" setting is one of their inputs.
void MemoryWiring::SyncToDatabase(double freqMHz) {
    if (const auto message = ::SyncToDatabase(dbSync_, freqMHz, cfg_.SyncToDB)) exchange_.Send(*message);
}

void MemoryWiring::EmptyClipboard() { exchange_.Clear(); }

// Handles at most one request per call. The limits and the current mode are handed over fresh each
// time, so a changed setting counts from the next poll.
void MemoryWiring::PollClipboard() {
    auto& rx = rx_;
    const auto& cfg = cfg_;
    const ClipboardRules rules{cfg.MinFreq, cfg.MaxFreq, cfg.LorvexForcesAM, rx.CurModeName};
    const ClipboardRequest request = exchange_.Poll(rules);
    switch (request.kind) {
    // The order matters: the radio takes the frequency first, so that the mode change below works
    // with the new one and not the old.
    case ClipboardRequest::Kind::Tune:
        // The mode press already tunes the asked frequency.
        radio_.TakeFrequency(request.FreqMHz);
        if (request.SelectAM) radio_.SetMode(QStringLiteral("AM"), Radio::Again::Send);
        radio_.TuneTo(rx.CurFreqMHz);
        // The request is cleared before the sync, because the sync may put a message of its own on
        // the clipboard, which a later clear would wipe out.
        exchange_.Clear();
        SyncToDatabase(rx.CurFreqMHz);
        break;
    case ClipboardRequest::Kind::StateQuery: exchange_.Answer(radio_.BuildVfoString()); break;
    case ClipboardRequest::Kind::Refused:  // cleared by the exchange; nothing is tuned
    case ClipboardRequest::Kind::None: break;
    }
}
