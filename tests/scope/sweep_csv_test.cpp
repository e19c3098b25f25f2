/*
 * Checks that a sweep becomes CSV text with one line per sample, giving the frequency in Hz and
 * the raw reading, and that saving either writes exactly that text or fails with the path in the
 * message.
 */
#include "scope/scope_setup.h"
#include "scope/sweep_csv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

ScopeState WideSweep() {
    SettingsFields cfg;
    ScopeState s;
    s.SweepWidth = 0.5;
    SetupFreqs(s, 10, cfg);
    // Sample i belongs to StartFreq + i * SampleStep, so numbering starts at 1 and the first
    // frequency is 9.751 MHz, not 9.750.
    for (int i = 1; i <= kScopeSamples; ++i) {
        s.Samples[i].Raw = static_cast<int16_t>(i);
        s.Samples[i].Display = static_cast<int16_t>(5 * i);  // the gain never reaches the file
    }
    return s;
}

TEST(SweepCsv, OneLinePerSampleWithItsFrequencyInHz) {
    const QList<QByteArray> lines = SweepCsv(WideSweep()).split('\n');
    // The header, 500 samples and the empty piece that split leaves after the last newline.
    ASSERT_EQ(lines.size(), 1 + 500 + 1);
    EXPECT_EQ(lines[0], "Frequency (Hz),Reading\r");
    EXPECT_EQ(lines[1], "9751000,1\r");
    EXPECT_EQ(lines[500], "10250000,500\r");
    EXPECT_TRUE(lines[501].isEmpty());
}

TEST(SweepCsv, WritesTheFileWholeAndNamesItOnFailure) {
    QTemporaryDir dir;
    const QString path = dir.filePath("band.csv");
    ASSERT_TRUE(SaveSweepCsv(path, WideSweep()));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), SweepCsv(WideSweep()));

    // The parent folders do not exist, so the file cannot be created there.
    const QString missing = dir.filePath("no/such/folder/band.csv");
    QString error;
    EXPECT_FALSE(SaveSweepCsv(missing, WideSweep(), &error));
    EXPECT_TRUE(error.contains(missing));
}

}  // namespace
