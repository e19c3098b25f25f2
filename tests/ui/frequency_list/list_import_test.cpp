#include "ui/corlan_fixture.h"

#include "core/text_format.h"
#include "database/mem_csv.h"
#include "database/db_fixture.h"
#include "database/mem_file.h"
#include "ui/frequency_list/frequency_file_menu.h"
#include "ui/frequency_list/frequency_list_panel.h"
#include "ui/frequency_list/list_import.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

void Fire(QTimer& timer) { QMetaObject::invokeMethod(&timer, "timeout", Qt::DirectConnection); }

struct ListImportTest : CorlanFixture {
    void SetUp() override {
        ctx.programFolder = dir.path();
        Load();
    }
    FrequencyFileMenu& File() { return Window().FileMenu(); }
    ListImport& Import() { return File().Import(); }
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(WriteBytes(path, bytes));
        return path;
    }
    void LoadStations(const std::vector<MemEntry>& entries) {
        FrequencyList l;
        for (const auto& e : entries) l.MemArray.push_back(e);
        File().LoadArray(Write("Evening.320", MemFileBytes(l)));
    }
    // The menu's "Import CSV File" with the file chosen in its dialog.
    void ImportCsvFile(const QString& path) {
        dialogs.paths << path;
        for (QAction* a : File().Menu()->actions())
            if (a->text() == "Import CSV File") a->trigger();
    }
    QString LastMessage() const { return dialogs.asked.isEmpty() ? QString() : dialogs.asked.last().text; }

    QTemporaryDir dir;
};

// Importing the export of the open list asks first; adding then brings in only what is new,
// and replacing leaves a list of no file, which the exit asks about rather than writing it
// over the file it replaced.
TEST_F(ListImportTest, IntoAListWithEntriesItAsksReplaceOrAddAndAddingLeavesOutWhatIsThere) {
    LoadStations({Station("Havana", 6.0), Station("Moscow", 7.3)});
    FrequencyList exported = ctx.freqList;
    exported.MemArray.push_back(Station("Tokyo", 9.56));
    const QString csv = Write("stations.csv", ExportCsv(exported));

    dialogs.answers = {OperatorDialogs::Answer::Add};
    ImportCsvFile(csv);
    ASSERT_GE(dialogs.asked.size(), 2);
    const auto& question = dialogs.asked[dialogs.asked.size() - 2];
    EXPECT_EQ(question.buttons, OperatorDialogs::Buttons::ReplaceOrAdd);
    EXPECT_EQ(question.text, "The list holds 2 entries. Replace the list with the file's entries, or add them to it?");
    EXPECT_EQ(ctx.freqList.EntryCount(), 3);
    EXPECT_EQ(ctx.freqList.MemArray[3].Name, "Tokyo");
    EXPECT_EQ(LastMessage(), "1 entries imported, 0 lines skipped.\n2 entries the list already held were left out.");
    EXPECT_EQ(ctx.cfg.LastFileName, "Evening.320");
    EXPECT_FALSE(ctx.freqList.Locked());

    // Cancel: nothing changes.
    const int askedBefore = dialogs.asked.size();
    dialogs.answers = {OperatorDialogs::Answer::Cancel};
    ImportCsvFile(csv);
    EXPECT_EQ(dialogs.asked.size(), askedBefore + 1);
    EXPECT_EQ(ctx.freqList.EntryCount(), 3);

    dialogs.answers = {OperatorDialogs::Answer::Replace};
    exported.MemArray.erase(exported.MemArray.begin() + 1);
    ImportCsvFile(Write("two.csv", ExportCsv(exported)));
    ASSERT_EQ(ctx.freqList.EntryCount(), 2);
    EXPECT_EQ(ctx.freqList.MemArray[1].Name, "Moscow");
    EXPECT_EQ(LastMessage(), "2 entries imported, 0 lines skipped.");
    EXPECT_TRUE(ctx.cfg.LastFileName.isEmpty());
    EXPECT_TRUE(Window().FreqList().FileLabel()->text().isEmpty());
    const QByteArray evening = ReadBytes(dir.filePath("Evening.320"));
    dialogs.answers = {OperatorDialogs::Answer::No};
    Window().AskSaveOnExit([] {});
    Window().SaveListAtExit([] {});
    EXPECT_EQ(dialogs.asked.last().buttons, OperatorDialogs::Buttons::YesNo);
    EXPECT_EQ(ReadBytes(dir.filePath("Evening.320")), evening);
}

// A file larger than the list: read in slices behind a progress bar that leaves the window
// free, no further than the list holds; Cancel leaves the list as it was.
TEST_F(ListImportTest, ALargeFileComesInSlicesBehindAProgressBarWithCancel) {
    QByteArray csv = kCsvHeader.toUtf8() + "\r\n";
    csv += "Broken,9.58,AM\r\n";  // line 2
    for (int k = 0; k < 40000; ++k)
        csv += QStringLiteral("Station %1,%2,AM,6000,2,5000,0,,,0000,2400,,0,0\r\n")
                   .arg(k)
                   .arg(PlainNumber(5 + k / 10000.0))
                   .toUtf8();
    const QString path = Write("big.csv", csv);

    ImportCsvFile(path);
    ASSERT_TRUE(Import().Running());
    QProgressDialog* progress = Import().Progress();
    ASSERT_TRUE(progress);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->windowModality(), Qt::NonModal);
    EXPECT_TRUE(Import().SliceTimer().isActive());
    // The list is held meanwhile: another import, a load, the editor are refused.
    EXPECT_TRUE(ctx.freqList.Locked());
    const int beeps = dialogs.beeps;
    ImportCsvFile(path);
    EXPECT_GT(dialogs.beeps, beeps);
    Fire(Import().SliceTimer());
    EXPECT_GT(progress->value(), 0);
    const int asked = dialogs.asked.size();
    QPushButton* cancel = progress->findChild<QPushButton*>();
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->text(), "Cancel");
    cancel->click();
    EXPECT_FALSE(Import().Running());
    EXPECT_FALSE(ctx.freqList.Locked());
    EXPECT_EQ(ctx.freqList.EntryCount(), 0);
    EXPECT_EQ(dialogs.asked.size(), asked);
    // Esc closes the bar without its cancel signal: that is a cancel too.
    ImportCsvFile(path);
    ASSERT_TRUE(Import().Progress());
    Import().Progress()->reject();
    EXPECT_FALSE(Import().Running());
    EXPECT_FALSE(ctx.freqList.Locked());

    ImportCsvFile(path);
    int slices = 0;
    while (Import().Running() && slices < 1000) {
        Fire(Import().SliceTimer());
        ++slices;
    }
    EXPECT_GT(slices, 2);
    ASSERT_FALSE(Import().Running());
    EXPECT_EQ(ctx.freqList.EntryCount(), kMaxMemCount);
    EXPECT_EQ(LastMessage(),
              "32767 entries imported, 1 lines skipped.\n"
              "1 with a field missing, not a number, or a filter or AGC the receiver does not have "
              "(line 2)\n"
              "The list is full (32767 entries): the file from line 32770 on was not read.");
}

}  // namespace
