/*
 * Runs the whole-file writer, the clean-up of half-finished saves and the slot file reader on real
 * files in a temporary folder, checking the bytes left on disk as well as the returned values.
 * Tests lay down a starting file with WriteFileWhole, then provoke a failure or load it with
 * ReadSlotFile. In the slot tests a callback accepts or refuses a line's fields, and the returned
 * counts, the message and the copy kept beside the file must agree with one another.
 */
#include "core/field_reader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/file_size_limit.h"
#include "support/qt_print.h"

namespace {
// A file that cannot be opened comes back as a marker text, so a comparison shows it as missing
// and not as empty.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class WholeFileTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so the same file names never meet; QTemporaryDir
    // removes the folder when the fixture goes.
    QTemporaryDir dir;
    QString path(const QString& name = "Buttons.Dat") const { return QDir(dir.path()).filePath(name); }
};

// A full disk only shows at the flush: the new text is small enough to sit in the buffer until then.
TEST_F(WholeFileTest, FullDiskKeepsTheOldFileWholeAndNamesTheFile) {
    // 34 bytes times 64 makes 2176. This is written before the limit is set because the old file
    // is itself longer than the 100 allowed below.
    const QByteArray old = QByteArray("\"7.1,LSB,2100,2,100,0,0,0\",\"old\"\r\n").repeated(64);
    ASSERT_TRUE(WriteFileWhole(path(), old));
    QString error;
    {
        // Lives only in this block, so the old file and the folder are read back after the limit
        // object is gone.
        FileSizeLimit full(100);
        ASSERT_TRUE(full.active());
        EXPECT_FALSE(WriteFileWhole(path(), QByteArray("new line\r\n").repeated(200), &error));
    }
    EXPECT_EQ(ReadAll(path()), old);
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path()))) << error.toStdString();
    // Nothing of the failed attempt is left beside the file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Buttons.Dat"});
}

TEST_F(WholeFileTest, FolderThatCannotBeWrittenIsReportedWithTheFile) {
    QString error;
    const QString target = QDir(dir.path()).filePath("no/such/folder/Schedule.Dat");
    EXPECT_FALSE(WriteFileWhole(target, "x", &error));
    EXPECT_TRUE(error.contains("Schedule.Dat")) << error.toStdString();
}

TEST_F(WholeFileTest, LeftoversOfAKilledSaveAreRemovedAndNothingElse) {
    // A leftover is one of the given names, a dot and six letters or digits. These names each miss
    // that by one point: a suffix of three or seven characters, a further ".1", no suffix at all,
    // or a right suffix on a name that is not in the list passed in.
    const QStringList keep = {"Buttons.Dat",  "Buttons.Dat.damaged", "Buttons.Dat.damaged.1", "Buttons.Dat.abc",
                              "Schedule.Dat", "Other.Dat.a1B2c3",    "Buttons.Dat.a1B2c3x"};
    const QStringList leftovers = {"Buttons.Dat.a1B2c3", "Schedule.Dat.ZZ9zz9"};
    for (const QString& name : keep + leftovers) ASSERT_TRUE(WriteFileWhole(path(name), "x"));
    EXPECT_EQ(RemoveLeftoverSaveFiles(dir.path(), {"Buttons.Dat", "Schedule.Dat"}), 2);
    QStringList left = QDir(dir.path()).entryList(QDir::Files);
    QStringList expected = keep;
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
}

struct SlotLine {
    const char* name;
    QByteArray bytes;
    std::vector<QString> expected;  // what each slot holds; "" = left empty
    int damaged;
    int past = 0;  // lines past the last slot
};

class SlotFileLines : public WholeFileTest, public ::testing::WithParamInterface<SlotLine> {};

// Slots of one field each: a line with more or less, or an open quote, does not read. Lines
// past the last slot would be lost at the next rewrite: they too are told and kept in the copy.
TEST_P(SlotFileLines, ALineThatDoesNotReadLeavesOnlyItsOwnSlotEmpty) {
    ASSERT_TRUE(WriteFileWhole(path(), GetParam().bytes));
    // The expected list also sets the number of slots. Its strings start empty, so a slot the
    // callback never fills, or refuses, compares equal to "".
    std::vector<QString> read(GetParam().expected.size());
    const SlotFileLoad load =
        ReadSlotFile(path(), static_cast<int>(read.size()), 1, [&](const QStringList& f, int slot) {
            if (f[0] == "bad") return false;
            // Slots are numbered from 1, the vector from 0.
            read[slot - 1] = f[0];
            return true;
        });
    EXPECT_EQ(read, GetParam().expected);
    EXPECT_EQ(load.damagedLines, GetParam().damaged);
    EXPECT_EQ(load.linesPastSlots, GetParam().past);
    // Damage and surplus lines each suffice for a message and a copy; without either, neither may
    // appear.
    const bool told = GetParam().damaged > 0 || GetParam().past > 0;
    EXPECT_EQ(load.message.isEmpty(), !told) << load.message.toStdString();
    EXPECT_EQ(load.message.contains("past its"), GetParam().past > 0) << load.message.toStdString();
    EXPECT_EQ(QFile::exists(path("Buttons.Dat.damaged")), told);
    if (told) {
        EXPECT_EQ(ReadAll(path("Buttons.Dat.damaged")), GetParam().bytes);
    }
}

// A file longer than its slots could ever take is read no further, and said to go on.
TEST_F(WholeFileTest, AFileLongerThanItsSlotsIsToldAndKeptWhole) {
    // Two good lines fill both slots, then padding takes the file past two lines of the greatest
    // length, which is the most that two slots could need.
    QByteArray bytes = "\"a\"\n\"b\"\n";
    while (bytes.size() <= 2 * kMaxDataLineBytes) bytes += "\"more\"\n";
    ASSERT_TRUE(WriteFileWhole(path(), bytes));
    const SlotFileLoad load = ReadSlotFile(path(), 2, 1, [](const QStringList&, int) { return true; });
    EXPECT_TRUE(load.longerThanRead);
    EXPECT_EQ(load.damagedLines, 0);
    EXPECT_TRUE(load.message.contains("goes on past its 2 slots")) << load.message.toStdString();
    EXPECT_EQ(ReadAll(path("Buttons.Dat.damaged")), bytes);
}

// In LinesPastTheLastSlot the fourth line "bad" and the sixth "d" give past = 2 and damaged = 0: a
// line beyond the slots is not counted as damaged, and the blank one between them is not counted
// at all. BlankLinesAreNoSlots also has lone carriage returns as line ends.
INSTANTIATE_TEST_SUITE_P(
    Lines, SlotFileLines,
    ::testing::Values(SlotLine{"AllRead", "\"a\"\r\n\"b\"\r\n\"c\"\r\n", {"a", "b", "c"}, 0},
                      SlotLine{"RefusedInTheMiddle", "\"a\"\r\nbad\r\n\"c\"\r\n", {"a", "", "c"}, 1},
                      SlotLine{"OpenQuote", "\"a\r\n\"b\"\r\n\"c\"\r\n", {"", "b", "c"}, 1},
                      SlotLine{"FieldLeftOver", "\"a\",\"x\"\n\"b\"\n\"c\"\n", {"", "b", "c"}, 1},
                      SlotLine{"BlankLinesAreNoSlots", "\r\n\"a\"\r\n  \r\n\"b\"\r\r\"c\"", {"a", "b", "c"}, 0},
                      SlotLine{"LinesPastTheLastSlot", "a\nb\nc\nbad\n\n\"d\"\n", {"a", "b", "c"}, 0, 2},
                      SlotLine{"DamagedAndPast", "a\nbad\nc\nd\n", {"a", "", "c"}, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WholeFileTest, DamagedCopyKeepsTheBytesAndNeverReplacesAnEarlierCopy) {
    const QByteArray damaged = "bad\r\n\"b\"\r\n";
    ASSERT_TRUE(WriteFileWhole(path(), damaged));
    // Takes the first copy name beforehand, so the new copy has to move on to ".damaged.1".
    ASSERT_TRUE(WriteFileWhole(path("Buttons.Dat.damaged"), "earlier"));
    const SlotFileLoad load = ReadSlotFile(path(), 2, 1, [](const QStringList& f, int) { return f[0] != "bad"; });
    EXPECT_EQ(ReadAll(path("Buttons.Dat.damaged")), "earlier");
    EXPECT_EQ(ReadAll(path("Buttons.Dat.damaged.1")), damaged);
    EXPECT_TRUE(load.message.contains("Buttons.Dat.damaged.1")) << load.message.toStdString();
    EXPECT_TRUE(load.message.contains(QDir::toNativeSeparators(path()))) << load.message.toStdString();
}
}  // namespace
