/*
 * Checks how ReadWebEntry turns typed text into a frequency in MHz or a refusal message. Each row
 * is read with the same settings, and both halves of the result are compared, so a refused entry
 * may not carry a frequency as well.
 */
#include "web/web_entry.h"

#include <gtest/gtest.h>

#include "support/qt_print.h"

namespace {

struct EntryRow {
    const char* typed;
    double mhz;           // 0 when refused
    const char* refusal;  // "" when tuned
};

TEST(WebEntry, TakesThePanelsNotationAndSaysTheRangeInTheUnitTyped) {
    SettingsFields cfg;
    cfg.MinFreq = 0.005;
    cfg.MaxFreq = 30;
    cfg.KHZ = false;  // the page reads kHz whatever unit the panel's display shows
    // A bare number is read as kHz, and a comma serves as a decimal point. Of the two limits,
    // 30000 kHz is taken but 5 kHz is refused. The range is quoted in the unit typed: 35M gets
    // MHz, 45000 gets kHz.
    const EntryRow rows[] = {
        {"9580", 9.58, ""},
        {"9580k", 9.58, ""},
        {" 9580 kHz ", 9.58, ""},
        {"9.58M", 9.58, ""},
        {"9.58 mhz", 9.58, ""},
        {"9580.5", 9.5805, ""},
        {"7,1M", 7.1, ""},
        {".5M", 0.5, ""},
        {"30000", 30, ""},
        {"35M", 0, "35 MHz is out of range (0.005 to 30 MHz)"},
        {"45000", 0, "45000 kHz is out of range (5 to 30000 kHz)"},
        {"5k", 0, "5 kHz is out of range (5 to 30000 kHz)"},
        {"abc", 0, "Type a frequency: 9580, 9580k or 9.58M"},
        {"9580x", 0, "Type a frequency: 9580, 9580k or 9.58M"},
        {"-9580", 0, "Type a frequency: 9580, 9580k or 9.58M"},
        {"", 0, "Type a frequency: 9580, 9580k or 9.58M"},
    };
    for (const EntryRow& row : rows) {
        const WebEntry entry = ReadWebEntry(QString::fromUtf8(row.typed), cfg);
        EXPECT_EQ(entry.refusal, QString::fromUtf8(row.refusal)) << row.typed;
        if (row.mhz > 0) {
            ASSERT_TRUE(entry.mhz) << row.typed;
            EXPECT_NEAR(*entry.mhz, row.mhz, 1e-9) << row.typed;
        } else {
            EXPECT_FALSE(entry.mhz) << row.typed;
        }
    }
}

}  // namespace
