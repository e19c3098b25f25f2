/*
 * Checks the list of recent files and the decision about saving when the program exits.
 * PutInFileHistory keeps six paths, newest first, and leaves the list alone when its last argument
 * is true. The exit choice depends on whether the list has a file name.
 */
#include "database/file_history.h"

#include <gtest/gtest.h>

#include "support/qt_print.h"

namespace {

QString P(const char* name) { return QString("/lists/%1.320").arg(name); }

TEST(FileHistory, KeepsSixNewestFirstAndMovesARepeatToTheTop) {
    FileHistoryList h;
    for (const char* name : {"A", "B", "C", "D", "E", "F", "G"}) ASSERT_TRUE(PutInFileHistory(h, P(name), false));
    EXPECT_EQ(h, (FileHistoryList{P("G"), P("F"), P("E"), P("D"), P("C"), P("B")}));
    // C is taken out of fifth place before it goes on top, so nothing drops off the end and B
    // stays last.
    PutInFileHistory(h, P("C"), false);
    EXPECT_EQ(h, (FileHistoryList{P("C"), P("G"), P("F"), P("E"), P("D"), P("B")}));
}

TEST(FileHistory, ACaseOnlyDifferenceMovesTheEntrySpelledAnew) {
    FileHistoryList h{P("Night"), P("Day"), P("Dusk")};
    PutInFileHistory(h, "/LISTS/day.320", false);
    EXPECT_EQ(h, (FileHistoryList{"/LISTS/day.320", P("Night"), P("Dusk"), "", "", ""}));
}

TEST(FileHistory, EmptyFirstEntryTakesThePathAloneAndStartUpChangesNothing) {
    FileHistoryList h{"", "", P("Old")};
    EXPECT_FALSE(PutInFileHistory(h, P("Night"), true));
    EXPECT_EQ(h[0], "");
    // With an empty first entry the path fills that place and nothing moves down, so "Old" stays
    // third.
    PutInFileHistory(h, "C:\\Lists\\Night.320", false);
    EXPECT_EQ(h, (FileHistoryList{"C:\\Lists\\Night.320", "", P("Old"), "", "", ""}));
    EXPECT_EQ(FileHistoryCaption(1, h[0]), "1.. Night");
    EXPECT_EQ(FileHistoryCaption(2, h[1]), "2.. ");
}

TEST(ExitSave, AsksForANewListAndSavesALoadedOneIntoTheFolder) {
    // A list without a file name is asked about whatever the last argument is. A named one is
    // saved only if it is true, and a first argument of 0 leads to nothing.
    EXPECT_EQ(ExitSaveChoice(1, "", true), ExitSave::Ask);
    EXPECT_EQ(ExitSaveChoice(1, "", false), ExitSave::Ask);
    EXPECT_EQ(ExitSaveChoice(5, "Night.320", true), ExitSave::SaveToFolder);
    EXPECT_EQ(ExitSaveChoice(5, "Night.320", false), ExitSave::Nothing);
    EXPECT_EQ(ExitSaveChoice(0, "", true), ExitSave::Nothing);
    EXPECT_EQ(ExitSavePath("/data/corlan", "Night.320"), "/data/corlan/Night.320");
}

}  // namespace
