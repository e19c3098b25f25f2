/*
 * Checks a settings store kept in a conf file, first by itself and then together with LoadSettings
 * and SaveSettings. A test either puts raw text in place with WriteConf or writes through a store
 * and calls Sync, then looks at the result through ConfText or a store opened on the same path.
 * Sync has to come before the file is inspected, since written values may still be pending until
 * then. The round trip sends a value for each key from the file through LoadSettings into
 * TestStores, and from there through SaveSettings into a memory store for comparison.
 */
#include "core/receiver_state.h"
#include "core/tables.h"
#include "platform/qsettings_store.h"
#include "settings/settings.h"
#include "support/memory_settings_store.h"
#include "support/qt_print.h"
#include "tests/support/test_stores.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cmath>
#include <gtest/gtest.h>

namespace {
const ScreenTwips kScreen{1e6, 1e6};  // large enough that no position is corrected

// Each test gets a settings file of its own.
class QSettingsStoreTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString ConfPath() const { return QDir(dir.path()).filePath("RX-320_Velmor/Corlan.conf"); }
    // A file that cannot be opened gives empty text, so a check that something is absent proves
    // little unless another check finds something present.
    QByteArray ConfText() {
        QFile f(ConfPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void WriteConf(const QByteArray& text) {
        // QFile does not create missing parent folders. Opening with WriteOnly then drops whatever
        // an earlier call left in the file.
        QDir().mkpath(QFileInfo(ConfPath()).path());
        QFile f(ConfPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

TEST(QSettingsStoreLocation, FileIsCorlanConfUnderXdgConfigHome) {
    // With no path given, the location follows XDG_CONFIG_HOME, which must already be set when the
    // store is made.
    QSettingsStore store;
    store.Write("AVersion", "1.17e");
    ASSERT_TRUE(store.Sync());
    const QString expected = qEnvironmentVariable("XDG_CONFIG_HOME") + "/RX-320_Velmor/Corlan.conf";
    EXPECT_EQ(store.FileName(), expected);
    QFile f(expected);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // The space in the section name is stored as %20 in the file.
    EXPECT_TRUE(text.contains("[Radio%20Defaults]")) << text.constData();
    EXPECT_TRUE(text.contains("AVersion=1.17e")) << text.constData();
}

// The keys are listed once per store: what the store itself writes or removes afterwards must
// still be found, in any letter case, among thousands of foreign keys.
TEST_F(QSettingsStoreTest, KeysListedOnceFollowEveryWriteAndRemoval) {
    QByteArray conf = "[Radio Defaults]\nlastfrequency=7.1\nLASTFREQUENCY=9.58\n";
    for (int i = 0; i < 5000; ++i) conf += "junk" + QByteArray::number(i) + "=x\n";
    WriteConf(conf);
    QSettingsStore store(ConfPath());
    // Capitals sort before small letters, so LASTFREQUENCY leads although it stands second in the
    // text.
    EXPECT_EQ(store.Read("LastFrequency").value_or(""), "9.58");  // the first in the file's key order
    store.Write("LastFrequency", "5");
    EXPECT_EQ(store.Read("lastFREQUENCY").value_or(""), "5");
    store.Write("NewKey", "new");
    EXPECT_EQ(store.Read("newkey").value_or(""), "new");
    EXPECT_EQ(store.Read("JUNK4999").value_or(""), "x");
    ASSERT_TRUE(store.Sync());
    // The file began with two spellings of this key; after one write a single line may remain.
    EXPECT_EQ(ConfText().toLower().count("lastfrequency="), 1);
    store.DeleteSection();
    EXPECT_FALSE(store.Read("NewKey"));
    EXPECT_FALSE(store.Read("junk1"));
    // The store must stay usable after its section is gone: a key written now is found again under
    // another spelling.
    store.Write("LastFrequency", "6");
    EXPECT_EQ(store.Read("LASTFREQUENCY").value_or(""), "6");
}

TEST_F(QSettingsStoreTest, KeysMatchWithoutRegardToCaseAndAreNeverDoubled) {
    {
        QSettingsStore store(ConfPath());
        store.Write("VFO0string", "10,AM,4800,2,100,0,0,0");
        ASSERT_TRUE(store.Sync());
    }
    // This store did not write the key itself, so it has to find the old spelling among the keys
    // it lists.
    QSettingsStore store(ConfPath());
    EXPECT_EQ(store.Read("vfo0STRING").value_or(""), "10,AM,4800,2,100,0,0,0");
    store.Write("VFO0String", "7.1,LSB,2100,2,100,0,0,0");
    ASSERT_TRUE(store.Sync());
    EXPECT_EQ(store.Read("VFO0string").value_or(""), "7.1,LSB,2100,2,100,0,0,0");
    EXPECT_EQ(ConfText().toLower().count("vfo0string"), 1) << ConfText().constData();
    // The spelling of the latest write replaces the one already in the file.
    EXPECT_TRUE(ConfText().contains("VFO0String=")) << ConfText().constData();

    store.DeleteSection();
    ASSERT_TRUE(store.Sync());
    EXPECT_FALSE(store.Read("VFO0String"));
}

// A distinct value of the field's kind for every key, in the form SaveSettings writes.
QString DistinctText(const SettingKey& key, int index) {
    const QLatin1String name(key.readName);
    const auto width = [index] { return Tables::FilterWidths[index % Tables::kFilterCount]; };
    if (name.endsWith(QLatin1String("FilterProfile"))) return QString("900,600,525,450,375,%1").arg(width());
    if (name == QLatin1String("AutoOffsetString"))
        return QString("-1.5") + QString(",0").repeated(30) + QString(",%1").arg(index);
    // Values with a check must pass it to come back: frequencies inside the limits chosen here.
    if (name == QLatin1String("MinFreq")) return "1.5";
    // Together with MinFreq this leaves 1.5 to 29.5, while the frequencies made below run from
    // 2.25 to 21.25.
    if (name == QLatin1String("MaxFreq")) return "29.5";
    switch (key.check) {
    case ValueCheck::Frequency: return QString("%1.25").arg(2 + index % 20);
    // Both %1 marks take the same number and the index makes the text distinct: index 23 gives
    // "5.25,LSB,2100,3,50,-5,0,23".
    case ValueCheck::VfoString: return QString("%1.25,LSB,2100,3,50,-%1,0,%2").arg(2 + index % 20).arg(index);
    case ValueCheck::Step: return QString::number(Tables::StepValues[index % Tables::StepValues.size()]);
    case ValueCheck::Mode: return index % 2 ? "USB" : "CW";
    case ValueCheck::FilterWidth: return QString::number(width());
    default: break;
    }
    // A fresh set of stores shows the field's type and its default. A bool gets the opposite of
    // that default, so a key that was never loaded cannot pass unnoticed.
    TestStores probe;
    const FieldRef field = key.field(probe.Targets());
    if (std::holds_alternative<bool*>(field)) return *std::get<bool*>(field) ? "False" : "True";
    if (std::holds_alternative<QString*>(field)) return QString("text %1, with, commas").arg(index);
    // A limit that is not finite means the key has no range; numbers then start from 1 with a span
    // of 1000.
    const bool ranged = std::isfinite(key.low);
    const int span = ranged ? static_cast<int>(key.high - key.low) : 1000;
    const double base = ranged ? key.low : 1;
    // The quarter shows whether fractions survive, and the remainder keeps the value under the
    // upper limit: for 0 to 10, index 12 gives 2.25.
    if (std::holds_alternative<double*>(field)) return QString::number(base + index % span + 0.25);
    // Whole numbers may reach both limits: for 0 to 10, index 9 gives 10 and index 10 gives 0.
    return QString::number(base + (index + 1) % (span + 1));
}

TEST_F(QSettingsStoreTest, EveryKeyRoundTripsThroughTheFile) {
    const auto keys = SettingKeys();
    {
        QSettingsStore store(ConfPath());
        for (int i = 0; i < static_cast<int>(keys.size()); ++i)
            store.Write(QString::fromLatin1(keys[i].writeName), DistinctText(keys[i], i));
        ASSERT_TRUE(store.Sync());
    }
    TestStores ctx;
    {
        QSettingsStore store(ConfPath());
        LoadSettings(ctx.Load(), store, kScreen);
    }
    ParseFilterProfiles(ctx.cfg);
    ParseAutoOffsets(ctx.cfg);
    // What the main window does at start and the squelch knob keeps until exit.
    ctx.start.rx.PBTValue = ctx.cfg.LastPBTValue;
    ctx.start.audio.SquelchKnob = ctx.cfg.LastSquelchValue;
    MemorySettingsStore saved;
    SaveSettings(ctx.Save(), saved);
    // DistinctText depends only on key and index, so calling it again yields the text written at
    // the start. It never yields "<absent>", so a key that was not saved shows up as such.
    for (int i = 0; i < static_cast<int>(keys.size()); ++i)
        EXPECT_EQ(saved.Read(QString::fromLatin1(keys[i].readName)).value_or("<absent>"), DistinctText(keys[i], i))
            << keys[i].readName;
}

TEST_F(QSettingsStoreTest, HandEditedFileStillReads) {
    WriteConf(
        "[Radio%20Defaults]\n"
        "vfo0string=10,USB,2100,2,100,0,0,0\n"
        "AMFilterProfile=8000,6000,5700,5100,4800,4200\n"
        "BSTime=fast\n"
        "MinFreq=0.01 MHz\n"
        "LastFrequency=\"9.58\"\n"
        "KHZ=true\n"
        "ShowBandName = 0\n");
    QSettingsStore store(ConfPath());
    TestStores ctx;
    LoadSettings(ctx.Load(), store, kScreen);
    // QSettings takes unquoted commas as list separators, so the store must join the parts again
    // to return the whole string.
    EXPECT_EQ(ctx.start.rx.VfoStrings[0], "10,USB,2100,2,100,0,0,0");
    EXPECT_EQ(ctx.cfg.AMFilterProfile, "8000,6000,5700,5100,4800,4200");
    // "fast" is no number, and the field must hold 400 rather than 0.
    EXPECT_EQ(ctx.cfg.BSTime, 400);
    // The leading number counts and the unit after it is ignored.
    EXPECT_EQ(ctx.cfg.MinFreq, 0.01);
    EXPECT_EQ(ctx.start.rx.CurFreqMHz, 9.58);
    EXPECT_TRUE(ctx.cfg.KHZ);
    EXPECT_FALSE(ctx.cfg.ShowBandName);
    EXPECT_EQ(ctx.start.rx.CurModeName, "AM");  // missing
    EXPECT_EQ(ctx.start.rx.VfoStrings[1], "5.0,AM,4800,2,100,0,0,0");
}

TEST_F(QSettingsStoreTest, SyncReportsAStoreThatCannotBeWritten) {
    // An ordinary file stands where a folder is needed, so the path cannot be created whatever the
    // user's rights.
    QTemporaryFile notAFolder;
    ASSERT_TRUE(notAFolder.open());
    QSettingsStore store(notAFolder.fileName() + "/RX-320_Velmor/Corlan.conf");
    store.Write("AVersion", "1.17e");
    EXPECT_FALSE(store.Sync());
}
// A line without "=" is a fault of the read, not of the write: the file is written whole (that
// line dropped) and Sync says so. A folder gone after the read still fails.
TEST_F(QSettingsStoreTest, ALineTheReadCouldNotTakeIsNoWriteFailure) {
    for (const bool folderGone : {false, true}) {
        SCOPED_TRACE(folderGone ? "folder gone" : "folder there");
        WriteConf("[Radio%20Defaults]\nAVersion=1.17e\nnot a key line\nKHZ=True\n");
        QSettingsStore store(ConfPath());
        // KHZ stands after the malformed line, so reading must carry on past it.
        EXPECT_EQ(store.Read("KHZ").value_or(""), "True");
        const QString folder = QFileInfo(ConfPath()).path();
        if (folderGone) {
            // Removing the folder is not enough, because QSettings creates missing folders when it
            // writes; a file of the same name blocks that.
            ASSERT_TRUE(QDir(folder).removeRecursively());
            QFile blocker(folder);
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        }
        store.Write("LastFrequency", "9.58");
        if (folderGone) {
            EXPECT_FALSE(store.Sync());
            EXPECT_FALSE(store.Sync());  // still pending, still failing
            ASSERT_TRUE(QFile::remove(folder));
            continue;
        }
        // QSettings still reports the format error from reading, so Sync must tell it apart from a
        // failed write.
        EXPECT_TRUE(store.Sync());
        const QByteArray text = ConfText();
        EXPECT_TRUE(text.contains("LastFrequency=9.58")) << text.constData();
        EXPECT_TRUE(text.contains("KHZ=True")) << text.constData();
        EXPECT_FALSE(text.contains("not a key line")) << text.constData();
    }
}
}  // namespace
