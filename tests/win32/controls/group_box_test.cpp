// Group boxes answer HTTRANSPARENT: a press on their frame, caption or inside reaches the window
// below, while their own children still take presses.

#include <gtest/gtest.h>

#include "harness.h"
#include "win32/testing/session.h"

using namespace controls_test;
using w32::testing::Session;

namespace {

// Installs a scene built by buildPanel and runs testWinMain in the session; every test calls it
// last, after queuing its steps on s.
void runPanel(Session& s) {
    Scene scene;
    scene.build = buildPanel;
    setScene(scene);
    s.run(testWinMain);
}

struct PressCase {
    const char* name;
    POINT at;  // main window client coordinates
};

class GroupBoxPress : public testing::TestWithParam<PressCase> {};

TEST_P(GroupBoxPress, ReachesTheWindowBelow) {
    const PressCase& c = GetParam();
    Session s;
    // Clearing the log first makes the counts below cover only the click.
    s.then([](Session&) { clearLog(); });
    s.click(c.at.x, c.at.y);
    s.then([&](Session&) {
        // The group box sees no button-down, and the main window sees exactly one.
        EXPECT_EQ(countOf(panel().actions, WM_LBUTTONDOWN), 0);
        ASSERT_EQ(countOf(mainWindow(), WM_LBUTTONDOWN), 1);
        // Each button-down the main window got must carry the click point unchanged: LOWORD is x
        // and HIWORD is y, in client coordinates.
        for (int i = 0; i < logSize(); ++i) {
            const Event& e = logAt(i);
            if (e.to != mainWindow() || e.message != WM_LBUTTONDOWN) continue;
            EXPECT_EQ(LOWORD(e.lParam), c.at.x);
            EXPECT_EQ(HIWORD(e.lParam), c.at.y);
        }
    });
    runPanel(s);
}

// The group box spans x 1026 to 1175 and y 15 to 178, with its frame top at y 21, so these points
// lie on its caption, frame, inside and on a second box further down.
INSTANTIATE_TEST_SUITE_P(
    Table, GroupBoxPress,
    testing::Values(PressCase{"Caption", {1045, 20}}, PressCase{"TopEdge", {1150, 21}},
                    PressCase{"LeftEdge", {1026, 140}}, PressCase{"RightEdge", {1175, 140}},
                    PressCase{"BottomEdge", {1100, 178}}, PressCase{"Inside", {1100, 150}},
                    PressCase{"InsideTheOtherBox", {1100, 340}}),
    [](const testing::TestParamInfo<PressCase>& info) { return info.param.name; });

TEST(GroupBox, ItsChildrenStillTakePresses) {
    Session s;
    s.then([](Session&) { clearLog(); });
    // Radio 1 lies inside the group box, yet the press must stop at the radio and not pass through
    // to the main window.
    s.click(kRadioCentre[1].x, kRadioCentre[1].y);
    s.then([&](Session&) {
        EXPECT_EQ(countOf(panel().radios[1], WM_LBUTTONDOWN), 1);
        EXPECT_EQ(countOf(mainWindow(), WM_LBUTTONDOWN), 0);
    });
    runPanel(s);
}

struct HitCase {
    const char* name;
    HWND (*window)();
    LRESULT expected;
};

class ButtonHitTest : public testing::TestWithParam<HitCase> {};

TEST_P(ButtonHitTest, OnlyTheGroupBoxIsTransparent) {
    const HitCase& c = GetParam();
    Session s;
    s.then([&](Session&) {
        HWND w = c.window();
        RECT r;
        GetWindowRect(w, &r);
        // Two pixels inside the window's top-left corner, in screen coordinates as WM_NCHITTEST
        // takes them.
        LPARAM inside = MAKELPARAM(r.left + 2, r.top + 2);
        EXPECT_EQ(SendMessageA(w, WM_NCHITTEST, 0, inside), c.expected);
    });
    runPanel(s);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ButtonHitTest,
    testing::Values(HitCase{"GroupBox", [] { return panel().actions; }, HTTRANSPARENT},
                    HitCase{"RadioButton", [] { return panel().radios[0]; }, HTCLIENT},
                    HitCase{"PushButton", [] { return panel().buttons[0]; }, HTCLIENT}),
    [](const testing::TestParamInfo<HitCase>& info) { return info.param.name; });

TEST(GroupBox, HasNoCheckAndNoClick) {
    Session s;
    s.then([&](Session&) {
        clearLog();
        // Setting the check and sending a click must leave the box unchecked and send no
        // WM_COMMAND to its parent.
        SendMessageA(panel().actions, BM_SETCHECK, BST_CHECKED, 0);
        SendMessageA(panel().actions, BM_CLICK, 0, 0);
        EXPECT_EQ(SendMessageA(panel().actions, BM_GETCHECK, 0, 0), BST_UNCHECKED);
        EXPECT_EQ(countOf(mainWindow(), WM_COMMAND), 0);
    });
    runPanel(s);
}

}  // namespace
