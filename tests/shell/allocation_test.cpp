// After start-up nothing allocates: a long session of presses, tool switches, verdict boxes and
// paints runs on fixed tables alone.

#include "allocation_counter.h"
#include "program.h"
#include "shell/control_names.h"

namespace test {
namespace {

using w32::MouseButton;
using w32::testing::Session;

class Allocations : public Program {};

// Counting starts at the first scripted step, after WinMain has set up and painted, and stops at
// the last step, so only the session's presses are measured.
TEST_F(Allocations, NoneAfterTheFirstPaint) {
    if (!canCountAllocations()) GTEST_SKIP() << "the sanitizer owns the allocator";
    std::string tree;
    // The 31 values, i*7%50, begin 7 14 21 28 35 42 49 6 and fill five full levels of 1+2+4+8+16
    // nodes.
    for (int i = 1; i <= 31; ++i)
        tree += std::to_string(i * 7 % 50) + " ";
    treeFile(tree);
    // Detaches the transcript that SetUp attached, whose callback appends to lines, so the
    // recording of lines is not counted.
    session.watch(nullptr);
    // Stays -1 if the stop step never runs, which fails the final check.
    long allocations = -1;
    session.then([](Session&) { startCountingAllocations(); });
    // A deterministic walk over every kind of press: tools, nodes, misses, commands, boxes.
    const int tools[] = {ControlId("remove"), ControlId("swap"), ControlId("none")};
    const int commands[] = {ControlId("verify"), ControlId("record"), ControlId("result")};
    unsigned seed = 12345;
    // A linear congruential step from a fixed seed makes the walk the same on every run; the bits
    // from 16 up, reduced mod n, pick the case.
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int i = 0; i < 1000; ++i) {
        switch (next(6)) {
            case 0:
                session.clickOnControl(tools[next(3)]);
                break;
            case 1:
                // The wait lets the command's box open, and Return closes it.
                session.clickOnControl(commands[next(3)]).wait(1000).key(VK_RETURN);
                break;
            case 2: {
                POINT p = nodeCentre(1 + static_cast<int>(next(31)));
                session.click(p.x, p.y);
                break;
            }
            case 3:
                // Any point of the 1214 by 635 client area, controls and status bar included.
                session.click(static_cast<int>(next(1214)), static_cast<int>(next(635)));
                break;
            case 4:
                session.click(static_cast<int>(next(1214)), static_cast<int>(next(635)),
                              MouseButton::Right);
                break;
            case 5:
                session.key(VK_RETURN);
                break;
        }
        session.wait(1000);
    }
    session.then([&](Session&) { allocations = stopCountingAllocations(); });
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace test
