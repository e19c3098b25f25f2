// How long the settings load and save take from a settings file that a broken tool filled
// with junk keys (200 000 by default, or the first argument).
#include "core/receiver_state.h"
#include "memories/button_memories.h"
#include "platform/qsettings_store.h"
#include "scheduler/schedule.h"
#include "settings/settings.h"
#include "settings/settings_fields.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

// The two timed spans each cover a store's whole life: it is built after the timer starts and
// destroyed at its brace before the time is read, so what its constructor and destructor do is
// counted too.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // An argument that is not a number reads as 0, and the run then measures a file with no junk
    // keys.
    const int junk = argc > 1 ? QByteArray(argv[1]).toInt() : 200000;
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("Corlan.conf");
    {
        // The block ends the life of f, which flushes and closes the file before a store opens the
        // same path.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return 1;
        QByteArray conf = "[Radio Defaults]\nLastFrequency=9.58\n";
        for (int i = 0; i < junk; ++i) conf += "junk" + QByteArray::number(i) + "=x\n";
        f.write(conf);
    }
    const ScreenTwips screen{15360, 11520};
    SettingsFields cfg;
    RadioStates radio;
    ButtonMemories buttons;
    ScheduleTable schedule;
    const QString folder;
    QElapsedTimer timer;
    timer.start();
    {
        QSettingsStore store(path);
        LoadSettings({cfg, radio, buttons, schedule, folder}, store, screen);
    }
    // restart() returns the load time and begins again from zero, so the save time does not
    // include it.
    const qint64 loadMs = timer.restart();
    {
        QSettingsStore store(path);
        SaveSettings({cfg, radio, buttons, schedule, folder}, store);
    }
    const qint64 saveMs = timer.elapsed();
    std::printf("%d junk keys: load %lld ms, save %lld ms (frequency %g)\n", junk, static_cast<long long>(loadMs),
                static_cast<long long>(saveMs), radio.rx.CurFreqMHz);
    return 0;
}
