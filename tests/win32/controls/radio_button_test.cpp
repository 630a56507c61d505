// Automatic radio buttons: a click checks one and clears the others of its group; only the left
// button clicks; BM_SETCHECK and CheckRadioButton set marks without telling anyone.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "harness.h"
#include "win32/testing/session.h"

using namespace controls_test;
using w32::MouseButton;
using w32::testing::Session;

namespace {

using Checks = std::array<int, 3>;

// Reads the three radio buttons of the panel as 0 or 1 so that a whole state compares in one
// EXPECT_EQ. For example, {0, 0, 1} means only the third is checked, which is the state every test
// here expects at the start.
Checks checks() {
    Checks c{};
    for (int i = 0; i < 3; ++i)
        c[i] = Session::checked(panel().radios[i]) ? 1 : 0;
    return c;
}

// Builds the panel scene and runs testWinMain under the session. The steps queued before this call
// with then, click and the like run during that run, so each test queues its script first and
// calls this last.
void runPanel(Session& s) {
    Scene scene;
    scene.build = buildPanel;
    setScene(scene);
    s.run(testWinMain);
}

// Counts the WM_COMMAND messages to the group box whose wParam carries this radio's id in the low
// word and BN_CLICKED in the high word, for example MAKEWPARAM(kRadioIds[1], BN_CLICKED) for the
// second radio.
int notificationsFrom(int radio) {
    return commandsTo(panel().actions, MAKEWPARAM(kRadioIds[radio], BN_CLICKED));
}

// Every BN_CLICKED names its sender in lParam.
void expectSendersNamed(HWND parent) {
    // Walks the whole log and skips everything but WM_COMMAND to parent. For each one, the handle
    // in lParam must be the child that GetDlgItem finds for the id in LOWORD(wParam).
    for (int i = 0; i < logSize(); ++i) {
        const Event& e = logAt(i);
        if (e.to != parent || e.message != WM_COMMAND) continue;
        EXPECT_EQ(reinterpret_cast<HWND>(e.lParam), GetDlgItem(parent, LOWORD(e.wParam)));
    }
}

// --- left clicks ---------------------------------------------------------------------------------

struct ClickCase {
    const char* name;
    std::vector<int> clicked;  // radio indices, one click each, far apart in time
    // The 0/1 marks of the three radios after every click of the list.
    Checks expected;
};

class RadioClicks : public testing::TestWithParam<ClickCase> {};

TEST_P(RadioClicks, CheckTheClickedOneClearTheOthersAndNotifyTheGroupBox) {
    const ClickCase& c = GetParam();
    Session s;
    // The table's expectations all assume the start state {0, 0, 1}, so a different start stops
    // the test. Clearing the log here makes the counts below cover only the clicks.
    s.then([](Session&) {
        ASSERT_EQ(checks(), (Checks{0, 0, 1}));
        clearLog();
    });
    // The wait after each click keeps two clicks on the same radio from pairing into a double
    // click. SameOneTwice {0, 0} thus expects two separate BN_CLICKED and the state {1, 0, 0}.
    for (int i : c.clicked)
        s.click(kRadioCentre[i].x, kRadioCentre[i].y).wait(1000);
    s.then([&](Session&) {
        EXPECT_EQ(checks(), c.expected);
        // The expected count for radio r is how often r appears in the click list. AllInTurn {0,
        // 1, 2} expects one from each radio, and AlreadyChecked expects one even though its mark
        // does not change.
        for (int r = 0; r < 3; ++r) {
            int times = 0;
            for (int i : c.clicked)
                times += i == r ? 1 : 0;
            EXPECT_EQ(notificationsFrom(r), times) << "radio " << kRadioIds[r];
        }
        expectSendersNamed(panel().actions);
        // The radios are children of the group box, so their notifications go there and not to the
        // main window.
        EXPECT_EQ(countOf(mainWindow(), WM_COMMAND), 0) << "the group box is their parent";
    });
    runPanel(s);
}

INSTANTIATE_TEST_SUITE_P(Table, RadioClicks,
                         testing::Values(ClickCase{"First", {0}, {1, 0, 0}},
                                         ClickCase{"Second", {1}, {0, 1, 0}},
                                         ClickCase{"AlreadyChecked", {2}, {0, 0, 1}},
                                         ClickCase{"OneAfterAnother", {0, 1}, {0, 1, 0}},
                                         ClickCase{"ThereAndBack", {1, 0}, {1, 0, 0}},
                                         ClickCase{"AllInTurn", {0, 1, 2}, {0, 0, 1}},
                                         ClickCase{"SameOneTwice", {0, 0}, {1, 0, 0}}),
                         [](const testing::TestParamInfo<ClickCase>& info) {
                             // The name becomes the test's suffix, so each must be unique and made
                             // of identifier characters.
                             return info.param.name;
                         });

// --- presses that are no click -------------------------------------------------------------------

struct NoClickCase {
    const char* name;
    std::function<void(Session&)> script;
    UINT reachedRadio;  // the message the first radio button must have got, 0 for none
};

const POINT kOutside{500, 300};  // on the main window, far from every control

class RadioNoClick : public testing::TestWithParam<NoClickCase> {};

TEST_P(RadioNoClick, ChecksNothingAndSendsNothing) {
    const NoClickCase& c = GetParam();
    Session s;
    s.then([](Session&) { clearLog(); });
    // The case's input steps are queued between the log clear above and the check below.
    c.script(s);
    s.then([&](Session&) {
        EXPECT_EQ(checks(), (Checks{0, 0, 1}));
        EXPECT_EQ(countOf(panel().actions, WM_COMMAND), 0);
        // A nonzero reachedRadio requires that radios[0] received exactly one of that message.
        // This shows the input did land on the button, and that nothing followed only because the
        // button does not treat it as a click.
        if (c.reachedRadio) {
            EXPECT_EQ(countOf(panel().radios[0], c.reachedRadio), 1);
        }
    });
    runPanel(s);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RadioNoClick,
    testing::Values(
        NoClickCase{"RightClick", [](Session& s) { s.click(1103, 65, MouseButton::Right); },
                    WM_RBUTTONDOWN},
        NoClickCase{"MiddleClick", [](Session& s) { s.click(1103, 65, MouseButton::Middle); },
                    WM_MBUTTONDOWN},
        NoClickCase{"ReleasedOutside",
                    [](Session& s) { s.press(1103, 65).release(kOutside.x, kOutside.y); },
                    WM_LBUTTONDOWN},
        NoClickCase{"PressedOutsideReleasedOver",
                    [](Session& s) { s.press(kOutside.x, kOutside.y).release(1103, 65); },
                    WM_LBUTTONUP}),
    [](const testing::TestParamInfo<NoClickCase>& info) { return info.param.name; });

// --- double click --------------------------------------------------------------------------------

TEST(RadioButton, DoubleClickActsAsASecondPress) {
    // A double click checks the first radio and notifies once per press. The second press arrives
    // as WM_LBUTTONDBLCLK, and it still counts as a click.
    Session s;
    s.then([](Session&) { clearLog(); });
    s.doubleClick(kRadioCentre[0].x, kRadioCentre[0].y);
    s.then([&](Session&) {
        EXPECT_EQ(countOf(panel().radios[0], WM_LBUTTONDBLCLK), 1);
        EXPECT_EQ(checks(), (Checks{1, 0, 0}));
        EXPECT_EQ(notificationsFrom(0), 2);
    });
    runPanel(s);
}

// --- marks set by the program --------------------------------------------------------------------

struct SetCheckCase {
    const char* name;
    // A plain function pointer, so only capture-free lambdas fit in the table.
    void (*apply)(const Panel&);
    Checks expected;
};

class RadioSetCheck : public testing::TestWithParam<SetCheckCase> {};

// The marks are read in the same step right after apply. Neither the group box nor the main window
// may receive any WM_COMMAND.
TEST_P(RadioSetCheck, ChangesMarksWithoutNotifications) {
    const SetCheckCase& c = GetParam();
    Session s;
    s.then([&](Session&) {
        clearLog();
        c.apply(panel());
        EXPECT_EQ(checks(), c.expected);
        EXPECT_EQ(countOf(panel().actions, WM_COMMAND), 0);
        EXPECT_EQ(countOf(mainWindow(), WM_COMMAND), 0);
    });
    runPanel(s);
}

// Judging by the expectations, ids 102 and 103 are the first two radios and the third is outside
// 102–103. A partial range therefore checks 103, clears 102 and leaves the third alone.
// BM_SETCHECK with the value 2 leaves the radio unchecked.
INSTANTIATE_TEST_SUITE_P(
    Table, RadioSetCheck,
    testing::Values(
        SetCheckCase{"CheckRadioButtonWholeRange",
                     [](const Panel& p) { CheckRadioButton(p.actions, 102, 107, 102); },
                     {1, 0, 0}},
        SetCheckCase{"CheckRadioButtonPartOfTheRange",
                     [](const Panel& p) { CheckRadioButton(p.actions, 102, 103, 103); },
                     {0, 1, 1}},
        SetCheckCase{"SetCheckClearsNoOther",
                     [](const Panel& p) { SendMessageA(p.radios[0], BM_SETCHECK, BST_CHECKED, 0); },
                     {1, 0, 1}},
        SetCheckCase{
            "SetCheckClears",
            [](const Panel& p) { SendMessageA(p.radios[2], BM_SETCHECK, BST_UNCHECKED, 0); },
            {0, 0, 0}},
        SetCheckCase{"IndeterminateIsUnchecked",
                     [](const Panel& p) { SendMessageA(p.radios[2], BM_SETCHECK, 2, 0); },
                     {0, 0, 0}}),
    [](const testing::TestParamInfo<SetCheckCase>& info) { return info.param.name; });

// Ids 107 and 102 read checked and unchecked, which matches the start state {0, 0, 1}. BM_GETSTATE
// must equal BST_CHECKED exactly, so no other state bit may be set.
TEST(RadioButton, IsDlgButtonCheckedReadsTheMark) {
    Session s;
    s.then([&](Session&) {
        EXPECT_EQ(IsDlgButtonChecked(panel().actions, 107), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(IsDlgButtonChecked(panel().actions, 102), static_cast<UINT>(BST_UNCHECKED));
        EXPECT_EQ(SendMessageA(panel().radios[2], BM_GETSTATE, 0, 0), BST_CHECKED);
    });
    runPanel(s);
}

// --- groups marked with WS_GROUP -----------------------------------------------------------------

// Five radio buttons in two groups: {0, 1, 2} and {3, 4}. Number 2 is a plain radio button,
// which a click does not check and a neighbour's click does not clear.
constexpr int kGrouped = 5;
using GroupChecks = std::array<int, kGrouped>;
// Filled by buildGroups during the run and read by the test's later step.
HWND grouped[kGrouped];
// buildGroups receives only the main window, so the case's start marks reach it through this
// global. The test sets it before run.
GroupChecks initialChecks;

// Stacks five buttons 30 px apart from y 20, each 20 tall, with ids 200 to 204. WS_GROUP on 0 and
// 3 starts the two groups, and index 2 alone is a plain radio button.
void buildGroups(HWND main) {
    for (int i = 0; i < kGrouped; ++i) {
        DWORD style = WS_CHILD | WS_VISIBLE | (i == 2 ? BS_RADIOBUTTON : BS_AUTORADIOBUTTON);
        if (i == 0 || i == 3) style |= WS_GROUP;
        grouped[i] = CreateWindowExA(0, "Button", "choice", style, 20, 20 + 30 * i, 150, 20, main,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(200 + i)),
                                     nullptr, nullptr);
        // The start mark goes in as the wParam of BM_SETCHECK: 1 is BST_CHECKED and 0 is
        // BST_UNCHECKED.
        SendMessageA(grouped[i], BM_SETCHECK, initialChecks[i], 0);
    }
}

struct GroupCase {
    const char* name;
    GroupChecks initial;
    int clicked;
    GroupChecks expected;
};

class RadioGroups : public testing::TestWithParam<GroupCase> {};

TEST_P(RadioGroups, ClickClearsOnlyTheAutomaticButtonsOfItsGroup) {
    const GroupCase& c = GetParam();
    Session s;
    s.then([](Session&) { clearLog(); });
    // For button i this clicks at y 30 + 30·i, 10 px below its top edge at 20 + 30·i in
    // buildGroups' layout.
    s.click(80, 30 + 30 * c.clicked);
    s.then([&](Session&) {
        for (int i = 0; i < kGrouped; ++i)
            EXPECT_EQ(Session::checked(grouped[i]) ? 1 : 0, c.expected[i]) << "button " << i;
        // Even the plain button sends exactly one BN_CLICKED, with its own id 200 + i, to its
        // parent, the main window.
        EXPECT_EQ(commandsTo(mainWindow(), MAKEWPARAM(200 + c.clicked, BN_CLICKED)), 1);
    });
    // buildGroups runs inside run, so the start marks must be in place before it. The steps queued
    // above run later and see them.
    initialChecks = c.initial;
    Scene scene;
    scene.build = buildGroups;
    setScene(scene);
    s.run(testWinMain);
}

// Most cases start with all buttons checked so that any clearing shows. FirstOfFirst clears only
// button 1: not the plain button 2, and not 3 or 4 of the other group. Plain starts unchecked and
// stays so.
INSTANTIATE_TEST_SUITE_P(
    Table, RadioGroups,
    testing::Values(GroupCase{"FirstOfFirst", {1, 1, 1, 1, 1}, 0, {1, 0, 1, 1, 1}},
                    GroupCase{"SecondOfFirst", {1, 1, 1, 1, 1}, 1, {0, 1, 1, 1, 1}},
                    GroupCase{"Plain", {1, 1, 0, 1, 1}, 2, {1, 1, 0, 1, 1}},
                    GroupCase{"FirstOfSecond", {1, 1, 1, 1, 1}, 3, {1, 1, 1, 1, 0}},
                    GroupCase{"SecondOfSecond", {1, 1, 1, 1, 1}, 4, {1, 1, 1, 0, 1}}),
    [](const testing::TestParamInfo<GroupCase>& info) { return info.param.name; });

}  // namespace
