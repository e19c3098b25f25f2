#pragma once
// What the tests hand the rules that take named stores, made from the test's own stores.

#include "core/receiver_state.h"
#include "scheduler/schedule.h"
#include "settings/settings_keys.h"

inline ScheduleBook BookOf(Context& ctx) { return {ctx.schedule, ctx.arming, ctx.cfg, ctx.ProgramFolder}; }
inline SettingsTargets TargetsOf(Context& ctx) {
    return {ctx.cfg, SettingsReceiverState(ctx), SettingsAudioState(ctx), SettingsLinkState(ctx)};
}
