// Schedule.Dat as a hand edit or a damaged disk may leave it, then armed as at start-up.
#include "core/receiver_state.h"
#include "fuzz_support.h"
#include "scheduler/schedule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzApplication();
    static FuzzFolder folder;
    folder.Put(QStringLiteral("Schedule.Dat"), data, size);
    Context ctx;
    (void)LoadSchedule(folder.path(), ctx.schedule);
    ArmNextSchedule(ctx);
    for (int i = 1; i <= 64; ++i) (void)ScheduleFreqText(ctx.schedule[i].FreqMHz, i % 2 == 0);
    folder.Clear();
    return 0;
}
