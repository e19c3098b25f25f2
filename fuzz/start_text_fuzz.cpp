// The schedule's start texts, typed by the operator or read from Schedule.Dat.
#include "fuzz_support.h"
#include "scheduler/schedule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartFuzzApplication();
    const QString text = QString::fromLatin1(FuzzBytes(data, size));
    (void)StartTextDayNumber(text);
    for (int zone : {-12, 0, 14}) (void)ScheduleStartDay(text, true, zone);
    return 0;
}
