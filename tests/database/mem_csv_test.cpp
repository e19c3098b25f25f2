/*
 * Checks the import of station lists from CSV and from EiBi schedules, and the CSV export that
 * must read back. Input goes through ImportCsv or ImportEibi in one call, or through an
 * ImportReader stepped over a QBuffer where the reading limit or the list already held matters.
 * Accepted rows arrive as entries, refused ones are counted by reason with their line numbers, and
 * Summary turns both into the user's message. Several tests carry the entries on into a
 * FrequencyList, to show that the frequency file format and the on-air filter accept what was
 * imported.
 */
#include "database/mem_csv.h"

#include "core/text_format.h"
#include "database/mem_file.h"
#include "database/mem_list.h"
#include "db_fixture.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include "support/qt_print.h"

namespace {

// SOURCE_DIR has to be a string literal from the build, since it is joined to the next literal at
// compile time.
QString Data(const char* name) { return QString(SOURCE_DIR "/tests/database/data/") + name; }

TEST(Csv, ExportQuotesWhereNeededAndImportsBack) {
    // Covers what forces CSV quoting: a double quote, a comma and, in the notes, a line break. The
    // second entry needs none, so its name must be written bare, with the accented letter in
    // UTF-8.
    MemEntry a = Station("Radio \"Moscow\", Intl", 9.58, "0600", "0800");
    a.Notes = "two\r\nlines";
    a.PBShift = -100;
    MemEntry b = Station(QString::fromUtf8("Caf\u00e9"), 7.123456789);
    const QByteArray csv = ExportCsv(ListOf({a, b}));
    EXPECT_TRUE(csv.startsWith(kCsvHeader.toUtf8() + "\r\n"));
    EXPECT_TRUE(csv.contains("\"Radio \"\"Moscow\"\", Intl\",9.58,AM,6000,2,5000,-100,"));
    EXPECT_TRUE(csv.contains(QString::fromUtf8("Caf\u00e9,7.123456789,").toUtf8()));

    const auto back = ImportCsv(csv);
    EXPECT_EQ(back.skipped, 0);
    // Fatal on purpose: the entries are indexed next, and a short result would be read past its
    // end.
    ASSERT_EQ(back.entries.size(), 2u);
    // The export doubles the quotes and loses nothing; it is the import that changes them. The
    // expected entry is adjusted here so that the comparison below still covers all its other
    // fields, including the CR LF inside the notes.
    a.Name = "Radio 'Moscow', Intl";  // stored with an apostrophe, so the list can be saved
    EXPECT_EQ(back.entries[0], a);
    EXPECT_EQ(back.entries[1], b);
}

TEST(Csv, ImportsTheSpreadsheetFixtureSkippingBadRows) {
    const auto r = ImportCsv(ReadBytes(Data("stations.csv")));
    EXPECT_EQ(r.skipped, 2);
    ASSERT_EQ(r.entries.size(), 2u);
    EXPECT_EQ(r.entries[0].Name, "Radio 'Moscow', Intl");
    // A bare line feed inside a quoted field stays as it is, just as the CR LF of the round trip
    // above does.
    EXPECT_EQ(r.entries[0].Notes, "two\nlines");
    EXPECT_EQ(r.entries[0].Start, "0600");  // the spreadsheet dropped its zero
    EXPECT_EQ(r.entries[1].Mode, "USB");
    EXPECT_EQ(r.entries[1].Offset, 1500);
    EXPECT_EQ(r.Summary(),
              "2 entries imported, 2 lines skipped.\n"
              "2 with a field missing, not a number, or a filter or AGC the receiver does not have (line 5, 6)");
}

// Only what a frequency file can hold comes in: the list, saved, reads back whole. What is left
// out is counted by its reason with its lines.
TEST(Csv, KeepsOnlyWhatAFrequencyFileCanHoldAndSaysWhy) {
    const QByteArray csv =
        QString::fromUtf8(
            "Name,Frequency,Mode,Filter,AGC,Step,PBShift,Location,Language,Start,End,Notes,Offset,Squelch\r\n"
            "Odd step,8.992,USB,2400,3,11,0,,,0000,2400,,0,0\r\n"
            "Good,9.58,AM,6000,2,5000,0,,,0000,2400,,0,0\r\n"
            "Too high,31.5,AM,6000,2,5000,0,,,0000,2400,,0,0\r\n"
            "Too low,0.001,AM,6000,2,5000,0,,,0000,2400,,0,0\r\n"
            "\u0420\u0430\u0434\u0438\u043e "
            "\u0421\u0432\u043e\u0431\u043e\u0434\u0430,9.52,AM,6000,2,5000,0,,,0000,2400,,0,0\r\n"
            "FM,98.1,FM,6000,2,5000,0,,,0000,2400,,0,0\r\n"
            "Caf\u00e9,7.1,AM,6000,2,5000,0,,,0000,2400,,0,0\r\n")
            .toUtf8();
    const auto r = ImportCsv(csv);
    ASSERT_EQ(r.entries.size(), 2u);
    EXPECT_EQ(r.entries[1].Name, QString::fromUtf8("Caf\u00e9"));
    EXPECT_EQ(r.skipped, 5);
    EXPECT_EQ(r.Summary(),
              "2 entries imported, 5 lines skipped.\n"
              "1 with a step the receiver does not have (line 2)\n"
              "3 with a frequency not between 0.005 and 30 MHz (line 4, 5, 7)\n"
              "1 with text outside the Western European characters (line 6)");
    // The range in use narrows what comes in.
    EXPECT_EQ(ImportCsv(csv, {8, 30}).entries.size(), 1u);

    // The proof of the rule: the accepted entries are written in the frequency file's format and
    // parsed again, and a single unfit entry would make the parse fail.
    FrequencyList list;
    AppendEntries(list, r.entries);
    const auto back = ParseMemFile(MemFileBytes(list));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size(), 2u);
}

// The on-air rule reads four digits; anything else would be read as some other hour ("25xx" as 25).
TEST(Csv, TimesAreFourDigitsFrom0000To2400OrTheRowIsRefused) {
    struct Case {
        const char* start;
        const char* end;
        bool kept;
    };
    // 2400 is accepted as an end, while 2430 and 2500 lie beyond it and 0790 has 90 minutes. Three
    // digits get a leading zero, but five digits, a sign or a colon refuse the row. One bad time
    // is enough, whichever side it is on.
    const Case cases[] = {
        {"0000", "2400", true},   {"930", "2359", true},  // a spreadsheet dropped the zero of 0930
        {"", "", true},                                   // a station without hours
        {"25xx", "0100", false},  {"2500", "0100", false},  {"2430", "0100", false}, {"0790", "0800", false},
        {"0600", "12:00", false}, {"0600", "24000", false}, {"0600", "-100", false}, {"x", "0800", false},
    };
    for (const Case& c : cases) {
        const QByteArray csv =
            QStringLiteral("Good,9.58,AM,6000,2,5000,0,,,%1,%2,,0,0\r\n").arg(c.start, c.end).toUtf8();
        const auto r = ImportCsv(csv);
        EXPECT_EQ(r.entries.size(), c.kept ? 1u : 0u) << c.start << "-" << c.end;
        if (c.kept) continue;
        EXPECT_EQ(r.Summary(),
                  "0 entries imported, 1 lines skipped.\n"
                  "1 with a start or end time that is not HHMM from 0000 to 2400 (line 1)")
            << c.start << "-" << c.end;
    }
    // EiBi lines go through the same time rule. The second line is good and shows that a refused
    // line does not stop the import.
    const auto eibi = ImportEibi(QByteArray("9520;2430-0100;;RUS;Radio Rossii;R;Eu;;1;;\n"
                                            "9525;0000-2400;;POL;Polskie Radio;P;Eu;;1;;\n"),
                                 6000, 1000);
    ASSERT_EQ(eibi.entries.size(), 1u);
    EXPECT_EQ(eibi.entries[0].Name, "Polskie Radio");
    EXPECT_TRUE(eibi.Summary().endsWith("1 with a start or end time that is not HHMM from 0000 to 2400 (line 1)"))
        << eibi.Summary().toStdString();
}

// Gives each k its own name and frequency, so that no two rows are alike: k = 1 is 5.0001 MHz and
// k = 39999 is 8.9999. The frequency stays below the 30 MHz limit as long as k is under 250000.
QByteArray CsvRow(int k) {
    return QStringLiteral("Station %1,%2,AM,6000,2,5000,0,Here,English,0000,2400,,0,0\r\n")
        .arg(k)
        .arg(PlainNumber(5 + k / 10000.0))
        .toUtf8();
}

// A file far larger than a list is read no further than the list can hold, and what the
// message counts is what went in.
TEST(ImportReading, StopsWhereTheListIsFullAndSaysFromWhichLine) {
    QByteArray csv = kCsvHeader.toUtf8() + "\r\n";
    csv += "Bad,x,AM,6000,2,5000,0,,,0000,2400,,0,0\r\n";  // line 2
    for (int k = 0; k < 40000; ++k) csv += CsvRow(k);      // lines 3..
    // QBuffer works on the caller's array without a copy, so the array must outlive the reader and
    // stay unchanged while it runs.
    QBuffer file(&csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The last argument holds the room left and the list to compare with, here none. The room is
    // 32767 - 10 = 32757 entries.
    ImportReader reader(file, ImportKind::Csv, {}, {}, {kMaxMemCount - 10, nullptr});
    int slices = 0;
    while (reader.Step(500)) ++slices;
    EXPECT_GT(slices, 10);
    const ImportResult& r = reader.Result();
    // Row k stands on line k + 3, after the header and the bad line. The 32757 accepted rows are k
    // = 0 to 32756, so the last name carries kMaxMemCount - 11 and the first line not read is
    // 32757 + 3 = 32760. The bad row takes up none of the room.
    ASSERT_EQ(r.entries.size(), size_t(kMaxMemCount - 10));
    EXPECT_EQ(r.entries.back().Name, QStringLiteral("Station %1").arg(kMaxMemCount - 11));
    EXPECT_EQ(r.notReadFrom, kMaxMemCount - 10 + 3);
    // Read up to that line and a block beyond it, not the rest.
    EXPECT_LT(reader.BytesRead(), csv.size() * 9 / 10);
    EXPECT_EQ(r.Summary(), QStringLiteral("32757 entries imported, 1 lines skipped.\n"
                                          "1 with a field missing, not a number, or a filter or AGC the receiver "
                                          "does not have (line 2)\n"
                                          "The list is full (32767 entries): the file from line 32760 on was not "
                                          "read."));

    // A file that ends just as the list fills has nothing left out.
    QByteArray exact = CsvRow(1) + CsvRow(2);
    QBuffer small(&exact);
    ASSERT_TRUE(small.open(QIODevice::ReadOnly));
    // Room for exactly the two rows present. A full list alone must not be reported as a cut:
    // notReadFrom stays 0 when no row follows.
    ImportReader fits(small, ImportKind::Csv, {}, {}, {2, nullptr});
    while (fits.Step(1)) {}
    EXPECT_EQ(fits.Result().entries.size(), 2u);
    EXPECT_EQ(fits.Result().notReadFrom, 0);
}

// The rows are cut from blocks of the file: a row across a block's end, a quoted line end and
// a row too long to be one (an unclosed quote) cost nothing but that row.
TEST(ImportReading, RowsAcrossBlocksComeWholeAndAnOverlongRowCostsOnlyItself) {
    QByteArray csv;
    int line = 1;
    for (int k = 0; k < 6000; ++k) {
        // Six of the 6000 rows (7, 1007 up to 5007) hold a quoted line break and so take two lines
        // of the file. They also end in a bare line feed, which mixes both line ends in one input.
        if (k % 1000 == 7) {
            csv += QStringLiteral("\"Two\r\nlines %1\",9.5,AM,6000,2,5000,0,,,,,,0,0\n").arg(k).toUtf8();
            line += 2;
        } else {
            csv += CsvRow(k);
            ++line;
        }
    }
    // Here 1 + 6000 + 6 = 6007, the line on which the unclosed quote starts and the one the
    // message must name.
    const int unclosedLine = line;
    // The open quote joins the following 100 KB to this row and takes it over the 64 KB limit.
    // Both physical lines count as one skipped row, and the good row after them must still be
    // read.
    csv += "\"Never closed,9.5,AM,6000,2,5000,0,,,,,,0,0\r\n" + QByteArray(100 * 1024, 'x') + "\r\n";
    csv += CsvRow(99999);
    const auto r = ImportCsv(csv);
    ASSERT_EQ(r.entries.size(), 6001u);
    EXPECT_EQ(r.entries[7].Name, "Two\r\nlines 7");
    EXPECT_EQ(r.entries.back().Name, "Station 99999");
    EXPECT_EQ(r.Summary(), QStringLiteral("6001 entries imported, 1 lines skipped.\n"
                                          "1 with a line longer than 64 KB (line %1)")
                               .arg(unclosedLine));
    // Compares the names in order, since a row lost or cut at a block's end would shift or spoil
    // those after it while the total alone might not tell where.
    for (int k = 0; k < 6000; ++k) {
        const QString name =
            k % 1000 == 7 ? QStringLiteral("Two\r\nlines %1").arg(k) : QStringLiteral("Station %1").arg(k);
        ASSERT_EQ(r.entries[k].Name, name) << k;
    }
}

TEST(ImportReading, AddingToAListLeavesOutWhatItAlreadyHoldsAndSaysHowMany) {
    const FrequencyList list = ListOf({Station("Station 1", 5.0001), Station("Station 2", 5.0002)});
    QByteArray csv = kCsvHeader.toUtf8() + "\r\n" + CsvRow(1) + CsvRow(2) + CsvRow(3);
    // Relies on the exact text CsvRow writes. If that layout changes, nothing is replaced; the
    // "There" check below then fails.
    csv.replace("Station 2,5.0002,AM,6000,2,5000,0,Here", "Station 2,5.0002,AM,6000,2,5000,0,There");
    // The held copy of station 1 needs the location and language that CsvRow writes, because an
    // entry is left out only when all its fields match. Station 2 keeps the values Station gave
    // it.
    MemEntry held1 = list.MemArray[1];
    held1.Location = "Here";
    held1.Language = "English";
    FrequencyList holding = ListOf({held1, list.MemArray[2]});
    QBuffer file(&csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The room is the full count less the two entries already held.
    ImportReader reader(file, ImportKind::Csv, {}, {}, {kMaxMemCount - 2, &holding});
    while (reader.Step(10)) {}
    const ImportResult& r = reader.Result();
    ASSERT_EQ(r.entries.size(), 2u);  // station 1 is there in every field; station 2's location differs
    EXPECT_EQ(r.entries[0].Location, "There");
    EXPECT_EQ(r.entries[1].Name, "Station 3");
    EXPECT_EQ(r.identical, 1);
    EXPECT_TRUE(r.Summary().endsWith("\n1 entries the list already held were left out.")) << r.Summary().toStdString();
}

TEST(Eibi, ImportsOneAmEntryPerLineAndCountsTheRest) {
    // The two numbers are the filter width and the step given to the imported AM entries.
    const auto r = ImportEibi(ReadBytes(Data("eibi_sample.csv")), 6000, 1000);
    EXPECT_EQ(r.skipped, 4);
    EXPECT_TRUE(r.Summary().contains("1 with a frequency not between 0.005 and 30 MHz (line 9)"))
        << r.Summary().toStdString();
    ASSERT_EQ(r.entries.size(), 4u);
    const MemEntry& cuba = r.entries[0];
    EXPECT_EQ(cuba.Name, "Radio Havana Cuba");
    // EiBi gives frequencies in kHz, the entries hold MHz: 5975 becomes 5.975, and the third entry
    // shows that half a kHz is kept.
    EXPECT_DOUBLE_EQ(cuba.Frequency, 5.975);
    EXPECT_EQ(cuba.Language, "S");
    EXPECT_EQ(cuba.Location, "CAm (CUB)");  // the target and the transmitter's country
    EXPECT_EQ(cuba.Notes, "Bauta");
    EXPECT_EQ(cuba.Start, "2200");
    EXPECT_EQ(cuba.End, "0200");
    EXPECT_EQ(cuba.Mode, "AM");
    EXPECT_EQ(cuba.Filter, 6000);
    EXPECT_EQ(cuba.Step, 1000);
    EXPECT_EQ(r.entries[1].Name, "BBC 'World' Service");
    EXPECT_DOUBLE_EQ(r.entries[2].Frequency, 9.5805);

    FrequencyList list;
    AppendEntries(list, r.entries);
    // On-air filter at 23:30 with no weekday given. Entry numbers count from 1, so 1 is
    // r.entries[0], whose hours 2200 to 0200 run across midnight.
    const auto rows = FillMemList(list, {true, "2330", ""});
    EXPECT_EQ(rows.entryNumbers, (QList<int>{1, 3}));  // Havana past midnight, Australia all day
}

TEST(Eibi, AStationNameOutsideTheFilesCharactersIsLeftOutAndNamed) {
    const QByteArray line = QString::fromUtf8(
                                "9520;0000-2400;;RUS;\u0420\u0430\u0434\u0438\u043e;R;Eu;;1;;\n"
                                "9525;0000-2400;;POL;Polskie Radio;P;Eu;;1;;\n")
                                .toUtf8();
    const auto r = ImportEibi(line, 6000, 1000);
    ASSERT_EQ(r.entries.size(), 1u);
    EXPECT_EQ(r.entries[0].Name, "Polskie Radio");
    EXPECT_TRUE(r.Summary().endsWith("1 with text outside the Western European characters (line 1)"))
        << r.Summary().toStdString();
}

TEST(Eibi, KeepsTheDaysWhereTheOnAirFilterReadsThemAndTunesEachKindAsItIsSent) {
    // In order: AM filter and step, CW filter and step, then the step for USB. The USB filter is
    // not among them; the table below expects 1500 for teletype, 2700 for fax and 3000 for HFDL
    // data.
    const EibiModes modes{6000, 5000, 600, 50, 100};
    const auto r = ImportEibi(ReadBytes(Data("eibi_markers.csv")), modes);
    EXPECT_EQ(r.skipped, 0);
    ASSERT_EQ(r.entries.size(), 8u);
    struct Expected {
        const char* name;
        const char* mode;
        int16_t filter;
        int32_t step;
        const char* language;
        const char* location;
        const char* notes;
    };
    // One row for each imported entry, in file order. The days go to the front of the notes after
    // the word "Days", with a semicolon before a remark such as the transmitter site; a station
    // with no day limit gets no such text.
    const Expected expected[] = {
        {"BBC World Service", "AM", 6000, 5000, "E", "WEu (G)", "Days Mo-Fr; Skelton"},
        {"WBCQ", "AM", 6000, 5000, "E", "NAm (USA)", "Days Mo,Tu,Th,Fr"},
        {"Voice of Greece", "AM", 6000, 5000, "Gr", "Eu (GRC)", "Days Sa,Su"},
        {"UVB-76", "CW", 600, 50, "Morse", "Eu (RUS)", ""},
        {"WWV", "AM", 6000, 5000, "Time signal", "NAm (USA)", "Fort Collins"},
        {"DWD Pinneberg", "USB", 1500, 100, "Teletype", "Eu (D)", ""},
        {"DWD Pinneberg", "USB", 2700, 100, "Fax", "Eu (D)", ""},
        {"Reykjavik HFDL", "USB", 3000, 100, "HFDL data", "Atl (ISL)", "irr"},
    };
    for (size_t k = 0; k < r.entries.size(); ++k) {
        const MemEntry& e = r.entries[k];
        const Expected& x = expected[k];
        SCOPED_TRACE(x.name);
        EXPECT_EQ(e.Name, x.name);
        EXPECT_EQ(e.Mode, x.mode);
        EXPECT_EQ(e.Filter, x.filter);
        EXPECT_EQ(e.Step, x.step);
        EXPECT_EQ(e.Language, x.language);
        EXPECT_EQ(e.Location, x.location);
        EXPECT_EQ(e.Notes, x.notes);
    }

    FrequencyList list;
    AppendEntries(list, r.entries);
    // Saturday 18:30 UTC: the weekend station, the all-day ones; not the weekday BBC.
    EXPECT_EQ(FillMemList(list, {true, "1830", "", 6}).entryNumbers, (QList<int>{3, 4, 5, 6, 7, 8}));
    // Friday 23:30 and Saturday 00:30 are WBCQ's Friday evening; Sunday 00:30 is Saturday's, not kept.
    EXPECT_TRUE(FillMemList(list, {true, "2330", "", 5}).entryNumbers.contains(2));
    // The last value is the weekday, with 5 for Friday, 6 for Saturday and 7 for Sunday. After
    // midnight the filter must look at the day the broadcast began: Saturday 00:30 counts as
    // Friday, which is in "Mo,Tu,Th,Fr", while Sunday 00:30 counts as Saturday, which is not.
    EXPECT_TRUE(FillMemList(list, {true, "0030", "", 6}).entryNumbers.contains(2));
    EXPECT_FALSE(FillMemList(list, {true, "0030", "", 7}).entryNumbers.contains(2));

    // Written as a frequency file, it reads back the same, every line laid out as the format does.
    const QByteArray bytes = MemFileBytes(list);
    EXPECT_TRUE(
        bytes.startsWith("\"BBC World Service\",6.195,AM,6000,2,5000,0,\"WEu (G)\",\"E\",\"0600\","
                         "\"0800\",\"Days Mo-Fr; Skelton\",0,0\r\n"));
    const auto back = ParseMemFile(bytes);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), r.entries.size());
    // Parsed entries start at index 0, unlike a FrequencyList, where the first entry is
    // MemArray[1].
    for (size_t k = 0; k < back->size(); ++k) EXPECT_EQ((*back)[k], r.entries[k]);
}

}  // namespace
