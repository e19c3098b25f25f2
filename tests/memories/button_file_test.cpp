#include "memories/button_memories.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/qt_print.h"

namespace {
class ButtonFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return QDir(dir.path()).filePath("Buttons.Dat"); }
    void WriteFile(const QByteArray& bytes) {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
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
    int slotsRead;  // slots 1..n hold "<n>,AM" with tag "T<n>"
};

QByteArray Lines(int from, int to, const char* eol = "\r\n") {
    QByteArray out;
    for (int i = from; i <= to; ++i) out += "\"" + QByteArray::number(i) + ",AM\",\"T" + QByteArray::number(i) + "\"" + eol;
    return out;
}

class DamagedButtonFile : public ButtonFileTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedButtonFile, ReadsWhatIsReadableAndLeavesTheRestEmpty) {
    WriteFile(GetParam().bytes);
    ButtonMemories buttons;
    for (int s = 1; s <= 64; ++s) buttons[s] = {"old", "old"};
    LoadButtons(dir.path(), buttons);
    for (int s = 1; s <= 64; ++s) {
        const bool read = s <= GetParam().slotsRead;
        EXPECT_EQ(buttons[s].VfoString, read ? QString("%1,AM").arg(s) : QString()) << s;
        EXPECT_EQ(buttons[s].Label, read ? QString("T%1").arg(s) : QString()) << s;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, DamagedButtonFile,
    ::testing::Values(DamagedCase{"Empty", QByteArray(), 0}, DamagedCase{"Short", Lines(1, 3), 3},
                      DamagedCase{"LineFeedsNoFinalEnd", Lines(1, 5, "\n").chopped(1), 5},
                      DamagedCase{"OverLong", Lines(1, 70), 64},
                      DamagedCase{"CutInsideAQuote", Lines(1, 2) + "\"3,AM\",\"T3", 2},
                      DamagedCase{"BlankLinesBetween", Lines(1, 2) + "\r\n\r\n" + Lines(3, 4), 4},
                      DamagedCase{"MissingTagAtEnd", Lines(1, 6) + "\"7,AM\"", 6},
                      DamagedCase{"BinaryInAnOpenQuote", QByteArray("\"\0\xff\x01,,\r\r\n", 9), 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonFileTest, MissingFileGivesEmptySlots) {
    ButtonMemories buttons;
    buttons[5] = {"5,AM", "x"};
    LoadButtons(dir.path(), buttons);
    EXPECT_EQ(buttons[5].VfoString, "");
    EXPECT_FALSE(SaveButtons(QDir(dir.path()).filePath("no/such/folder"), buttons));
}
}  // namespace
