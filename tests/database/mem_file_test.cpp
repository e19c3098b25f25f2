/*
 * Checks the frequency file format from a single line up to saving and loading whole lists, and
 * the splitting of a path into the names shown for it. Real files in a temporary folder are
 * written, loaded with LoadArray and saved with SaveArray, then compared byte by byte or entry by
 * entry. A recurring rule is that a failed or refused step changes nothing: the list keeps its
 * entries, and the file keeps its bytes. The slot the editor reserves in MemArray while adding
 * must stay out of what is saved.
 */
#include "database/mem_file.h"

#include "db_fixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/qt_print.h"

namespace {

class MemFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Gives a path with a folder in front, which loading depends on: a bare file name yields no
    // names, as the path cases at the end show.
    QString Path(const QString& name) const { return QDir(dir.path()).filePath(name); }
};

// Texts stand in quotes even when empty, while the mode and the numbers stand bare. A whole
// frequency such as 10 is written without a decimal point, and negative shifts and offsets keep
// their sign.
TEST(MemFileLine, WritesTheFieldsInOrderWithQuotedTextsAndCrLf) {
    MemEntry e = Station("Radio Havana", 9.58, "2200", "0200");
    e.Location = "Cuba";
    e.Language = "English";
    e.Notes = "strong";
    EXPECT_EQ(MemFileLine(e),
              QByteArray("\"Radio Havana\",9.58,AM,6000,2,5000,0,\"Cuba\",\"English\",\"2200\",\"0200\","
                         "\"strong\",0,0\r\n"));
    e.Frequency = 10;
    e.PBShift = -250;
    e.Offset = -1200;
    e.Squelch = 37;
    EXPECT_EQ(MemFileLine(e), QByteArray("\"Radio Havana\",10,AM,6000,2,5000,-250,\"Cuba\",\"English\",\"2200\","
                                         "\"0200\",\"strong\",-1200,37\r\n"));
}

TEST_F(MemFileTest, AnyListRoundTripsByteForByte) {
    MemEntry a = Station(QString::fromUtf8("Deutsche Welle \u00e9"), 6.075, "0600", "0600");
    a.Notes = "two\r\nlines, with comma";
    a.PBShift = -1900;
    // Offset and squelch take the two ends of the 16-bit range, and the step of 100000 is larger
    // than 16 bits can hold, so a field read into too narrow a type would show.
    a.Offset = -32768;
    a.Squelch = 32767;
    a.Step = 100000;
    // Has 16 significant digits, one more than the file keeps.
    MemEntry b = Station("odd freq", 7.123456789012345);
    b.Mode = "LSB";
    b.Filter = 8000;
    b.AGC = 3;
    MemEntry c = Station("", 0.005);  // an empty name and the lowest frequency
    c.Location = " leading blank";
    // 30 MHz is the highest frequency accepted, as 0.005 above is the lowest; both ends belong to
    // the range.
    FrequencyList list = ListOf({a, b, c, Station("top", 30)});

    const QString path = Path("Night.320");
    ASSERT_TRUE(SaveArray(list, path).ok);
    const QByteArray written = ReadBytes(path);

    FrequencyList back;
    const auto outcome = LoadArray(back, path);
    ASSERT_EQ(outcome.status, LoadOutcome::Status::Loaded);
    ASSERT_EQ(back.MemCount(), 4);
    // Index 0 is not an entry: it holds a default MemEntry, and the loaded entries start at 1.
    EXPECT_EQ(back.MemArray[0], MemEntry{});
    for (int n = 1; n <= 4; ++n) {
        MemEntry expected = list.MemArray[n];
        // The file holds 15 significant digits, so the original is rounded the same way before
        // comparing; without this the "odd freq" entry would differ in its last digit.
        expected.Frequency = QString::number(expected.Frequency, 'g', 15).toDouble();
        EXPECT_EQ(back.MemArray[n], expected) << n;
    }
    // Saving what was loaded must give the same bytes, which shows that the rounding happens once
    // and does not drift with each save.
    ASSERT_TRUE(SaveArray(back, Path("Again.320")).ok);
    EXPECT_EQ(ReadBytes(Path("Again.320")), written);
}

TEST_F(MemFileTest, LoadGivesNamesAndLabel) {
    ASSERT_TRUE(WriteBytes(Path("Evening.320"), MemFileLine(Station("a", 9.58)).repeated(42)));
    FrequencyList list;
    const auto outcome = LoadArray(list, Path("Evening.320"));
    EXPECT_EQ(outcome.status, LoadOutcome::Status::Loaded);
    EXPECT_EQ(outcome.names.fileName, "Evening.320");
    EXPECT_EQ(FileLabel(outcome.names.shortName, outcome.memCount), "File=Evening [42]");
    EXPECT_TRUE(outcome.EntersHistory());
}

TEST_F(MemFileTest, ReaderIsLenientWhereTheFormatAllows) {
    // No line end after the last entry, blank lines between entries, blanks before fields, and a
    // double quote inside a text written by other software.
    const QByteArray bytes =
        "\"Radio \"X\" Intl\",9.58,AM,6000,2,5000,0,\"Cuba\",\"Sp\",\"0100\",\"0200\",\"\",0,0\r\n"
        "\r\n"
        "\"b\", 5.975, USB, 2400, 1, 100, -20, \"\", \"\", \"0000\", \"2400\", \"n\", 5, 0";
    ASSERT_TRUE(WriteBytes(Path("x.320"), bytes));
    FrequencyList list;
    ASSERT_EQ(LoadArray(list, Path("x.320")).status, LoadOutcome::Status::Loaded);
    ASSERT_EQ(list.MemCount(), 2);
    // Quotes inside the text do not end the field, and the fields after it still land in their
    // places.
    EXPECT_EQ(list.MemArray[1].Name, "Radio \"X\" Intl");
    EXPECT_EQ(list.MemArray[1].Location, "Cuba");
    EXPECT_EQ(list.MemArray[2].Mode, "USB");
    EXPECT_EQ(list.MemArray[2].PBShift, -20);
    EXPECT_EQ(list.MemArray[2].Offset, 5);

    // Written back, the quote becomes an apostrophe: the file must stay readable.
    ASSERT_TRUE(SaveArray(list, Path("y.320")).ok);
    EXPECT_TRUE(ReadBytes(Path("y.320")).startsWith("\"Radio 'X' Intl\",9.58,"));
}

// Null bytes mean that no file is written at all, which is the "Missing" case. An empty but
// non-null array would create an empty file, and that loads.
struct BadFile {
    const char* name;
    QByteArray bytes;
};

class LoadFailure : public MemFileTest, public ::testing::WithParamInterface<BadFile> {};

// Nothing was loaded, so the list still holds the file it came from.
TEST_P(LoadFailure, LeavesTheListAsItWas) {
    FrequencyList list = ListOf({Station("kept", 9.58), Station("also kept", 6.0)});
    // A copy of the whole array, slot 0 included, so even a change outside the entries would be
    // noticed.
    const auto before = list.MemArray;
    const QString path = Path("Bad.320");
    if (!GetParam().bytes.isNull()) {
        ASSERT_TRUE(WriteBytes(path, GetParam().bytes));
    }
    const auto outcome = LoadArray(list, path);
    EXPECT_EQ(outcome.status, LoadOutcome::Status::ReadError);
    EXPECT_TRUE(outcome.Failed());
    EXPECT_FALSE(outcome.EntersHistory());
    EXPECT_EQ(list.MemArray, before);
}

const QByteArray kGood = "\"a\",9.58,AM,6000,2,5000,0,\"\",\"\",\"0000\",\"2400\",\"\",0,0\r\n";
// A good entry always comes first, so the reader fails only after it has read something. A loader
// that filled the list as it went would leave "a" behind and fail the comparison. The fields
// passed in begin after the name.
QByteArray Line(const char* fields) { return kGood + "\"b\"," + fields + "\r\n"; }

// Each case breaks the second entry in its own way, apart from the missing file.
// FilterNumberNotWidth gives 4 where a width such as 6000 belongs. The step of 1000000000 still
// fits 32 bits, so it must be refused for not being a step the receiver has, and not through
// overflow.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadFailure,
    ::testing::Values(BadFile{"Missing", QByteArray()},
                      BadFile{"NotANumber", Line("9.x,AM,6000,2,5000,0,\"\",\"\",\"0000\",\"2400\",\"\",0,0")},
                      BadFile{"EmptyNumber", Line(",AM,6000,2,5000,0,\"\",\"\",\"0000\",\"2400\",\"\",0,0")},
                      BadFile{"FrequencyAbove", Line("30.5,AM,6000,2,5000,0,\"\",\"\",\"0000\",\"2400\",\"\",0,0")},
                      BadFile{"FrequencyZero", Line("0,AM,6000,2,5000,0,\"\",\"\",\"0000\",\"2400\",\"\",0,0")},
                      BadFile{"FilterNumberNotWidth", Line("9.58,AM,4,2,5000,0,\"\",\"\",\"0000\",\"2400\",\"\",0,0")},
                      BadFile{"AgcFour", Line("9.58,AM,6000,4,5000,0,\"\",\"\",\"0000\",\"2400\",\"\",0,0")},
                      BadFile{"ModeTheReceiverHasNot",
                              Line("9.58,FM,6000,2,5000,0,\"\",\"\",\"0000\",\"2400\",\"\",0,0")},
                      BadFile{"StepNotAStep", Line("9.58,AM,6000,2,1000000000,0,\"\",\"\",\"0000\",\"2400\",\"\",0,0")},
                      BadFile{"ShiftBeyond16Bits", Line("9.58,AM,6000,2,5000,40000,\"\",\"\",\"0\",\"2\",\"\",0,0")},
                      BadFile{"EndsInsideEntry", Line("9.58,AM,6000,2,5000,0,\"\",\"\"")},
                      BadFile{"UnclosedQuote", Line("9.58,AM,6000,2,5000,0,\"\",\"\",\"0000\",\"2400\",\"abc")}),
    [](const auto& info) { return std::string(info.param.name); });

// A good file whose path gives no name: its entries would have no file to go back to, so the
// list keeps the one it has.
TEST_F(MemFileTest, NameFailureLeavesTheListAsItWas) {
    const QString path = Path("list.txt");
    // Both entries are valid, so the only thing that can fail is the name: the path lacks the
    // ".320" ending.
    ASSERT_TRUE(WriteBytes(path, kGood + kGood));
    FrequencyList list = ListOf({Station("kept", 9.58)});
    const auto before = list.MemArray;
    const auto outcome = LoadArray(list, path);
    EXPECT_EQ(outcome.status, LoadOutcome::Status::NameError);
    EXPECT_EQ(list.MemArray, before);
    EXPECT_FALSE(outcome.EntersHistory());
}

TEST_F(MemFileTest, EmptyFileLoadsAsEmptyListWithoutHistory) {
    ASSERT_TRUE(WriteBytes(Path("Empty.320"), ""));
    FrequencyList list = ListOf({Station("old", 9.58)});
    // An empty file counts as loaded with 0 entries, not as a read error, but it is kept out of
    // the history.
    const auto outcome = LoadArray(list, Path("Empty.320"));
    EXPECT_EQ(outcome.status, LoadOutcome::Status::Loaded);
    EXPECT_EQ(FileLabel(outcome.names.shortName, outcome.memCount), "File=Empty [0]");
    EXPECT_FALSE(outcome.EntersHistory());
}

TEST_F(MemFileTest, SaveLeavesTheFileAloneWhenThereIsNothingToWriteOrItFails) {
    const QString path = Path("Keep.320");
    ASSERT_TRUE(WriteBytes(path, kGood));
    FrequencyList empty;
    auto r = SaveArray(empty, path);
    EXPECT_TRUE(r.ok);
    // ok and wrote are separate answers: with nothing to save the call succeeds, yet the existing
    // file is not replaced by an empty one.
    EXPECT_FALSE(r.wrote);
    EXPECT_EQ(ReadBytes(path), kGood);

    // Adding into an empty list: the editor's reserved slot is not an entry to save.
    ASSERT_NE(empty.MemArray.size(), 0u);
    // Even an empty list holds slot 0, so the new element lands at index 1, and EditorIndex has to
    // point there.
    empty.MemArray.emplace_back();
    empty.EditorIndex = 1;
    empty.EditorAdding = true;
    EXPECT_FALSE(SaveArray(empty, path).wrote);
    EXPECT_EQ(ReadBytes(path), kGood);

    // A folder that cannot exist (its parent is a file).
    const QString bad = Path("Keep.320/sub/x.320");
    r = SaveArray(ListOf({Station("a", 9.58)}), bad);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(QDir::toNativeSeparators(bad))) << r.message.toStdString();
    EXPECT_EQ(ReadBytes(path), kGood);
}

TEST_F(MemFileTest, ReservedSlotIsNeverWritten) {
    FrequencyList list = ListOf({Station("a", 9.58)});
    list.MemArray.emplace_back();  // the editor's reserved slot: frequency 0, never valid in a file
    list.EditorIndex = 2;
    list.EditorAdding = true;
    // Writing the reserved slot would produce a file that cannot be loaded again, since a
    // frequency of 0 is refused and one bad entry fails the whole load.
    ASSERT_TRUE(SaveArray(list, Path("R.320")).ok);
    EXPECT_EQ(ReadBytes(Path("R.320")), MemFileLine(Station("a", 9.58)));
}

TEST_F(MemFileTest, LoadIsRefusedWhileTheEditorHoldsTheList) {
    ASSERT_TRUE(WriteBytes(Path("A.320"), kGood));
    FrequencyList list = ListOf({Station("a", 9.58), Station("b", 6.0)});
    // EditorAdding stays false: editing an existing entry is enough to refuse the load. The file
    // itself is good and holds one entry, so a count of 2 shows that the list was not touched.
    list.EditorIndex = 2;
    EXPECT_EQ(LoadArray(list, Path("A.320")).status, LoadOutcome::Status::Refused);
    EXPECT_EQ(list.MemCount(), 2);
}

struct PathCase {
    const char* name;
    const char* path;
    const char* fileName;  // nullptr: no names
    const char* shortName;
};

class PathSplit : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathSplit, GivesFileAndShortName) {
    const auto& c = GetParam();
    const auto names = SplitMemFilePath(c.path);
    if (!c.fileName) {
        // Without names there is nothing to dereference, so the case ends here; StripFileName
        // reports the same failure as an empty string.
        EXPECT_FALSE(names);
        EXPECT_EQ(StripFileName(c.path), "");
        return;
    }
    ASSERT_TRUE(names);
    EXPECT_EQ(names->fileName, c.fileName);
    EXPECT_EQ(names->shortName, c.shortName);
    EXPECT_EQ(StripFileName(c.path), c.shortName);
}

// The short name ends at the first dot of the file name, so "A.B.320" gives "A". Only the part
// after the last separator counts, or the folder "x.320s" would be taken for the extension. Both
// kinds of slash separate, even mixed in one path, and ExtensionMisspelt ends in the letter O
// where the zero belongs.
INSTANTIATE_TEST_SUITE_P(Paths, PathSplit,
                         ::testing::Values(PathCase{"Backslash", "C:\\Lists\\Night.320", "Night.320", "Night"},
                                           PathCase{"TwoDots", "C:\\A.B.320", "A.B.320", "A"},
                                           PathCase{"ExtensionInFolder", "C:\\x.320s\\list.320", "list.320", "list"},
                                           PathCase{"Slash", "/home/op/Lists/Night.320", "Night.320", "Night"},
                                           PathCase{"SlashExtensionInFolder", "/x.320s/list.320", "list.320", "list"},
                                           PathCase{"Mixed", "C:/Lists\\Night.320", "Night.320", "Night"},
                                           PathCase{"NoExtension", "/home/op/list.txt", nullptr, nullptr},
                                           PathCase{"ExtensionMisspelt", "/home/op/list.32O", nullptr, nullptr},
                                           PathCase{"NoSeparator", "Night.320", nullptr, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
