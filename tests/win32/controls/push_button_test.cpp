// Push buttons: the press cycle (press, leave, come back, release, cancel) as the table in the
// button's source states it; disabled buttons; BM_CLICK and BM_SETSTATE.

#include <gtest/gtest.h>

#include <vector>

#include "harness.h"
#include "win32/testing/session.h"

using namespace controls_test;
using w32::MouseButton;
using w32::testing::Session;

namespace {

// The first button's centre in the coordinates Session uses, and a point that lies off that
// button.
constexpr POINT kCentre = kButtonCentre[0];
constexpr POINT kOutside{500, 300};

HWND button() {
    return panel().buttons[0];
}

// Counts the WM_COMMAND messages with BN_CLICKED from control 1 that reached the main window since
// the log was last cleared.
int clicks() {
    return commandsTo(mainWindow(), MAKEWPARAM(1, BN_CLICKED));
}

// Reads only the BST_PUSHED bit of BM_GETSTATE, so the pushed look is checked apart from focus or
// check bits.
bool pushed() {
    return (SendMessageA(button(), BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
}

void runPanel(Session& s) {
    Scene scene;
    scene.build = buildPanel;
    setScene(scene);
    s.run(testWinMain);
}

// --- the press cycle -----------------------------------------------------------------------------

enum class Step {
    PressInside,
    PressOutside,
    ReleaseInside,
    ReleaseOutside,
    MoveInside,  // what the window manager delivers to the capturing button
    MoveOutside,
    LoseCapture,  // another window takes the capture
    LoseFocus,
    CancelMode,
    RightClick,
    MiddleClick,
    ExpectPushed,
    ExpectNotPushed,
};

struct CycleCase {
    const char* name;
    std::vector<Step> steps;
    int clicks;
};

// Sent straight to the button, with the left button held and in the button's client coordinates.
// In the 100 x 25 button, (50, 12) is inside and (-30, 12) is left of it.
void sendMove(int x, int y) {
    SendMessageA(button(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
}

// Presses, releases and clicks go through the session's input. All other steps run as plain steps
// between the input.
void addStep(Session& s, Step step) {
    switch (step) {
        case Step::PressInside:
            s.press(kCentre.x, kCentre.y);
            break;
        case Step::PressOutside:
            s.press(kOutside.x, kOutside.y);
            break;
        case Step::ReleaseInside:
            s.release(kCentre.x, kCentre.y);
            break;
        case Step::ReleaseOutside:
            s.release(kOutside.x, kOutside.y);
            break;
        case Step::MoveInside:
            s.then([](Session&) { sendMove(50, 12); });
            break;
        case Step::MoveOutside:
            s.then([](Session&) { sendMove(-30, 12); });
            break;
        case Step::LoseCapture:
            s.then([](Session&) { SetCapture(mainWindow()); });
            break;
        case Step::LoseFocus:
            s.then([](Session&) { SetFocus(mainWindow()); });
            break;
        case Step::CancelMode:
            s.then([](Session&) { SendMessageA(button(), WM_CANCELMODE, 0, 0); });
            break;
        case Step::RightClick:
            s.click(kCentre.x, kCentre.y, MouseButton::Right);
            break;
        case Step::MiddleClick:
            s.click(kCentre.x, kCentre.y, MouseButton::Middle);
            break;
        case Step::ExpectPushed:
            // A pushed button must also hold the capture, which is what lets it see the release
            // outside itself.
            s.then([](Session&) {
                EXPECT_TRUE(pushed());
                EXPECT_EQ(GetCapture(), button());
            });
            break;
        case Step::ExpectNotPushed:
            s.then([](Session&) { EXPECT_FALSE(pushed()); });
            break;
    }
}

class PressCycle : public testing::TestWithParam<CycleCase> {};

// The log is cleared before the steps so only this cycle's clicks count. Every case must end
// released and without the button holding the capture.
TEST_P(PressCycle, ClicksOnlyOnAReleaseInsideAfterAPressInside) {
    const CycleCase& c = GetParam();
    Session s;
    s.then([](Session&) { clearLog(); });
    for (Step step : c.steps)
        addStep(s, step);
    s.then([&](Session&) {
        EXPECT_EQ(clicks(), c.clicks);
        EXPECT_FALSE(pushed()) << "every cycle ends released";
        EXPECT_NE(GetCapture(), button());
        // LoseCapture gives the capture to the main window. It is released here so it does not
        // outlast the case.
        if (GetCapture() == mainWindow()) ReleaseCapture();
    });
    runPanel(s);
}

using S = Step;
// A lost capture, lost focus or WM_CANCELMODE ends the press, so the later release inside sends no
// click. A press that started elsewhere, a move with no press, and the right or middle button
// never push the button.
INSTANTIATE_TEST_SUITE_P(
    Table, PressCycle,
    testing::Values(
        CycleCase{"ReleaseInside", {S::PressInside, S::ExpectPushed, S::ReleaseInside}, 1},
        CycleCase{"ReleaseOutside", {S::PressInside, S::ReleaseOutside, S::ExpectNotPushed}, 0},
        CycleCase{"LeaveAndComeBack",
                  {S::PressInside, S::MoveOutside, S::ExpectNotPushed, S::MoveInside,
                   S::ExpectPushed, S::ReleaseInside},
                  1},
        CycleCase{"LeaveAndReleaseOutside",
                  {S::PressInside, S::MoveOutside, S::ExpectNotPushed, S::ReleaseOutside},
                  0},
        CycleCase{"CaptureLost",
                  {S::PressInside, S::LoseCapture, S::ExpectNotPushed, S::ReleaseInside},
                  0},
        CycleCase{
            "FocusLost", {S::PressInside, S::LoseFocus, S::ExpectNotPushed, S::ReleaseInside}, 0},
        CycleCase{
            "CancelMode", {S::PressInside, S::CancelMode, S::ExpectNotPushed, S::ReleaseInside}, 0},
        CycleCase{"PressedElsewhere", {S::PressOutside, S::ReleaseInside, S::ExpectNotPushed}, 0},
        CycleCase{"MoveWithoutPress", {S::MoveInside, S::ExpectNotPushed}, 0},
        CycleCase{"RightButton", {S::RightClick, S::ExpectNotPushed}, 0},
        CycleCase{"MiddleButton", {S::MiddleClick, S::ExpectNotPushed}, 0}),
    [](const testing::TestParamInfo<CycleCase>& info) { return info.param.name; });

// The second press of a double click arrives as WM_LBUTTONDBLCLK and still counts as a press. The
// pair of clicks therefore gives 2.
TEST(PushButton, DoubleClickIsTwoClicks) {
    Session s;
    s.then([](Session&) { clearLog(); });
    s.doubleClick(kCentre.x, kCentre.y);
    s.then([&](Session&) {
        EXPECT_EQ(countOf(button(), WM_LBUTTONDBLCLK), 1);
        EXPECT_EQ(clicks(), 2);
    });
    runPanel(s);
}

TEST(PushButton, ClickTakesTheFocus) {
    Session s;
    s.click(kCentre.x, kCentre.y);
    s.then([&](Session&) { EXPECT_EQ(GetFocus(), button()); });
    runPanel(s);
}

// --- disabled ------------------------------------------------------------------------------------

TEST(PushButton, DisabledSendsNothingAndItsPressGoesToTheParent) {
    Session s;
    s.then([](Session&) {
        EnableWindow(button(), FALSE);
        clearLog();
    });
    s.click(kCentre.x, kCentre.y);
    s.then([&](Session&) {
        EXPECT_EQ(clicks(), 0);
        EXPECT_EQ(countOf(button(), WM_LBUTTONDOWN), 0);
        ASSERT_EQ(countOf(mainWindow(), WM_LBUTTONDOWN), 1);
        for (int i = 0; i < logSize(); ++i) {
            const Event& e = logAt(i);
            if (e.to != mainWindow() || e.message != WM_LBUTTONDOWN) continue;
            EXPECT_EQ(LOWORD(e.lParam), kCentre.x);
            EXPECT_EQ(HIWORD(e.lParam), kCentre.y);
        }
    });
    runPanel(s);
}

// Disabling the button between press and release clears the pushed state and frees the capture.
// The release then sends nothing.
TEST(PushButton, DisablingWhileHeldCancelsThePress) {
    Session s;
    s.then([](Session&) { clearLog(); });
    s.press(kCentre.x, kCentre.y);
    s.then([](Session&) { EnableWindow(button(), FALSE); });
    s.release(kCentre.x, kCentre.y);
    s.then([&](Session&) {
        EXPECT_EQ(clicks(), 0);
        EXPECT_FALSE(pushed());
        EXPECT_EQ(GetCapture(), nullptr);
    });
    runPanel(s);
}

// --- messages ------------------------------------------------------------------------------------

struct MessageCase {
    const char* name;
    bool enabled;
    int clicks;
};

class ClickMessage : public testing::TestWithParam<MessageCase> {};

// BM_CLICK produces a click only when the button is enabled, and in either case leaves the button
// unpushed.
TEST_P(ClickMessage, ClicksAnEnabledButtonOnly) {
    const MessageCase& c = GetParam();
    Session s;
    s.then([&](Session&) {
        EnableWindow(button(), c.enabled);
        clearLog();
        SendMessageA(button(), BM_CLICK, 0, 0);
        EXPECT_EQ(clicks(), c.clicks);
        EXPECT_FALSE(pushed());
    });
    runPanel(s);
}

INSTANTIATE_TEST_SUITE_P(Table, ClickMessage,
                         testing::Values(MessageCase{"Enabled", true, 1},
                                         MessageCase{"Disabled", false, 0}),
                         [](const testing::TestParamInfo<MessageCase>& info) {
                             return info.param.name;
                         });

// BM_SETSTATE changes only the pushed look and sends no notification.
TEST(PushButton, SetStateShowsPushedWithoutClicking) {
    Session s;
    s.then([&](Session&) {
        clearLog();
        SendMessageA(button(), BM_SETSTATE, TRUE, 0);
        EXPECT_TRUE(pushed());
        SendMessageA(button(), BM_SETSTATE, FALSE, 0);
        EXPECT_FALSE(pushed());
        EXPECT_EQ(clicks(), 0);
    });
    runPanel(s);
}

// A push button ignores BM_SETCHECK, which returns 0, and always reports BST_UNCHECKED.
TEST(PushButton, HasNoCheckMark) {
    Session s;
    s.then([&](Session&) {
        EXPECT_EQ(SendMessageA(button(), BM_SETCHECK, BST_CHECKED, 0), 0);
        EXPECT_EQ(SendMessageA(button(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
        EXPECT_EQ(IsDlgButtonChecked(mainWindow(), 1), static_cast<UINT>(BST_UNCHECKED));
    });
    runPanel(s);
}

// --- repainting ----------------------------------------------------------------------------------

struct RepaintCase {
    const char* name;
    void (*change)(const Panel&);
    // A null value means the change must invalidate nothing at all.
    HWND (*repainted)(const Panel&);  // null: nothing changed, nothing to repaint
    RECT area;                        // its update area, in its client coordinates
};

// True for w itself or any of its ancestors. With a null ancestor it is always false, so every
// window gets checked.
bool isWithin(HWND w, HWND ancestor) {
    for (; w; w = GetParent(w))
        if (w == ancestor) return true;
    return false;
}

class Repaint : public testing::TestWithParam<RepaintCase> {};

// Before the change every window must have an empty update area. Afterwards no window outside the
// expected one may have one, while windows inside it are not checked. The expected window's update
// area must match the case exactly.
TEST_P(Repaint, AChangeOfLookAsksForAPaintOfThatWindowOnly) {
    const RepaintCase& c = GetParam();
    Session s;
    s.then([&](Session&) {
        const Panel& p = panel();
        RECT r;
        HWND all[] = {mainWindow(), p.actions,    p.radios[0],  p.radios[1],  p.radios[2],
                      p.info,       p.buttons[0], p.buttons[1], p.buttons[2], p.status};
        for (HWND w : all)
            ASSERT_FALSE(GetUpdateRect(w, &r, FALSE)) << "all painted before";
        c.change(p);
        HWND expected = c.repainted ? c.repainted(p) : nullptr;
        for (HWND w : all)
            if (!isWithin(w, expected)) {
                EXPECT_FALSE(GetUpdateRect(w, &r, FALSE));
            }
        if (!expected) return;
        ASSERT_TRUE(GetUpdateRect(expected, &r, FALSE));
        EXPECT_EQ(r.left, c.area.left);
        EXPECT_EQ(r.top, c.area.top);
        EXPECT_EQ(r.right, c.area.right);
        EXPECT_EQ(r.bottom, c.area.bottom);
    });
    runPanel(s);
}

// A push button or radio repaints its own whole client area. A group box's new text is repainted
// by the main window, in the main window's client coordinates. Checking radios[2], which it
// already was, invalidates nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, Repaint,
    testing::Values(
        RepaintCase{"PushButtonText",
                    [](const Panel& p) { SetWindowTextA(p.buttons[0], "Other"); },
                    [](const Panel& p) { return p.buttons[0]; },
                    {0, 0, 100, 25}},
        RepaintCase{"GroupBoxTextRepaintsWhatLiesBeneath",
                    [](const Panel& p) { SetWindowTextA(p.actions, "Other:"); },
                    [](const Panel&) { return mainWindow(); },
                    {1026, 15, 1176, 179}},
        RepaintCase{"Disabled",
                    [](const Panel& p) { EnableWindow(p.buttons[1], FALSE); },
                    [](const Panel& p) { return p.buttons[1]; },
                    {0, 0, 100, 25}},
        RepaintCase{"CheckChanged",
                    [](const Panel& p) { SendMessageA(p.radios[0], BM_SETCHECK, BST_CHECKED, 0); },
                    [](const Panel& p) { return p.radios[0]; },
                    {0, 0, 280, 20}},
        RepaintCase{"CheckUnchanged",
                    [](const Panel& p) { SendMessageA(p.radios[2], BM_SETCHECK, BST_CHECKED, 0); },
                    nullptr,
                    {}}),
    [](const testing::TestParamInfo<RepaintCase>& info) { return info.param.name; });

}  // namespace
