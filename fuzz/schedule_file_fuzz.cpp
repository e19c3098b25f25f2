// Schedule.Dat as a hand edit or a damaged disk may leave it (the file's text, as the loader
// reads it), then armed as at start-up.
#include "core/receiver_state.h"
#include "fuzz_support.h"
#include "scheduler/schedule.h"
#include "settings/settings_fields.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ScheduleTable schedule;
    ScheduleArming arming;
    SettingsFields cfg;
    const QString folder;
    (void)ParseSchedule(QString::fromLatin1(FuzzBytes(data, size)), schedule);
    ArmNextSchedule({schedule, arming, cfg, folder});
    for (int i = 1; i <= 64; ++i) (void)ScheduleFreqText(schedule[i].FreqMHz, i % 2 == 0);
    return 0;
}
