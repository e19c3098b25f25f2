#pragma once
// A test that needs a tool the machine may lack (an X server, xdotool, xclip, pulseaudio, sox)
// skips without it, so a developer can run it alone anywhere. scripts/test.sh installs every
// tool and sets CORLAN_REQUIRE_TOOLS=1: there the same absence fails the test, so a full run
// never passes with part of it not run.
//     if (!found) SKIP_WITHOUT_TOOL() << "xclip missing";

#include <QtGlobal>
#include <gtest/gtest.h>

inline bool ToolsRequired() { return qEnvironmentVariableIntValue("CORLAN_REQUIRE_TOOLS") == 1; }

#define SKIP_WITHOUT_TOOL()                                                                         \
    return GTEST_MESSAGE_(                                                                          \
        ToolsRequired() ? "A tool is missing, and CORLAN_REQUIRE_TOOLS=1 asks for all" : "Skipped", \
        ToolsRequired() ? ::testing::TestPartResult::kFatalFailure : ::testing::TestPartResult::kSkip)
