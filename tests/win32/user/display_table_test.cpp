// The headless display answers a full surface table as the SDL display does: the core never asks
// for more surfaces than it has framebuffers, so one more is a broken contract.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "win32/base/capacities.h"
#include "win32/display/headless/headless_display.h"

namespace {

using namespace w32;

struct FillCase {
    const char* name;
    int surfaces;
    bool dies;
};

class HeadlessSurfaces : public testing::TestWithParam<FillCase> {};

TEST_P(HeadlessSurfaces, BeyondTheTableIsAContractFailure) {
    const FillCase& c = GetParam();
    const auto fill = [&c] {
        const Display& d = headless::display();
        d.open();
        for (int i = 0; i < c.surfaces; ++i)
            if (d.createSurface({"s", Rect::fromSize(0, 0, 10, 10), kNoSurface}) == kNoSurface)
                std::exit(3);
        std::exit(0);
    };
    if (c.dies)
        EXPECT_DEATH(fill(), "more surfaces than kMaxSurfaces");
    else
        EXPECT_EXIT(fill(), testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Table, HeadlessSurfaces,
                         testing::Values(FillCase{"Full", kMaxSurfaces, false},
                                         FillCase{"OneTooMany", kMaxSurfaces + 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
