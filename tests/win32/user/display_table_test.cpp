// The headless display's tables: it answers a full surface table as the SDL display does (the
// core never asks for more surfaces than it has framebuffers), and a full input queue alike.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "win32/base/capacities.h"
#include "win32/display/headless/headless_display.h"

namespace {

using namespace w32;

// Each fill runs in a death-test child process, so an abort on overflow cannot end the test
// binary. A fill of exactly the table's capacity must exit with code 0, and one past it must die
// with the named contract message. The fill lambda exits with 3 if a create or push is refused
// before the loop ends, so a refusal inside the table shows as a wrong exit code rather than a
// pass. Both suites share FillCase: its count means surfaces in one suite and events in the other.
// Each instance is named after its case.
struct FillCase {
    const char* name;
    int count;  // surfaces or events
    bool dies;
};

class HeadlessSurfaces : public testing::TestWithParam<FillCase> {};

TEST_P(HeadlessSurfaces, BeyondTheTableIsAContractFailure) {
    const FillCase& c = GetParam();
    const auto fill = [&c] {
        const Display& d = headless::display();
        d.open();
        for (int i = 0; i < c.count; ++i)
            if (d.createSurface({"s", Rect::fromSize(0, 0, 10, 10), kNoSurface}) == kNoSurface)
                std::exit(3);
        // Reached only when all count creations succeeded; the explicit exit gives the death-test
        // child a known code.
        std::exit(0);
    };
    if (c.dies)
        EXPECT_DEATH(fill(), "more surfaces than kMaxSurfaces");
    else
        EXPECT_EXIT(fill(), testing::ExitedWithCode(0), "");
}

class HeadlessEvents : public testing::TestWithParam<FillCase> {};

TEST_P(HeadlessEvents, BeyondTheQueueIsAContractFailure) {
    const FillCase& c = GetParam();
    const auto fill = [&c] {
        headless::display().open();
        for (int i = 0; i < c.count; ++i)
            if (!headless::push(InputEvent{})) std::exit(3);
        std::exit(0);
    };
    if (c.dies)
        EXPECT_DEATH(fill(), "more pending events than kMaxPendingEvents");
    else
        EXPECT_EXIT(fill(), testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Table, HeadlessEvents,
                         testing::Values(FillCase{"Full", kMaxPendingEvents, false},
                                         FillCase{"OneTooMany", kMaxPendingEvents + 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Table, HeadlessSurfaces,
                         testing::Values(FillCase{"Full", kMaxSurfaces, false},
                                         FillCase{"OneTooMany", kMaxSurfaces + 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
