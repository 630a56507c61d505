// The tallest tree that fits, and the refusal of a taller one.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "golden.h"
#include "model/heap_tree.h"
#include "program.h"
#include "shell/control_names.h"
#include "win32/display/headless/headless_display.h"
#include "win32/user/current_display.h"

using w32::testing::Session;

namespace test {
namespace {

std::string numbers(int count) {
    std::string s;
    for (int i = 1; i <= count; ++i)
        s += std::to_string(i) + " ";
    return s;
}

class Drawing : public Program {};

// The real DrawTree, photographed by the session: the divider, the edges, the nodes with their
// labels, and the root filled red as the first pick of a swap.
TEST_F(Drawing, ASmallTreeWithAPickMatchesItsGolden) {
    treeFile("42 -5 7");
    const std::string shot = std::string(HEAPTREE_OUTPUT_DIR) + "/draw_tree.screenshot.png";
    const POINT root = nodeCentre(1);
    session.clickOnControl(ControlId("swap")).click(root.x, root.y).then([&](Session& s) {
        EXPECT_EQ(HeapTree.firstPick, 1);
        ASSERT_TRUE(Session::screenshot(s.mainWindow(), shot.c_str()));
    });
    EXPECT_EQ(run(), 0);
    std::vector<w32::Pixel> pixels;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(golden::loadPng(shot, pixels, width, height));
    // The tree's area with the whole divider, above the status bar: the controls are not
    // DrawTree's.
    const w32::Canvas tree{pixels.data(), std::min(width, 992), std::min(height, 600), width};
    golden::expectMatchesGolden(HEAPTREE_GOLDEN_DIR, HEAPTREE_OUTPUT_DIR, "draw_tree", tree);
}

TEST_F(Drawing, SixtyThreeNodesAreDrawnDownToTheLastOne) {
    treeFile(numbers(63));
    session.then([](Session& s) {
        EXPECT_EQ(HeapTree.nodeCount, 63);
        POINT last = nodeCentre(63);
        EXPECT_EQ(last.x, 965);
        EXPECT_EQ(Session::pixel(s.mainWindow(), last.x, last.y + 10), kWhite);
    });
    EXPECT_EQ(run(), 0);
}

// What the refused program leaves behind, checked as the process ends.
Session* refused = nullptr;

void reportRefusal(int status, void*) {
    HWND main = refused->mainWindow();
    int dark = 0;
    for (int y = 100; y < 120; ++y)
        for (int x = 100; x < 1000; ++x)
            if (Session::pixel(main, x, y) == kBlack) ++dark;
    std::fprintf(stderr, "status %d after %u ms, %s message, tree %s\n", status,
                 w32::display().now(), dark > 500 ? "with" : "without",
                 Session::pixel(main, 500, 59) == kWhite ? "drawn" : "not drawn");
}

TEST_F(Drawing, SixtyFourNodesShowTheRefusalAndEndAfterFiveSeconds) {
    treeFile(numbers(64));
    EXPECT_EXIT(
        {
            refused = &session;
            on_exit(reportRefusal, nullptr);
            run();
        },
        testing::ExitedWithCode(0), "status 0 after 5000 ms, with message, tree not drawn");
}

}  // namespace
}  // namespace test
