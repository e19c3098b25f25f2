#include "ui/corlan_fixture.h"

#include "core/commands.h"
#include "database/entry_editor.h"
#include "database/file_history.h"
#include "database/mem_file.h"
#include "ui/frequency_list/frequency_file_menu.h"
#include "ui/frequency_list/frequency_list_panel.h"
#include "ui/frequency_list/frm_memory.h"
#include "ui/frequency_list/mem_table_model.h"
#include "ui/main/display_panel.h"
#include "ui/widgets/frame_group.h"
#include "ui/widgets/panel_button.h"

#include <QLabel>
#include <QMenu>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>

#include <optional>

namespace {

// The defaults make an AM station that is on the air all day, "0000" to "2400", so tests name only
// the fields they are about.
MemEntry Station(const QString& name, double mhz, const QString& mode = "AM", int16_t filter = 6000,
                 const QString& start = "0000", const QString& end = "2400") {
    MemEntry e;
    e.Name = name;
    e.Frequency = mhz;
    e.Mode = mode;
    e.Filter = filter;
    e.AGC = 2;
    e.Step = 5000;
    e.Location = "Cuba";
    e.Language = "Spanish";
    e.Start = start;
    e.End = end;
    return e;
}

struct FreqList : CorlanFixture {
    void SetUp() override { Open(QTime(23, 30)); }
    // The window loaded, the heartbeat having taken the UTC minute utc (none: it has not
    // ticked yet). The clock stands where it stood, so that only the minute differs.
    void Open(std::optional<QTime> utc) {
        ctx.programFolder = dataDir.path();
        if (utc) {
            const QDateTime was = clock.now;
            clock.now = QDateTime(was.date(), *utc).addSecs(3600 * ctx.cfg.TimeZone);
            mainTimer.Tick();
            mainTimer.Tick();
            clock.now = was;
        }
        Load();
        port.TakeWritten();
    }
    FrequencyListPanel& Panel() { return Window().FreqList(); }
    FrequencyFileMenu& File() { return Window().FileMenu(); }
    FrequencyList& List() { return ctx.freqList; }
    // Writes a frequency file of the entries under `dir` and returns its path.
    QString WriteFile(const QString& dir, const QString& name, const std::vector<MemEntry>& entries) {
        FrequencyList l;
        for (const auto& e : entries) l.MemArray.push_back(e);
        const QString path = QDir(dir).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(MemFileBytes(l));
        return path;
    }
    void LoadStations(const std::vector<MemEntry>& entries) {
        File().LoadArray(WriteFile(otherDir.path(), "Evening.320", entries));
    }
    QStringList ListLines() {
        QStringList out;
        // Each row's texts, column after column.
        const MemTableModel* rows = Panel().Rows();
        for (int i = 0; i < rows->rowCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < rows->columnCount(); ++c) cells << rows->index(i, c).data().toString();
            out << cells.join(u' ');
        }
        return out;
    }
    FrmMemory* Editor() { return Panel().Editor(); }

    QTemporaryDir dataDir;
    QTemporaryDir otherDir;
};

TEST_F(FreqList, FileMenuStandsBeforeVfoAndTheFileButtonGrowsTheWindow) {
    const QList<QAction*> bar = Window().menuBar()->actions();
    ASSERT_GE(bar.size(), 3);
    EXPECT_EQ(bar[1]->text(), "&File");
    EXPECT_EQ(bar[2]->text(), "&VFO");
    QStringList entries;
    for (QAction* a : File().Menu()->actions())
        if (!a->isSeparator()) entries << a->text();
    EXPECT_EQ(entries.mid(0, 4),
              (QStringList{"New Frequency File", "Open File", "Load Frequency File", "Save Frequency File"}));

    Window().show();
    const int closed = Window().centralWidget()->height();
    EXPECT_FALSE(Panel().isVisible());
    Panel().FileButton()->click();
    EXPECT_TRUE(Panel().isVisible());
    EXPECT_EQ(Window().centralWidget()->height(), closed + Panel().height());
    Panel().FileButton()->click();
    EXPECT_EQ(Window().centralWidget()->height(), closed);
}

TEST_F(FreqList, AddTakesTheReceiverStateAndCancelGivesTheSlotBack) {
    const auto& rx = radio.State();
    radio.StringToVFO("9.58,AM,6000,2,5000,0,0,0");
    ASSERT_EQ(rx.FreqDigits, "09580000");

    Panel().AddPressed();
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(List().MemCount(), 1);  // the reserved slot
    EXPECT_EQ(Editor()->FrequencyBox()->text(), "09.580000");
    EXPECT_FALSE(Panel().ListButton(0)->isEnabled());  // nothing reshapes the list meanwhile
    Editor()->NameBox()->setText("Radio Havana");
    Editor()->OkPressed();
    ASSERT_EQ(List().MemCount(), 1);
    const MemEntry& e = List().MemArray[1];
    EXPECT_EQ(e, (MemEntry{"Radio Havana", 9.58, "AM", 6000, 2, 5000, 0, "", "", "0000", "2400", "", 0, 0}));
    EXPECT_EQ(Panel().ShownCount(), 1);
    QTest::qWait(0);  // the closed editor goes away on the event loop
    EXPECT_EQ(Editor(), nullptr);

    Panel().AddPressed();
    ASSERT_NE(Editor(), nullptr);
    Editor()->NameBox()->setText("Other");
    Editor()->CancelPressed();
    EXPECT_EQ(List().MemCount(), 1);
    EXPECT_EQ(Panel().ShownCount(), 1);
    EXPECT_TRUE(Panel().ListButton(0)->isEnabled());
}

TEST_F(FreqList, DuplicateNoKeepsEveryEntryAndYesOverwrites) {
    LoadStations({Station("Havana", 6.0), Station("Habana", 9.58), Station("Moscow", 7.3)});
    ctx.cfg.CheckForDup = true;
    dialogs.deferred = true;
    radio.StringToVFO("9.58,USB,2100,3,1000,0,0,0");
    const std::vector<MemEntry> before = List().MemArray;

    Panel().AddPressed();
    ASSERT_NE(Editor(), nullptr);
    Editor()->NameBox()->setText("New Habana");
    Editor()->OkPressed();
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].text, kDuplicateQuestion);
    EXPECT_EQ(dialogs.asked[0].title, kDuplicateTitle);
    // Nothing reshapes the list while the question is open.
    Panel().DelPressed();
    File().NewFile();
    EXPECT_EQ(List().MemCount(), 4);
    dialogs.answers = {OperatorDialogs::Answer::No};
    ASSERT_TRUE(dialogs.AnswerNext());
    // The editor stays open with its one slot; OK and Cancel later give back only that slot.
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(List().MemCount(), 4);
    Editor()->CancelPressed();
    EXPECT_EQ(List().MemArray, before);

    Panel().AddPressed();
    Editor()->NameBox()->setText("New Habana");
    Editor()->OkPressed();
    dialogs.answers = {OperatorDialogs::Answer::Yes};
    port.TakeWritten();
    ASSERT_TRUE(dialogs.AnswerNext());
    ASSERT_EQ(List().MemCount(), 3);
    EXPECT_EQ(List().MemArray[2].Name, "New Habana");
    EXPECT_EQ(List().MemArray[2].Mode, "USB");
    EXPECT_EQ(List().MemArray[1], before[1]);
    EXPECT_EQ(List().MemArray[3], before[3]);
    EXPECT_EQ(radio.State().CurFreqMHz, 9.58);
    EXPECT_TRUE(Sent().contains("W 10"));  // tuned to the replaced entry: 2100 Hz is filter 16
}

TEST_F(FreqList, EditShowsTheTimesAndTheShiftInTheReceiversSense) {
    MemEntry e = Station("Night", 5.975, "LSB", 2100, "1830", "2015");
    e.PBShift = 300;
    LoadStations({e});
    // Tunes the receiver away from the entry, so 05.975000 in the editor can only have come from
    // the entry.
    radio.StringToVFO("7.1,LSB,2100,2,100,0,0,0");
    Panel().EditPressed();
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->HoursText(0)->text(), "18");
    EXPECT_EQ(Editor()->MinutesText(0)->text(), "30");
    EXPECT_EQ(Editor()->Hours(0)->value(), 18);
    EXPECT_EQ(Editor()->Minutes(0)->value(), 30);
    // The editor shows the shift with its sign turned. OK turns it back, and the stored value is
    // still 300 at the end.
    EXPECT_EQ(Editor()->PbShiftBox()->text(), "-300");
    EXPECT_EQ(Editor()->FrequencyBox()->text(), "05.975000");
    Editor()->Hours(0)->setValue(19);
    EXPECT_EQ(Editor()->HoursText(0)->text(), "19");
    Editor()->NameBox()->setText("Late");
    Editor()->OkPressed();
    ASSERT_EQ(List().MemCount(), 1);
    EXPECT_EQ(List().MemArray[1].Name, "Late");
    // Start is put together from both sliders: the hour moved to 19, the minutes kept at 30.
    EXPECT_EQ(List().MemArray[1].Start, "1930");
    EXPECT_EQ(List().MemArray[1].End, "2015");
    EXPECT_EQ(List().MemArray[1].PBShift, 300);
}

// The editor's mode, filter, AGC and step are its own until OK: a Cancel leaves the entry and
// the receiver's state as they were, and OK writes the step its list shows.
TEST_F(FreqList, ACancelledEditChangesNeitherTheEntryNorTheReceiver) {
    MemEntry e = Station("Night", 5.975, "LSB", 2100);
    e.Step = 1000;
    LoadStations({e});
    radio.StringToVFO("7.1,AM,6000,3,100,0,0,0");
    const MemEntry before = List().MemArray[1];
    const ReceiverSetting receiverBefore = radio.State().Setting();
    const auto choose = [](QComboBox* box, const QString& text) {
        box->setCurrentIndex(box->findText(text));
        emit box->activated(box->currentIndex());
    };
    const auto edit = [&] {
        Panel().EditPressed();
        ASSERT_NE(Editor(), nullptr);
        choose(Editor()->ModeBox(), "USB");
        QComboBox* filter = Editor()->FilterBox();
        filter->setCurrentIndex((filter->currentIndex() + 3) % filter->count());
        emit filter->activated(filter->currentIndex());
        choose(Editor()->AgcBox(), "SLOW");
        Editor()->StepList()->setCurrentRow(2);
    };
    edit();
    port.TakeWritten();
    Editor()->CancelPressed();
    EXPECT_EQ(List().MemArray[1], before);
    EXPECT_EQ(radio.State().Setting(), receiverBefore);
    EXPECT_EQ(radio.State().CurStepHz, 100);
    EXPECT_TRUE(port.TakeWritten().isEmpty());
    QTest::qWait(0);

    // OK without touching the step writes the step shown, the entry's own, not the receiver's.
    Panel().EditPressed();
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->StepList()->currentItem()->data(Qt::UserRole).toInt(), 1000);
    Editor()->OkPressed();
    EXPECT_EQ(List().MemArray[1].Step, 1000);
}

// A refused OK tells the operator and leaves the editor open with its reserved slot, so the name
// can be corrected.
TEST_F(FreqList, EditorRefusesAnEmptyNameAndAQuote) {
    LoadStations({Station("Havana", 6.0)});
    Panel().AddPressed();
    Editor()->OkPressed();
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].text, "No Name Entered");
    Editor()->NameBox()->setText("Radio \"Free\"");
    Editor()->OkPressed();
    ASSERT_EQ(dialogs.asked.size(), 2);
    EXPECT_NE(Editor(), nullptr);
    // EntryCount leaves out the slot held by the open editor, while MemCount includes it. After
    // Cancel both stand for the one station.
    EXPECT_EQ(List().EntryCount(), 1);
    Editor()->CancelPressed();
    EXPECT_EQ(List().MemCount(), 1);
}

TEST_F(FreqList, TheEditorKeepsALongNameWholeAndItsTimeLabelsStandOverTheirBoxes) {
    const QString longName = QStringLiteral("Radio Habana Cuba, International Service");
    LoadStations({Station(longName, 9.58)});
    Panel().HighlightRow(0);
    Panel().EditPressed();
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->NameBox()->text(), longName);
    Editor()->show();
    const QFontMetrics metrics(Editor()->NameBox()->font());
    EXPECT_GE(Editor()->NameBox()->width(), metrics.horizontalAdvance(longName));

    // Finds a label by its text and returns the x of its centre; -1 means there is no such label,
    // which lies outside the range tested below.
    const auto labelX = [&](const char* text) {
        for (QLabel* l : Editor()->findChildren<QLabel*>())
            if (l->text() == QLatin1String(text)) return l->geometry().center().x();
        return -1;
    };
    for (int i = 0; i < 2; ++i) {
        // The smallest rectangle round the hour and minute boxes, so a label counts as standing
        // over the pair when its centre falls anywhere across it.
        const QRect group = Editor()->HoursText(i)->geometry().united(Editor()->MinutesText(i)->geometry());
        const int x = labelX(i == 0 ? "Start" : "End");
        EXPECT_TRUE(x >= group.left() && x <= group.right())
            << i << ": " << x << " not over " << group.left() << ".." << group.right();
    }
    EXPECT_LT(labelX("Times"), Editor()->HoursText(0)->geometry().left());
    // What the up arrow of a time box does: it counts upwards.
    Editor()->Hours(0)->triggerAction(QAbstractSlider::SliderSingleStepSub);
    // The slider's step down raises the hour, from 00 to 01.
    EXPECT_EQ(Editor()->HoursText(0)->text(), "01");

    Editor()->OkPressed();
    EXPECT_EQ(List().MemArray[1].Name, longName);
}

TEST_F(FreqList, RecentFilesKeepTheNewestFirstAndTheirCaptions) {
    QStringList paths;
    // Seven files are made for a menu that keeps six, so the oldest has to drop out.
    for (const char* n : {"A", "B", "C", "D", "E", "F", "G"})
        paths << WriteFile(otherDir.path(), QString::fromLatin1(n) + ".320", {Station(n, 6.0)});
    // Empty entries are not offered.
    File().ShowFileHistory();
    EXPECT_FALSE(File().OpenFileMenu()->menuAction()->isEnabled());
    File().LoadArray(paths[0]);
    EXPECT_TRUE(File().OpenFileMenu()->menuAction()->isEnabled());
    EXPECT_TRUE(File().RecentItem(1)->isVisible());
    EXPECT_FALSE(File().RecentItem(2)->isVisible());
    for (const QString& p : paths) File().LoadArray(p);
    File().LoadArray(paths[2]);
    // Loading A to G leaves G F E D C B, with A pushed out. Loading C again moves it to the front
    // without a second copy: C G F E D B.
    const FileHistoryList expected = {paths[2], paths[6], paths[5], paths[4], paths[3], paths[1]};
    EXPECT_EQ(ctx.cfg.FileHistory, expected);
    // The caption is the position, two dots and the file name without its folder and ".320".
    EXPECT_EQ(File().RecentItem(1)->text(), "1.. C");
    EXPECT_EQ(File().RecentItem(6)->text(), "6.. B");
    EXPECT_EQ(Panel().FileLabel()->text(), "File=C [1]");

    // Item 2 is G at this point. Choosing it loads the file and moves it to the front of the
    // history.
    File().RecentItem(2)->trigger();
    EXPECT_EQ(ctx.cfg.LastFileName, QFileInfo(paths[6]).absoluteFilePath());
    EXPECT_EQ(ctx.cfg.FileHistory[0], paths[6]);
}

TEST_F(FreqList, ExitAfterNewWithOneEntryAsksAndWaitsForTheAnswer) {
    // A new list has no file behind it, which is why the exit has to ask instead of just saving.
    File().NewFile();
    Panel().AddPressed();
    Editor()->NameBox()->setText("Mine");
    Editor()->OkPressed();
    // Set after the editor has closed, so the exit question is the first dialog to be held back.
    dialogs.deferred = true;
    bool continued = false;
    Window().AskSaveOnExit([&] { continued = true; });
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].text, "Save Frequencies to A File?");
    EXPECT_FALSE(continued);
    // Yes opens the save dialog; the file is written and the end goes on.
    const QString target = QDir(otherDir.path()).filePath("Mine.320");
    dialogs.answers = {OperatorDialogs::Answer::Yes};
    dialogs.paths = {target};
    // The first answer is the Yes to the question and the second the path for the save dialog; the
    // exit may go on only after both.
    ASSERT_TRUE(dialogs.AnswerNext());
    ASSERT_TRUE(dialogs.AnswerNext());
    EXPECT_TRUE(continued);
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), MemFileBytes(List()));
    // The settings are written after this: the next start loads the file just written.
    EXPECT_EQ(ctx.cfg.LastFileName, QFileInfo(target).absoluteFilePath());
}

// After "Save Frequency File" the list is the file's: its label, the exit (no question, the file
// written again) and the next start follow.
TEST_F(FreqList, AListSavedToAFileBelongsToIt) {
    File().NewFile();
    AppendEntries(List(), {Station("Havana", 6.0), Station("Moscow", 7.3)});
    const QString target = QDir(otherDir.path()).filePath("Imported.320");
    dialogs.paths = {target};
    File().SaveFrequencyFile();
    EXPECT_EQ(ctx.cfg.LastFileName, QFileInfo(target).absoluteFilePath());
    EXPECT_EQ(Panel().FileLabel()->text(), "File=Imported [2]");

    AppendEntries(List(), {Station("Added", 9.58)});
    Window().AskSaveOnExit([] {});
    EXPECT_TRUE(dialogs.asked.isEmpty());
    Window().SaveListAtExit([] {});
    List().Clear();
    File().LoadLastFile(false);
    EXPECT_EQ(List().EntryCount(), 3);

    // A cancelled dialog changes nothing.
    const QString kept = ctx.cfg.LastFileName;
    dialogs.paths = {"*.320"};
    File().SaveFrequencyFile();
    EXPECT_EQ(ctx.cfg.LastFileName, kept);
}

// Gives an empty array when the file cannot be opened, so a missing file compares unequal to one
// with content.
QByteArray Contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The exit save writes the file the list came from, the one LastFileName names for the next
// start: never another file of the same name in the data folder.
TEST_F(FreqList, ExitAfterALoadWritesTheFileItCameFrom) {
    // Same file name, other folder: a save that went by the bare name would overwrite this one.
    const QString mine = WriteFile(dataDir.path(), "Evening.320", {Station("Mine", 5.0)});
    const QByteArray untouched = Contents(mine);
    LoadStations({Station("Havana", 6.0), Station("Moscow", 7.3)});
    const QString source = QDir(otherDir.path()).filePath("Evening.320");
    EXPECT_EQ(ctx.cfg.LastFileName, QFileInfo(source).absoluteFilePath());
    // Changes the list after loading, so its bytes differ from the file's and the later checks can
    // tell whether a save took place.
    AppendEntries(List(), {Station("Added", 9.58)});
    bool continued = false;
    Window().AskSaveOnExit([&] { continued = true; });
    // The list has a file of its own, so the exit goes on without a question.
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_TRUE(continued);
    // The end writes it once the receiver's off commands are on their way.
    EXPECT_NE(Contents(source), MemFileBytes(List()));
    continued = false;
    // The exit runs in two steps: AskSaveOnExit settles what to save, and SaveListAtExit does the
    // writing. The comparisons before and after this call hold them to that order.
    Window().SaveListAtExit([&] { continued = true; });
    EXPECT_TRUE(continued);
    EXPECT_EQ(Contents(source), MemFileBytes(List()));
    EXPECT_EQ(Contents(mine), untouched);

    // A file of the data folder keeps its bare name, as the settings have always held it.
    File().LoadArray(mine);
    EXPECT_EQ(ctx.cfg.LastFileName, "Evening.320");

    // A ".320" in a folder's name stays out of the name kept, which names the file itself.
    QDir(otherDir.path()).mkdir("x.320s");
    const QString inFolder = WriteFile(QDir(otherDir.path()).filePath("x.320s"), "list.320", {Station("Havana", 6.0)});
    File().LoadArray(inFolder);
    EXPECT_EQ(Panel().FileLabel()->text(), "File=list [1]");
    AppendEntries(List(), {Station("Added", 9.58)});
    Window().AskSaveOnExit([] {});
    Window().SaveListAtExit([] {});
    // Empties the list and reads it back through the stored name. Two entries can return only if
    // the save and this load used the same file in the odd folder.
    List().Clear();
    File().LoadLastFile(false);
    EXPECT_EQ(List().EntryCount(), 2);
}

// A load that fails leaves the list with the file it came from: its label, LastFileName and
// the exit's save still agree, and no other file's entries (or none at all) are written over it.
TEST_F(FreqList, AFailedLoadKeepsTheListAndTheFileItCameFrom) {
    LoadStations({Station("Havana", 6.0), Station("Moscow", 7.3), Station("Quito", 9.58)});
    const QString evening = QDir(otherDir.path()).filePath("Evening.320");
    const QByteArray eveningBefore = Contents(evening);
    const QString eveningName = ctx.cfg.LastFileName;
    const auto loaded = List().MemArray;

    // A good file with no ".320" in its path, then a ".320" whose second line does not read.
    const QString noName =
        WriteFile(otherDir.path(), "other list.txt", {Station("Other", 5.0), Station("Another", 5.1)});
    const QString bad = QDir(otherDir.path()).filePath("Bad.320");
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        FrequencyList one;
        one.MemArray.push_back(Station("First", 6.1));
        f.write(MemFileBytes(one) + "\"Second\",6.2,AM,6000,2,5000,0,\"\",\"\",\"0000\"\r\n");
    }
    for (const QString& path : {noName, bad}) {
        SCOPED_TRACE(path.toStdString());
        dialogs.asked.clear();
        dialogs.paths = {path};
        File().LoadFrequencyFile();
        ASSERT_EQ(dialogs.asked.size(), 1);
        EXPECT_EQ(dialogs.asked[0].text, kMemReadErrorText);
        EXPECT_EQ(List().MemArray, loaded);
        EXPECT_EQ(ListLines().size(), 3);
        EXPECT_EQ(Panel().FileLabel()->text(), "File=Evening [3]");
        EXPECT_EQ(ctx.cfg.LastFileName, eveningName);
    }

    // On-Air twice, one entry added, then the end: the file the list came from gets it.
    Panel().OnAirPressed();
    Panel().OnAirPressed();
    Panel().AddPressed();
    ASSERT_NE(Editor(), nullptr);
    Editor()->NameBox()->setText("Added");
    Editor()->OkPressed();
    ASSERT_EQ(List().EntryCount(), 4);
    Window().AskSaveOnExit([] {});
    Window().SaveListAtExit([] {});
    EXPECT_NE(Contents(evening), eveningBefore);
    EXPECT_EQ(Contents(evening), MemFileBytes(List()));
    FrequencyList back;
    ASSERT_EQ(LoadArray(back, evening).status, LoadOutcome::Status::Loaded);
    EXPECT_EQ(back.MemArray[3].Name, "Quito");

    // The start-up's load of a file that does not read: the list holds nothing of it, so the
    // exit asks where entries added since should go instead of writing them over that file.
    const QString broken = QDir(dataDir.path()).filePath("Broken.320");
    ASSERT_TRUE(QFile::copy(bad, broken));
    File().NewFile();
    ctx.cfg.LastFileName = "Broken.320";
    dialogs.asked.clear();
    File().LoadLastFile(true);
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(ctx.cfg.LastFileName, "");
    AppendEntries(List(), {Station("Mine", 6.0)});
    dialogs.deferred = true;
    Window().AskSaveOnExit([] {});
    ASSERT_EQ(dialogs.asked.size(), 2);
    EXPECT_EQ(dialogs.asked[1].text, "Save Frequencies to A File?");
    EXPECT_EQ(Contents(broken), Contents(bad));
}

TEST_F(FreqList, AFailedExitSaveIsToldOrOnlyPrintedWhenNobodyIsThere) {
    LoadStations({Station("Havana", 6.0)});
    // The folders in this path do not exist, so opening the file for writing fails.
    ctx.cfg.LastFileName = QDir(otherDir.path()).filePath("missing/deeper/Evening.320");
    bool continued = false;
    Window().AskSaveOnExit([] {});
    Window().SaveListAtExit([&] { continued = true; });
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].title, kMemWriteErrorTitle);
    // The continuation runs in spite of the failed write; otherwise the program could not be
    // ended.
    EXPECT_TRUE(continued);

    // Ending on a signal: no box that would hold the end until someone pressed OK.
    dialogs.deferred = true;
    continued = false;
    // The second argument marks an end without an operator. The number of dialogs stays at one
    // although the write fails again.
    Window().AskSaveOnExit([] {}, true);
    Window().SaveListAtExit([&] { continued = true; });
    EXPECT_EQ(dialogs.asked.size(), 1);
    EXPECT_TRUE(continued);
    // An unsaved new list would normally bring up the save question. In an end on a signal it is
    // passed over and the end goes on.
    File().NewFile();
    AppendEntries(List(), {Station("Mine", 6.0)});
    continued = false;
    Window().AskSaveOnExit([&] { continued = true; }, true);
    EXPECT_EQ(dialogs.asked.size(), 1);
    EXPECT_TRUE(continued);
}

TEST_F(FreqList, AClickOnALineTunesTheReceiverToThatEntry) {
    MemEntry voice = Station("Voice", 9.58, "USB", 2100);
    voice.Offset = 2125;
    LoadStations({Station("Havana", 6.0), voice});
    Window().show();
    Panel().FileButton()->click();
    MemTable* list = Panel().MemList();
    ASSERT_EQ(Panel().ShownCount(), 2);
    // Clicked while muted: the click unmutes, and the receiver hears it. Each command once,
    // the retune inside the mute.
    radio.Audio().SetMuted(true);
    port.TakeWritten();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->RowRect(1).center());
    EXPECT_EQ(radio.State().CurFreqMHz, 9.58);
    EXPECT_EQ(radio.State().CurModeName, "USB");
    EXPECT_FALSE(radio.Audio().State().Muted);
    const QStringList sent = Sent();
    QStringList kinds;
    for (const QString& c : sent) kinds << c.left(1);
    EXPECT_EQ(kinds, QStringList({"V", "A", "M", "W", "G", "N", "V", "A"})) << sent.join(" | ").toStdString();
    EXPECT_EQ(sent.mid(2, 3), QStringList({QString::fromLatin1(Commands::Mode("USB")), "W 10", "G2"}));
    EXPECT_NE(sent[6], sent[0]) << "the levels come back, not the silence again";
    EXPECT_EQ(Panel().Detail(0)->text(), "USB");
    EXPECT_EQ(Panel().Detail(1)->text(), "2100");
    EXPECT_EQ(Window().Display().OffsetLabel()->text(), "+Off 2125");

    // A right click stores the receiver into the entry under the pointer, keeping its name.
    radio.StringToVFO("7.2,CW,600,3,10,0,0,0");
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->RowRect(1).center());
    EXPECT_EQ(List().MemArray[2].Name, "Voice");
    EXPECT_EQ(List().MemArray[2].Frequency, 7.2);
    EXPECT_EQ(List().MemArray[2].Mode, "CW");
    EXPECT_EQ(List().MemArray[1].Frequency, 6.0);
    // A frequency the file could not read back (the limits may have been set wider once) is
    // refused, and the entry keeps what it had.
    radio.TuneTo(31.5, {.store = false});
    ctx.cfg.MaxFreq = 30;
    const int beeps = dialogs.beeps;
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->RowRect(1).center());
    EXPECT_EQ(List().MemArray[2].Frequency, 7.2);
    EXPECT_EQ(dialogs.beeps, beeps + 1);
    radio.TuneTo(7.2, {.store = false});

    // Down on the last entry tunes the last entry again.
    radio.TuneTo(5, {.store = false});
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(radio.State().CurFreqMHz, 7.2);
}

// The highlight stays on the station tuned last; the right click points at another one, and
// that one takes the receiver's setting. Below the last line a right click stores nothing.
TEST_F(FreqList, ARightClickStoresIntoTheLineUnderThePointerNotTheHighlightedOne) {
    LoadStations({Station("Havana", 6.0), Station("Voice", 9.58), Station("Moscow", 7.3)});
    Window().show();
    Panel().FileButton()->click();
    MemTable* list = Panel().MemList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->RowRect(0).center());
    ASSERT_EQ(list->currentRow(), 0);
    const int entry = Panel().EntryAtRow(2);
    ASSERT_EQ(List().MemArray[entry].Name, "Moscow");

    radio.StringToVFO("7.2,CW,600,3,10,0,0,0");
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->RowRect(2).center());
    EXPECT_EQ(List().MemArray[entry].Frequency, 7.2);
    EXPECT_EQ(List().MemArray[entry].Mode, "CW");
    EXPECT_EQ(List().MemArray[entry].Name, "Moscow");
    EXPECT_EQ(List().MemArray[Panel().EntryAtRow(0)].Frequency, 6.0) << "the highlighted line is untouched";
    EXPECT_EQ(list->currentRow(), 2) << "the stored entry is highlighted";

    radio.StringToVFO("7.4,AM,6000,2,10,0,0,0");
    const int beeps = dialogs.beeps;
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, QPoint(5, list->viewport()->height() - 2));
    EXPECT_EQ(dialogs.beeps, beeps);
    for (int row = 0; row < 3; ++row) EXPECT_NE(List().MemArray[Panel().EntryAtRow(row)].Frequency, 7.4);
}

TEST_F(FreqList, SearchNarrowsTheLinesAndTypingThereTunesNothing) {
    MemEntry notes = Station("Moscow", 7.3);
    notes.Notes = "relay via Havana";
    LoadStations({Station("Havana", 6.0), Station("Voice", 9.58), notes});
    Window().show();
    Panel().FileButton()->click();
    QLineEdit* search = Panel().SearchBox();
    search->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return search->hasFocus(); }, 1000));
    port.TakeWritten();
    const double before = radio.State().CurFreqMHz;
    QTest::keyClicks(search, "hav");
    EXPECT_EQ(radio.State().CurFreqMHz, before);
    EXPECT_TRUE(Sent().isEmpty());
    const QStringList lines = ListLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("Havana"));
    EXPECT_TRUE(lines[1].startsWith("Moscow"));
    EXPECT_EQ(Panel().EntryAtRow(1), 3);
    search->clear();
    EXPECT_EQ(ListLines().size(), 3);
}

TEST_F(FreqList, OnAirNarrowsTheListAndTheExchangeSortOrders) {
    LoadStations({Station("Zulu", 9.0, "AM", 6000, "2200", "0200"), Station("alpha", 6.0, "AM", 6000, "1200", "1300"),
                  Station("Bravo", 7.0)});
    Panel().OnAirPressed();
    EXPECT_EQ(ListLines().size(), 2);  // at 23:30
    EXPECT_FALSE(Panel().ListButton(0)->isEnabled());
    EXPECT_FALSE(Panel().ListButton(2)->isEnabled());
    Panel().OnAirPressed();
    EXPECT_EQ(ListLines().size(), 3);

    ctx.cfg.SortOption = false;
    Panel().SortPressed();
    EXPECT_TRUE(Panel().SortFrame()->isVisibleTo(&Panel()));
    Panel().SortChosen(SortKey::Name);
    EXPECT_EQ(List().MemArray[1].Name, "alpha");
    EXPECT_EQ(List().MemArray[3].Name, "Zulu");
    EXPECT_FALSE(Panel().SortFrame()->isVisibleTo(&Panel()));
    EXPECT_TRUE(ListLines()[0].startsWith("alpha"));
}

// The list before the heartbeat has ever taken the time.
struct FreqListBeforeTheFirstTick : FreqList {
    void SetUp() override { Open(std::nullopt); }
};

// Before the heartbeat's first tick the on-air fill reads the same clock the heartbeat keeps:
// local time less "TimeZone", never the system's own UTC.
TEST_F(FreqListBeforeTheFirstTick, TheFirstOnAirFillKeepsTheProgramsClock) {
    LoadStations(
        {Station("Afternoon", 9.0, "AM", 6000, "1400", "1500"), Station("Night", 6.0, "AM", 6000, "0200", "0300")});
    ctx.cfg.TimeZone = -6;
    const struct {
        QTime local;
        const char* onAir;
        const char* utc;
    } cases[] = {{QTime(8, 30), "Afternoon", "1430"}, {QTime(20, 30), "Night", "0230"}};
    for (const auto& c : cases) {
        clock.now = QDateTime(QDate(2026, 6, 1), c.local);
        Panel().ClearOnAir();
        Panel().OnAirPressed();
        ASSERT_EQ(ListLines().size(), 1) << c.onAir;
        EXPECT_TRUE(ListLines()[0].startsWith(c.onAir)) << ListLines()[0].toStdString();
    }
    // The heartbeat's clock step takes the same time.
    for (const auto& c : cases) {
        clock.now = QDateTime(QDate(2026, 6, 1), c.local);
        mainTimer.Tick();
        mainTimer.Tick();
        EXPECT_EQ(mainTimer.Utc().UtcHHMM, c.utc);
    }
}

TEST_F(FreqList, TheTableAlignsTheFieldsAndAHeadingClickSortsByItsColumn) {
    MemEntry havana = Station("Radio Havana Cuba Internacional", 9.58, "AM", 6000, "2200", "0200");
    havana.Location = "CAm (CUB)";
    havana.Notes = "Days Mo-Fr; Bauta";
    MemEntry moscow = Station("Moscow", 0.153, "LSB", 2100);
    moscow.Location = "Eu";
    moscow.Language = "Russian";
    LoadStations({havana, moscow, Station("alpha", 7.3)});
    Window().show();
    Panel().FileButton()->click();
    const MemTableModel* rows = Panel().Rows();
    ASSERT_EQ(rows->columnCount(), 8);
    QStringList headings;
    for (int c = 0; c < rows->columnCount(); ++c) headings << rows->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headings, (QStringList{"Name", "Frequency", "Mode", "Location", "Language", "Start", "End", "Notes"}));
    ctx.cfg.KHZ = false;
    Panel().ShowFrequencyUnit();
    EXPECT_EQ(ListLines()[0],
              "Radio Havana Cuba Internacional 9.580000 AM CAm (CUB) Spanish 2200 0200 Days Mo-Fr; Bauta");
    EXPECT_EQ(ListLines()[1], "Moscow 0.153000 LSB Eu Russian 0000 2400 ");
    ctx.cfg.KHZ = true;
    Panel().ShowFrequencyUnit();
    EXPECT_EQ(rows->index(1, 1).data().toString(), "153.000");

    // A click on "Name" runs the quick sort by name: capitals first, the array reordered.
    ctx.cfg.SortOption = true;
    QHeaderView* header = Panel().MemList()->horizontalHeader();
    const auto clickHeading = [&](int column) {
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            {header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2});
    };
    clickHeading(0);
    EXPECT_EQ(List().MemArray[1].Name, "Moscow");
    EXPECT_EQ(List().MemArray[3].Name, "alpha");
    EXPECT_TRUE(ListLines()[0].startsWith("Moscow"));
    clickHeading(1);
    EXPECT_EQ(List().MemArray[1].Frequency, 0.153);
    EXPECT_EQ(List().MemArray[3].Frequency, 9.58);
    // Rows still stand for their entries: a click on the first row tunes the lowest frequency.
    port.TakeWritten();
    QTest::mouseClick(Panel().MemList()->viewport(), Qt::LeftButton, {}, Panel().MemList()->RowRect(0).center());
    EXPECT_EQ(radio.State().CurFreqMHz, 0.153);
    EXPECT_EQ(radio.State().CurModeName, "LSB");

    // A column's new width is kept for the settings, and comes back.
    const int frequencyWidth = header->sectionSize(1);
    const QString firstThree =
        QStringLiteral("%1,%2,%3,").arg(header->sectionSize(0)).arg(header->sectionSize(1)).arg(header->sectionSize(2));
    header->resizeSection(3, 150);
    EXPECT_TRUE(ctx.cfg.ListColumnWidths.startsWith(firstThree + "150,")) << ctx.cfg.ListColumnWidths.toStdString();
    header->resizeSection(3, 60);
    ctx.cfg.ListColumnWidths = "200,x,44,150";
    Panel().ApplyColumnWidths();
    EXPECT_EQ(header->sectionSize(0), 200);
    EXPECT_EQ(header->sectionSize(1), frequencyWidth);  // not a number: the default
    EXPECT_EQ(header->sectionSize(3), 150);
}

TEST_F(FreqList, TheLineUnderTheDigitsNamesTheStationOnTheAirThere) {
    MemEntry havana = Station("Radio Havana", 9.58, "AM", 6000, "2200", "0200");
    havana.Location = "CAm (CUB)";
    LoadStations({havana, Station("Day Only", 7.3, "AM", 6000, "0600", "1200")});
    QLabel* here = Window().Display().StationLabel();
    // The clock is set before the tuning, since the label is checked after a retune. 23:30 lies
    // within Radio Havana's 2200 to 0200.
    clock.now = QDateTime(QDate(2026, 12, 23), QTime(23, 30));  // the settings' time zone is UTC
    // 1 kHz beside the station is still within the 6000 Hz filter, 3000 Hz to either side; 9.59
    // MHz, 10 kHz away, is not.
    radio.StringToVFO("9.581,AM,6000,2,1000,0,0,0");
    EXPECT_EQ(here->text(), QString::fromUtf8("Radio Havana \u00B7 Spanish \u00B7 CAm (CUB)"));
    radio.StringToVFO("9.59,AM,6000,2,1000,0,0,0");
    EXPECT_EQ(here->text(), "");
    // A narrow filter at the station's frequency hears only that station, in its hours.
    radio.StringToVFO("7.3002,AM,600,2,1000,0,0,0");
    // 200 Hz off would be near enough for the 600 Hz filter, but 23:30 is outside the hours 0600
    // to 1200.
    EXPECT_EQ(here->text(), "");
    clock.now = QDateTime(QDate(2026, 12, 24), QTime(7, 0));
    radio.StringToVFO("7.3001,AM,600,2,1000,0,0,0");
    EXPECT_EQ(here->text(), QString::fromUtf8("Day Only \u00B7 Spanish \u00B7 Cuba"));
    // 400 Hz off lies beyond the 300 Hz that a 600 Hz filter reaches to one side, while the 100 Hz
    // before it was within.
    radio.StringToVFO("7.3004,AM,600,2,1000,0,0,0");
    EXPECT_EQ(here->text(), "");
    // Tunes to no other place: emptying the list must clear the line by itself.
    File().NewFile();
    EXPECT_EQ(here->text(), "");
}

// A tune from an entry names that entry under the digits and in the history, with who else is
// on the air there; a tune elsewhere goes back to the station on the air.
TEST_F(FreqList, ATuneFromAnEntryNamesThatEntry) {
    MemEntry cri = Station("China Radio Int.", 13.69, "AM", 6000, "2200", "0200");
    MemEntry romania = Station("Radio Romania DIGITAL", 13.69, "AM", 6000, "0600", "0700");
    MemEntry rnz = Station("RNZ Pacific", 13.69, "AM", 6000, "0800", "0900");
    MemEntry alone = Station("Alone", 9.58);
    LoadStations({cri, romania, rnz, alone});
    clock.now = QDateTime(QDate(2026, 12, 23), QTime(23, 30));
    QLabel* here = Window().Display().StationLabel();
    ctx.history = History{};
    Panel().TuneToMemory(2);
    EXPECT_EQ(here->text(), QString::fromUtf8("Radio Romania DIGITAL \u00B7 on the air: China Radio Int."));
    EXPECT_TRUE(ctx.history.Captions[0].endsWith("Radio Romania DIGITAL")) << ctx.history.Captions[0].toStdString();
    // The entry on the air itself: nobody else.
    Panel().TuneToMemory(4);
    EXPECT_EQ(here->text(), QString::fromUtf8("Alone \u00B7 Spanish \u00B7 Cuba"));
    Panel().TuneToMemory(1);
    EXPECT_EQ(here->text(), QString::fromUtf8("China Radio Int. \u00B7 Spanish \u00B7 Cuba"));
    // Tuned elsewhere and back by hand: the station on the air, in the line and the history.
    Panel().TuneToMemory(3);
    radio.StringToVFO("13.691,AM,6000,2,1000,0,0,0");
    radio.StringToVFO("13.69,AM,6000,2,1000,0,0,0");
    EXPECT_EQ(here->text(), QString::fromUtf8("China Radio Int. \u00B7 Spanish \u00B7 Cuba"));
    ctx.history = History{};  // the frequency is there already: a repeat would not enter
    radio.StorToFifo(radio.BuildVfoString());
    EXPECT_TRUE(ctx.history.Captions[0].endsWith("China Radio Int.")) << ctx.history.Captions[0].toStdString();
}

// The list as a browser: the count follows the search and On-Air, the sorted column carries an
// arrow and a second click sorts the other way, the headings and usual names are readable at
// the first widths, and the area grows with a drag of its corner and keeps its size.
TEST_F(FreqList, TheListCountsSortsBothWaysAndGrows) {
    LoadStations({Station("Radio Nacional Amazonia", 11.78, "AM", 6000, "2200", "0200"), Station("Bravo", 6.0),
                  Station("alpha", 9.58, "AM", 6000, "1200", "1300")});
    QLabel* count = Panel().CountLabel();
    EXPECT_EQ(count->text(), "3 of 3 stations");
    Panel().SearchBox()->setText("a");
    EXPECT_EQ(count->text(), "3 of 3 stations");
    Panel().SearchBox()->setText("bra");
    EXPECT_EQ(count->text(), "1 of 3 stations");
    Panel().SearchBox()->clear();
    Panel().OnAirPressed();  // 23:30
    EXPECT_EQ(count->text(), "2 of 3 stations");
    Panel().OnAirPressed();

    QHeaderView* header = Panel().MemList()->horizontalHeader();
    EXPECT_EQ(header->sortIndicatorSection(), -1);
    const int name = static_cast<int>(MemColumn::Name);
    struct Click {
        int column;
        bool descending;
        const char* first;
    };
    ctx.cfg.SortOption = false;
    for (const Click& c :
         {Click{name, false, "alpha"}, Click{name, true, "Radio Nacional Amazonia"}, Click{name, false, "alpha"},
          Click{static_cast<int>(MemColumn::Frequency), false, "Bravo"}}) {
        Panel().HeadingClicked(c.column);
        EXPECT_EQ(List().MemArray[1].Name, c.first) << c.column << c.descending;
        EXPECT_EQ(header->sortIndicatorSection(), c.column);
        EXPECT_EQ(header->sortIndicatorOrder(), c.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
    // "Sort By" keeps its one order, with the arrow on its column; a change to the list takes it.
    Panel().SortChosen(SortKey::Time);
    EXPECT_EQ(header->sortIndicatorSection(), static_cast<int>(MemColumn::Start));
    EXPECT_EQ(List().MemArray[1].Start, "0000");
    Panel().FillMemList();
    EXPECT_EQ(header->sortIndicatorSection(), -1);

    // Readable at the first widths: every heading with room for its arrow, a 23-letter name whole.
    ctx.cfg.ListColumnWidths.clear();
    Panel().ApplyColumnWidths();
    const QFontMetrics headingFont(header->font());
    for (int c = 0; c < kMemColumnCount - 1; ++c)
        EXPECT_GE(header->sectionSize(c),
                  headingFont.horizontalAdvance(MemColumnHeading(static_cast<MemColumn>(c))) + 20)
            << c;
    EXPECT_GE(header->sectionSize(name),
              QFontMetrics(Panel().MemList()->font()).horizontalAdvance("Radio Nacional Amazonia") + 8);

    // The corner's drag sizes the area, the list and the window's panel with it; the size is kept.
    Panel().ToggleListArea();
    QWidget* grip = Panel().SizeGrip();
    Panel().SetAreaSize(FrequencyListPanel::MinimumAreaSize());  // room below it on the test's screen
    const QSize before = Panel().size();
    const int rowsBefore = Panel().MemList()->height();
    QTest::mousePress(grip, Qt::LeftButton, {}, {4, 4});
    QMouseEvent move(QEvent::MouseMove, QPointF(4 + 100, 4 + 60), grip->mapToGlobal(QPointF(4 + 100, 4 + 60)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grip, &move);
    QTest::mouseRelease(grip, Qt::LeftButton, {}, {104, 64});
    // The test's screen is narrower than the panel: the width stays within it.
    EXPECT_EQ(Panel().height(), before.height() + 60);
    EXPECT_GE(Panel().width(), before.width());
    EXPECT_LE(Panel().width(), std::max(before.width() + 100, Panel().screen()->availableGeometry().width()));
    EXPECT_EQ(Panel().MemList()->height(), rowsBefore + 60);
    EXPECT_EQ(Panel().parentWidget()->height(), Panel().geometry().bottom() + 1);
    EXPECT_EQ(Panel().parentWidget()->width(), Panel().width());
    EXPECT_EQ(ctx.cfg.ListWidth, Panel().width());
    EXPECT_EQ(ctx.cfg.ListHeight, before.height() + 60);
    // Never smaller than the panel is wide and the area's first height.
    Panel().SetAreaSize({100, 50});
    EXPECT_EQ(Panel().size(), FrequencyListPanel::MinimumAreaSize());
    Panel().ToggleListArea();
    EXPECT_EQ(Panel().parentWidget()->height(), Panel().y());
}

// The start-up list is read on a thread of its own and swapped in whole, unless the listener
// has given the list something else by then.
TEST_F(FreqList, TheStartUpListComesWholeFromItsOwnThread) {
    const QString evening = WriteFile(dataDir.path(), "Evening.320", {Station("Havana", 6.0), Station("Moscow", 7.3)});
    const QString other = WriteFile(otherDir.path(), "Other.320", {Station("Other", 9.0)});
    enum class Meanwhile { Nothing, LoadsAnother, AddsAnEntry, NewList };
    struct Case {
        Meanwhile meanwhile;
        int entries;
        const char* lastFileName;
    };
    for (const Case& c : {Case{Meanwhile::Nothing, 2, "Evening.320"}, Case{Meanwhile::LoadsAnother, 1, nullptr},
                          Case{Meanwhile::AddsAnEntry, 1, ""}, Case{Meanwhile::NewList, 0, ""}}) {
        File().NewFile();
        ctx.cfg.LastFileName = "Evening.320";
        File().LoadLastFileInBackground();
        EXPECT_TRUE(File().StartUpReadPending());
        switch (c.meanwhile) {
        case Meanwhile::Nothing: break;
        case Meanwhile::LoadsAnother: File().LoadArray(other); break;
        case Meanwhile::AddsAnEntry: AppendEntries(List(), {Station("Added", 9.58)}); break;
        case Meanwhile::NewList: File().NewFile(); break;
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !File().StartUpReadPending(); }, 5000));
        EXPECT_EQ(List().EntryCount(), c.entries) << static_cast<int>(c.meanwhile);
        const QString expectedName = c.lastFileName ? QString(c.lastFileName) : QFileInfo(other).absoluteFilePath();
        EXPECT_EQ(ctx.cfg.LastFileName, expectedName) << static_cast<int>(c.meanwhile);
    }
    // The whole list arrived with its label and rows.
    File().NewFile();
    ctx.cfg.LastFileName = "Evening.320";
    File().LoadLastFileInBackground();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !File().StartUpReadPending(); }, 5000));
    EXPECT_EQ(Panel().FileLabel()->text(), "File=Evening [2]");
    EXPECT_EQ(Panel().ShownCount(), 2);
    EXPECT_EQ(QFileInfo(evening).fileName(), ctx.cfg.LastFileName);

    // The exit waits for a read still running and takes it, so that the file gets its list
    // back; the thread's own end, still on its way, then does nothing.
    File().NewFile();
    ctx.cfg.LastFileName = "Evening.320";
    File().LoadLastFileInBackground();
    Window().AskSaveOnExit([] {});
    EXPECT_FALSE(File().StartUpReadPending());
    EXPECT_EQ(List().EntryCount(), 2);
    QCoreApplication::processEvents();  // the thread has ended: its signal is posted already
    EXPECT_EQ(List().EntryCount(), 2);
}

}  // namespace
