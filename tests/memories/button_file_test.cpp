/*
 * Exercises saving and loading of the 64 button memories as lines of quoted text in Buttons.Dat. A
 * test either fills a ButtonMemories, saves it and looks at the bytes or at what loads back, or
 * plants bytes of its own and checks which slots LoadButtons fills. Slots count from 1, and line n
 * of a whole file belongs to slot n. The later tests also follow the notice LoadButtons returns
 * and the ".damaged" file it leaves beside the original.
 */
#include "memories/button_memories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/file_size_limit.h"
#include "support/qt_print.h"

namespace {
class ButtonFileTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each starts with an empty folder; its
    // removal also takes away any ".damaged" file.
    QTemporaryDir dir;
    QString path() const { return QDir(dir.path()).filePath("Buttons.Dat"); }
    // The QFile closes, and so flushes, on leaving this function, so the bytes are on disk before
    // a test calls LoadButtons. The ASSERT ends only this helper, not the calling test.
    void WriteFile(const QByteArray& bytes) {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that can't be opened reads as empty, the same as one of no bytes.
    QByteArray ReadFile() {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QByteArray EmptyLines(int n) { return QByteArray("\"\",\"\"\r\n").repeated(n); }
};

TEST_F(ButtonFileTest, WritesSixtyFourQuotedLinesByteForByte) {
    ButtonMemories buttons;
    buttons[1] = {"9.58,AM,6000,2,5000,0,0,0", ""};
    buttons[19] = {"7.1,LSB,2100,2,100,0,0,0", QString::fromUtf8("Net d\u00e9j\u00e0 vu")};
    ASSERT_TRUE(SaveButtons(dir.path(), buttons));

    const QByteArray expected = "\"9.58,AM,6000,2,5000,0,0,0\",\"\"\r\n" + EmptyLines(17) +
                                "\"7.1,LSB,2100,2,100,0,0,0\",\"Net d\xe9j\xe0 vu\"\r\n" + EmptyLines(45);
    EXPECT_EQ(ReadFile(), expected);

    ButtonMemories back;
    LoadButtons(dir.path(), back);
    for (int s = 1; s <= 64; ++s) {
        EXPECT_EQ(back[s].VfoString, buttons[s].VfoString) << s;
        EXPECT_EQ(back[s].Label, buttons[s].Label) << s;
    }
}

// A bare double quote inside the tag would end the quoted field early, so the change is one way:
// the tag loads back with apostrophes. Slot 3 is checked to show that nothing spills into the next
// line.
TEST_F(ButtonFileTest, DoubleQuoteInATagIsWrittenAsAnApostrophe) {
    ButtonMemories buttons;
    buttons[2] = {"5,AM,4800,2,100,0,0,0", "the \"Voice\""};
    ASSERT_TRUE(SaveButtons(dir.path(), buttons));
    ButtonMemories back;
    LoadButtons(dir.path(), back);
    EXPECT_EQ(back[2].Label, "the 'Voice'");
    EXPECT_EQ(back[3].VfoString, "");
}

struct DamagedCase {
    const char* name;
    QByteArray bytes;
    int slotsRead;  // slots 1..n hold "<n>,AM,..." with tag "T<n>"
};

// Both ends are included, and the number appears in both fields, so a line that lands in the wrong
// slot shows up: Lines(3, 4) gives tags T3 and T4.
QByteArray Lines(int from, int to, const char* eol = "\r\n") {
    QByteArray out;
    for (int i = from; i <= to; ++i)
        out += "\"" + QByteArray::number(i) + ",AM,4800,2,100,0,0,0\",\"T" + QByteArray::number(i) + "\"" + eol;
    return out;
}

class DamagedButtonFile : public ButtonFileTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedButtonFile, ReadsWhatIsReadableAndLeavesTheRestEmpty) {
    WriteFile(GetParam().bytes);
    ButtonMemories buttons;
    // Old contents in every slot prove that loading empties the slots it can't fill instead of
    // leaving them as they were.
    for (int s = 1; s <= 64; ++s) buttons[s] = {"old", "old"};
    LoadButtons(dir.path(), buttons);
    for (int s = 1; s <= 64; ++s) {
        const bool read = s <= GetParam().slotsRead;
        EXPECT_EQ(buttons[s].VfoString, read ? QString("%1,AM,4800,2,100,0,0,0").arg(s) : QString()) << s;
        EXPECT_EQ(buttons[s].Label, read ? QString("T%1").arg(s) : QString()) << s;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, DamagedButtonFile,
    ::testing::Values(DamagedCase{"Empty", QByteArray(), 0}, DamagedCase{"Short", Lines(1, 3), 3},
                      DamagedCase{"LineFeedsNoFinalEnd", Lines(1, 5, "\n").chopped(1), 5},
                      DamagedCase{"OverLong", Lines(1, 70), 64},
                      DamagedCase{"CutInsideAQuote", Lines(1, 2) + "\"3,AM,4800,2,100,0,0,0\",\"T3", 2},
                      DamagedCase{"BlankLinesBetween", Lines(1, 2) + "\r\n\r\n" + Lines(3, 4), 4},
                      DamagedCase{"MissingTagAtEnd", Lines(1, 6) + "\"7,AM,4800,2,100,0,0,0\"", 6},
                      DamagedCase{"BinaryInAnOpenQuote", QByteArray("\"\0\xff\x01,,\r\r\n", 9), 0}),
    [](const auto& info) { return std::string(info.param.name); });

// One bad line costs its own slot only; the file as it was is kept for the operator.
TEST_F(ButtonFileTest, DamagedLinesLeaveOnlyTheirSlotsEmptyAndTheFileIsKept) {
    QByteArray bytes = Lines(1, 64);
    // The opening quote in each pattern ties it to the start of a line; without it "5,AM" would
    // also match 15, 25 and so on.
    bytes.replace("\"5,AM,4800,2,100,0,0,0\"", "\"5,AM,4800,2,100,0,0,0");       // a quote missing
    bytes.replace("\"9,AM,4800,2,100,0,0,0\"", "\"1e16,AM,4800,2,100,0,0,0\"");  // no receiver tunes there
    bytes.replace("\"12,AM,4800,2,100,0,0,0\"", "\"12,FM,4800,2,100,0,0,0\"");
    bytes.replace("\"20,AM,4800,2,100,0,0,0\"", "\"20,AM,4800,2,1000000000,0,0,0\"");
    WriteFile(bytes);
    ButtonMemories buttons;
    const QString notice = LoadButtons(dir.path(), buttons);
    for (int s = 1; s <= 64; ++s) {
        const bool damaged = s == 5 || s == 9 || s == 12 || s == 20;
        EXPECT_EQ(buttons[s].VfoString, damaged ? QString() : QString("%1,AM,4800,2,100,0,0,0").arg(s)) << s;
        EXPECT_EQ(buttons[s].Label, damaged ? QString() : QString("T%1").arg(s)) << s;
    }
    EXPECT_TRUE(notice.contains("4 line(s)")) << notice.toStdString();
    EXPECT_TRUE(notice.contains("Buttons.Dat.damaged")) << notice.toStdString();
    QFile copy(path() + ".damaged");
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), bytes);

    // A whole file says nothing and keeps no copy.
    ASSERT_TRUE(SaveButtons(dir.path(), buttons));
    // Removed first, so that a copy found below could only come from the second load. The four
    // slots emptied above were saved as empty lines, which don't count as damaged.
    ASSERT_TRUE(QFile::remove(path() + ".damaged"));
    EXPECT_EQ(LoadButtons(dir.path(), buttons), QString());
    EXPECT_FALSE(QFile::exists(path() + ".damaged"));
}

// Lines past the 64 slots have no button: the next save would drop them, so they are told and
// kept in the copy as a damaged line is.
TEST_F(ButtonFileTest, LinesPastTheSlotsAreToldAndKeptInTheCopy) {
    const QByteArray bytes = Lines(1, 66);
    WriteFile(bytes);
    ButtonMemories buttons;
    const QString notice = LoadButtons(dir.path(), buttons);
    EXPECT_EQ(buttons[64].Label, "T64");
    EXPECT_TRUE(notice.contains("2 line(s)")) << notice.toStdString();
    EXPECT_TRUE(notice.contains("past its 64 slots")) << notice.toStdString();
    QFile copy(path() + ".damaged");
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), bytes);
}

TEST_F(ButtonFileTest, FullDiskKeepsTheOldFileAndNamesIt) {
    ButtonMemories buttons;
    // Each line is 39 or 40 bytes, about 2,550 in all, so a save can't fit within the limit of 512
    // set below.
    for (int s = 1; s <= 64; ++s) buttons[s] = {"7.1,LSB,2100,2,100,0,0,0", QString("memory %1").arg(s)};
    ASSERT_TRUE(SaveButtons(dir.path(), buttons));
    const QByteArray old = ReadFile();
    buttons[1].Label = "changed";
    QString error;
    {
        // The limit lasts only for this block; active() is asserted because without it the save
        // would succeed and the test would prove nothing.
        FileSizeLimit full(512);
        ASSERT_TRUE(full.active());
        EXPECT_FALSE(SaveButtons(dir.path(), buttons, &error));
    }
    EXPECT_EQ(ReadFile(), old);
    EXPECT_TRUE(error.contains("Buttons.Dat")) << error.toStdString();
}

// Sixty-four lines are all the file can hold: a file of gigabytes (here mostly a hole, so the
// disk is not filled) is read that far and no further, at once and without the memory for it.
TEST_F(ButtonFileTest, AHugeFileIsReadNoFurtherThanItsSixtyFourLines) {
    // Two empty lines, the Havana line and 61 more empty ones make exactly 64, so everything after
    // them is the hole.
    WriteFile(EmptyLines(2) + "\"9.58,AM,6000,2,5000,0,0,0\",\"Havana\"\r\n" + EmptyLines(61));
    {
        QFile f(path());
        // The cast comes before the shift because 3 << 30 (3,221,225,472) doesn't fit in a 32-bit
        // int.
        ASSERT_TRUE(f.resize(qint64(3) << 30));
    }
    ButtonMemories buttons;
    const QString notice = LoadButtons(dir.path(), buttons);
    EXPECT_EQ(buttons[3].Label, "Havana");
    // What follows the slots is told; too large to copy, the file itself is kept aside, and
    // the next save writes the 64 lines anew.
    EXPECT_TRUE(notice.contains("goes on past its 64 slots")) << notice.toStdString();
    // The full size under the new name, with the old name gone, shows the file was moved and not
    // copied in part.
    EXPECT_EQ(QFileInfo(path() + ".damaged").size(), qint64(3) << 30);
    EXPECT_FALSE(QFile::exists(path()));
    ASSERT_TRUE(SaveButtons(dir.path(), buttons));
    EXPECT_EQ(LoadButtons(dir.path(), buttons), QString());
    EXPECT_EQ(buttons[3].Label, "Havana");
}

TEST_F(ButtonFileTest, MissingFileGivesEmptySlots) {
    ButtonMemories buttons;
    // Filled beforehand to show that a missing file clears the slots too.
    buttons[5] = {"5,AM", "x"};
    LoadButtons(dir.path(), buttons);
    EXPECT_EQ(buttons[5].VfoString, "");
    EXPECT_FALSE(SaveButtons(QDir(dir.path()).filePath("no/such/folder"), buttons));
}
}  // namespace
