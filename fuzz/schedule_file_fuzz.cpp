// Schedule.Dat as a hand edit or a damaged disk may leave it (the file's text, as the loader
// reads it), then armed as at start-up.
#include "core/receiver_state.h"
#include "fuzz_support.h"
#include "scheduler/schedule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Context ctx;
    (void)ParseSchedule(QString::fromLatin1(FuzzBytes(data, size)), ctx.schedule);
    ArmNextSchedule({ctx.schedule, ctx.arming, ctx.cfg, ctx.ProgramFolder});
    for (int i = 1; i <= 64; ++i) (void)ScheduleFreqText(ctx.schedule[i].FreqMHz, i % 2 == 0);
    return 0;
}
