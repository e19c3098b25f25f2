#include "core/band_table.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/qt_print.h"

namespace {
class BandFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    BandTable table;
    bool Read(const QByteArray& bytes) {
        QFile f(QDir(dir.path()).filePath("Bands.txt"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        return ReadBandFile(dir.path(), table);
    }
};

TEST_F(BandFileTest, DefaultTableCoversTheBandsWithModeWords) {
    ASSERT_TRUE(ReadBandFile(SOURCE_DIR "/data", table));
    EXPECT_GE(table.BandCount, 30);
    const QSet<QString> modes{"AM", "LSB", "USB", "CW"};
    for (int i = 1; i <= table.BandCount; ++i) {
        const BandRecord& b = table.Bands[i];
        EXPECT_LT(b.Low, b.High) << b.Name.toStdString();
        EXPECT_GE(b.Low, 0.005) << b.Name.toStdString();
        EXPECT_LE(b.High, 30) << b.Name.toStdString();
        EXPECT_TRUE(modes.contains(b.Desc.right(3).trimmed().toUpper())) << b.Desc.toStdString();
        EXPECT_TRUE(b.Desc.contains(u' ')) << b.Desc.toStdString();
    }
    EXPECT_EQ(BandLabelFor(table, 5.95), "49m BC");
    EXPECT_EQ(BandLabelFor(table, 1.0), "MW");
    EXPECT_EQ(BandLabelFor(table, 14.2), "20m Ham");
    EXPECT_EQ(BandLabelFor(table, 7.25), "40m Ham");  // also in 41 m broadcast: the first listed wins
    EXPECT_EQ(BandLabelFor(table, 0.1), "");
}

TEST_F(BandFileTest, FieldRulesAndLabels) {
    ASSERT_TRUE(
        Read("\"A, B\",\"SWBC 49 Meter, wide AM\",5.9,6.2\r\n"
             "  Ham20 , Ham 20 Meter USB ,14.0, 14.35\r\n"
             "\"Wide\",\"Ham covering USB\",14.2,15\n"
             "\"MW\",\"BCB Medium Wave AM\",0.525,1.705\n"
             "\"Odd\",\"Nospace\",20,21\n"
             "\n\n"));
    ASSERT_EQ(table.BandCount, 5);
    EXPECT_EQ(table.Bands[1].Name, "A, B");
    EXPECT_EQ(table.Bands[1].Desc, "SWBC 49 Meter, wide AM");
    EXPECT_EQ(table.Bands[2].Name, "Ham20");
    EXPECT_EQ(table.Bands[2].Desc, "Ham 20 Meter USB");
    EXPECT_EQ(table.Bands[2].High, 14.35);

    EXPECT_EQ(BandLabelFor(table, 5.9), "A, B BC");  // low edge inclusive
    EXPECT_EQ(BandLabelFor(table, 6.2), "A, B BC");  // high edge inclusive
    EXPECT_EQ(BandLabelFor(table, 6.2000001), "");
    EXPECT_EQ(BandLabelFor(table, 14.3), "Ham20 Ham");  // overlapping: the first listed
    EXPECT_EQ(BandLabelFor(table, 14.5), "Wide Ham");
    EXPECT_EQ(BandLabelFor(table, 1.0), "MW");
    EXPECT_EQ(BandLabelFor(table, 20.5), "Odd");
}

TEST_F(BandFileTest, ALineThatIsNoBandCostsThatLineOnly) {
    const QByteArray first = "\"49m\",\"SWBC 49 Meter AM\",5.9,6.2\n";
    const QByteArray last = "\"20m\",\"Ham 20 Meter USB\",14,14.35\r\n";
    for (const QByteArray& junk : {QByteArray("\"x\",\"SWBC x AM\",5.9,six\n"),  // text for an edge
                                   QByteArray("\"x\",\"SWBC x AM\",5.9\n"),      // a field missing
                                   QByteArray("\"x\",\"SWBC x AM,5.9,6.2\n"),    // a quote never closed
                                   QByteArray("\"x\",\"SWBC x AM\",7.3,7.1\n"),  // edges reversed
                                   QByteArray("x,y,1,2,3\n"),                    // a field left over
                                   QByteArray("just a note\n")}) {
        EXPECT_TRUE(Read(first + junk + last)) << junk.constData();
        ASSERT_EQ(table.BandCount, 2) << junk.constData();
        EXPECT_EQ(table.Bands[1].Name, "49m");
        EXPECT_EQ(table.Bands[2].Name, "20m");
        EXPECT_EQ(table.Bands[2].Low, 14);
        EXPECT_EQ(BandLabelFor(table, 0), "");  // nothing was kept as a band at 0 MHz
    }
    EXPECT_TRUE(Read("a,b,1,2,\n"));  // a trailing comma is no extra field
    EXPECT_EQ(table.BandCount, 1);
    EXPECT_TRUE(Read(""));
    EXPECT_EQ(table.BandCount, 0);
    EXPECT_FALSE(ReadBandFile(dir.filePath("nowhere"), table));
    EXPECT_EQ(table.BandCount, 0);
}
// A table of gigabytes (a hole here) is read up to what the band count can hold, whole lines
// only, so that a text in UTF-8 is still read as UTF-8.
TEST_F(BandFileTest, AHugeFileIsReadOnlyAsFarAsTheTableHolds) {
    ASSERT_TRUE(Read(QString::fromUtf8("\"49m\",\"Rundfunk \u00fcber 49 m\",5.9,6.2\n").toUtf8()));
    {
        QFile f(QDir(dir.path()).filePath("Bands.txt"));
        ASSERT_TRUE(f.resize(qint64(3) << 30));
    }
    ASSERT_TRUE(ReadBandFile(dir.path(), table));
    ASSERT_GE(table.BandCount, 1);
    EXPECT_EQ(table.Bands[1].Desc, QString::fromUtf8("Rundfunk \u00fcber 49 m"));
}
}  // namespace
