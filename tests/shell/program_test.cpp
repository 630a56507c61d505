// The whole program, headless: start-up, the tool panel, presses the window manager routes to
// the main window, double clicks, a complete heapsort by hand.

#include <commctrl.h>

#include "model/heap_tree.h"
#include "program.h"
#include "shell/main_window.h"

using w32::MouseButton;
using w32::testing::Session;
using Lines = std::vector<std::string>;

namespace test {
namespace {

// Control ids looked up by word at compile time, the same words that the scenarios use.
constexpr int removeTool = ControlId("remove");
constexpr int swapTool = ControlId("swap");
constexpr int cancelTool = ControlId("none");
constexpr int recordButton = ControlId("record");

class Shell : public Program {};

TEST_F(Shell, StartsWithCancelCheckedButtonsEnabledAndTheCreditLine) {
    treeFile("5 3 8");
    session.then([](Session& s) {
        EXPECT_EQ(Session::text(s.mainWindow()), "Arbori de tip ansamblu (heap)");
        RECT client;
        GetClientRect(s.mainWindow(), &client);
        EXPECT_EQ(client.right, 1214);
        EXPECT_EQ(client.bottom, 635);
        // Cancel carries the check at start, so presses in the tree use no tool.
        EXPECT_TRUE(Session::checked(s.findControl(cancelTool)));
        EXPECT_FALSE(Session::checked(s.findControl(removeTool)));
        EXPECT_FALSE(Session::checked(s.findControl(swapTool)));
        for (HWND button : {hwndVerify, hwndRecord, hwndResult})
            EXPECT_TRUE(Session::enabled(button));
        EXPECT_EQ(Session::statusText(hwndStatus, 0), " Win32 Application");
        std::string credit = Session::statusText(hwndStatus, 1);
        EXPECT_FALSE(credit.empty());
        EXPECT_LE(credit.size(), 255u);
        EXPECT_EQ(HeapTree.nodeCount, 3);
    });
    EXPECT_EQ(run(), 0);
}

TEST_F(Shell, APressInTheTreeWithoutAToolOnlyRepaints) {
    treeFile("5 3 8");
    // forget runs in the session just before the press, so only what the press itself records is
    // compared; (500, 50) is the root's centre.
    session.then([this](Session&) { forget(); }).click(500, 50).then([this](Session&) {
        EXPECT_EQ(lines, Lines{});
        EXPECT_EQ(HeapTree.firstPick, 0);
    });
    EXPECT_EQ(run(), 0);
}

// The table that scenarios and tests address controls through names real controls: a push
// button for each command, a radio button for each tool.
TEST_F(Shell, EveryNamedControlIsAButtonOfTheProgram) {
    treeFile("5 3 8");
    session.then([](Session& s) {
        for (const NamedControl& c : namedControls) {
            HWND control = s.findControl(c.id);
            ASSERT_NE(control, nullptr) << c.word;
            // BS_TYPEMASK keeps only the button kind from the style bits.
            const LONG type = GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK;
            // The three tool ids must be radio buttons, and every other named control must be a
            // push button.
            const bool tool = c.id == removeTool || c.id == swapTool || c.id == cancelTool;
            EXPECT_EQ(type, tool ? BS_AUTORADIOBUTTON : BS_PUSHBUTTON) << c.word;
        }
    });
    EXPECT_EQ(run(), 0);
}

// One sequence of tool presses and the state it must leave: the radio button that carries the
// check, whether the three command buttons are enabled, and the text of status part 1.
struct ToolCase {
    const char* name;
    std::vector<int> presses;  // radio buttons clicked in turn
    int checked;
    bool buttonsEnabled;
    const char* prompt;
};

class ToolSwitch : public Shell, public testing::WithParamInterface<ToolCase> {};

TEST_P(ToolSwitch, SetsCheckButtonsAndPrompt) {
    const ToolCase& c = GetParam();
    treeFile("5 3 8");
    for (const int press : c.presses)
        session.clickOnControl(press).wait(1000);
    session.then([&](Session& s) {
        EXPECT_TRUE(Session::checked(s.findControl(c.checked)));
        for (HWND button : {hwndVerify, hwndRecord, hwndResult})
            EXPECT_EQ(Session::enabled(button), c.buttonsEnabled);
        EXPECT_EQ(Session::statusText(hwndStatus, 1), c.prompt);
    });
    EXPECT_EQ(run(), 0);
}

// Any tool other than Cancel disables the commands; Cancel after a swap enables them again and
// leaves a prompt of one space.
const ToolCase toolCases[] = {
    {"remove_leaf", {removeTool}, removeTool, false, " Selectati ultima frunza"},
    {"swap", {swapTool}, swapTool, false, " Selectati varful tata"},
    {"cancel_after_swap", {swapTool, cancelTool}, cancelTool, true, " "},
    {"swap_after_remove", {removeTool, swapTool}, swapTool, false, " Selectati varful tata"},
};

INSTANTIATE_TEST_SUITE_P(Table, ToolSwitch, testing::ValuesIn(toolCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Shell, ASecondSwitchDropsThePendingPickAndItsHighlight) {
    treeFile("5 3 8");
    // (500, 59) lies inside the root, below its centre, so it shows the node's fill rather than
    // its label.
    session.clickOnControl(swapTool).wait(1000).click(500, 50).then([](Session& s) {
        EXPECT_EQ(HeapTree.firstPick, 1);
        EXPECT_EQ(Session::pixel(s.mainWindow(), 500, 59), kRed);
    });
    // Pressing the already chosen swap tool again clears the pick to 0, repaints the root white
    // and posts the prompt anew.
    session.wait(1000).clickOnControl(swapTool).then([this](Session& s) {
        EXPECT_EQ(HeapTree.firstPick, 0);
        EXPECT_EQ(Session::pixel(s.mainWindow(), 500, 59), kWhite);
        EXPECT_EQ(lines.back(), "prompt \" Selectati varful tata\"");
    });
    EXPECT_EQ(run(), 0);
}

// Right presses on child controls outside the tool panel's corner switch nothing, and the
// controls themselves ignore right presses.
struct QuietCase {
    const char* name;
    POINT at;
};

class QuietPress : public Shell, public testing::WithParamInterface<QuietCase> {};

// A pick is made first, so a firstPick of 1 and a disabled Verify would show any switch or cancel
// that the right press caused.
TEST_P(QuietPress, LeavesPromptButtonsAndPickAlone) {
    treeFile("5 3 8");
    session.clickOnControl(swapTool).wait(1000).click(500, 50).wait(1000);
    session.then([this](Session&) { forget(); })
        .press(GetParam().at.x, GetParam().at.y, MouseButton::Right);
    session.then([this](Session&) {
        EXPECT_EQ(lines, Lines{});
        EXPECT_EQ(HeapTree.firstPick, 1);
        EXPECT_FALSE(Session::enabled(hwndVerify));
    });
    EXPECT_EQ(run(), 0);
}

// Status bar points at y 625, inside the 635-pixel client area, on both sides of the divider, and
// a command button that the swap tool has disabled.
const QuietCase quietCases[] = {
    {"status_bar", {500, 625}},
    {"status_bar_right_of_the_divider", {1100, 625}},
    {"command_button", {1106, 237}},
};

INSTANTIATE_TEST_SUITE_P(Table, QuietPress, testing::ValuesIn(quietCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Shell, AnEnabledCommandButtonAnswersWithoutSwitchingTools) {
    treeFile("5 3 8");
    // With the Cancel tool the button answers at once: 5 3 8 is no heap, because the child 8 is
    // larger than the root 5.
    session.then([this](Session&) { forget(); })
        .clickOnControl(ControlId("verify"))
        .then([this](Session&) {
            EXPECT_EQ(
                lines,
                (Lines{"box \"Verificare proprietate\" \"Arborele nu este ansamblu (heap)\""}));
            // Verify stays enabled because the tool is still Cancel.
            EXPECT_TRUE(Session::enabled(hwndVerify));
        });
    EXPECT_EQ(run(), 0);
}

// A column to press on row y 65, and the prompt it must post, or nullptr when the press must
// record no line at all.
struct EdgeColumnCase {
    const char* name;
    int x;
    const char* prompt;  // nullptr: no tool switch
};

class ToolBoxEdge : public Shell, public testing::WithParamInterface<EdgeColumnCase> {};

TEST_P(ToolBoxEdge, LastPixelColumnStillFindsTheRadioButton) {
    treeFile("5 3 8");
    session.then([this](Session&) { forget(); }).click(GetParam().x, 65).then([this](Session&) {
        if (GetParam().prompt)
            EXPECT_EQ(lines, Lines{std::string("prompt \"") + GetParam().prompt + "\""});
        else
            EXPECT_EQ(lines, Lines{});
    });
    EXPECT_EQ(run(), 0);
}

// Columns 1030 to 1175 inclusive hit the remove tool's radio button; 1176 is the first column
// outside, and a press there records nothing.
const EdgeColumnCase edgeCases[] = {
    {"first_column", 1030, " Selectati ultima frunza"},
    {"last_column", 1175, " Selectati ultima frunza"},
    {"just_outside", 1176, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Table, ToolBoxEdge, testing::ValuesIn(edgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Shell, ARightPressSwitchesPromptAndButtonsButNotTheCheckMark) {
    treeFile("5 3 8");
    session.then([this](Session&) { forget(); });
    // (1100, 85) is on the swap tool's row: the right press posts that tool's prompt and disables
    // Verify, yet the check stays on Cancel.
    session.click(1100, 85, MouseButton::Right).then([this](Session& s) {
        EXPECT_EQ(lines, Lines{"prompt \" Selectati varful tata\""});
        EXPECT_FALSE(Session::enabled(hwndVerify));
        EXPECT_TRUE(Session::checked(s.findControl(cancelTool)));
        EXPECT_FALSE(Session::checked(s.findControl(swapTool)));
    });
    // The tool of the next press in the tree is still none.
    session.wait(1000).click(500, 50).then([](Session&) { EXPECT_EQ(HeapTree.firstPick, 0); });
    EXPECT_EQ(run(), 0);
}

// The window manager hands these presses to the main window, whose handler takes them as
// presses in the tree with the current tool.
struct RoutedCase {
    const char* name;
    POINT at;
};

class RoutedToMain : public Shell, public testing::WithParamInterface<RoutedCase> {};

TEST_P(RoutedToMain, IsAPressThatPicksNoNode) {
    treeFile("5 3 8");
    // The swap tool is chosen and its lines are forgotten first, so each press must record only
    // the beep and the box for a missing first pick, and the prompt must stay the swap tool's.
    session.clickOnControl(swapTool).wait(1000).then([this](Session&) { forget(); });
    session.click(GetParam().at.x, GetParam().at.y).then([this](Session&) {
        EXPECT_EQ(
            lines,
            (Lines{"beep", "box \"Interschimbare informatii\" \"Nu ati selectat primul varf\""}));
        EXPECT_EQ(Session::statusText(hwndStatus, 1), " Selectati varful tata");
    });
    EXPECT_EQ(run(), 0);
}

// Points that are not an enabled control: the command button from the quiet cases, now pressed
// with the left button while the swap tool has it disabled, two group box frames, and a point
// right of the divider at x 990.
const RoutedCase routedCases[] = {
    {"disabled_command_button", {1106, 237}},
    {"tool_group_box_frame", {1028, 150}},
    {"information_group_box_frame", {1030, 350}},
    {"right_of_the_divider", {1000, 400}},
};

INSTANTIATE_TEST_SUITE_P(Table, RoutedToMain, testing::ValuesIn(routedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Shell, TheSecondPressOfADoubleClickIsNoPress) {
    treeFile("5 3 8");
    // The first press of the double click picks the root; the second does not count, so firstPick
    // stays 1 and the last prompt asks for the second node.
    session.clickOnControl(swapTool).wait(1000).doubleClick(500, 50).then([this](Session&) {
        EXPECT_EQ(HeapTree.firstPick, 1);
        EXPECT_EQ(lines.back(), "prompt \" Selectati cel de-al doilea varf\"");
    });
    EXPECT_EQ(run(), 0);
}

TEST_F(Shell, DrawsDividerEdgesNodesAndTheRedFirstPick) {
    treeFile("5 3 8");
    session.clickOnControl(swapTool).wait(1000).click(500, 50).then([](Session& s) {
        HWND main = s.mainWindow();
        EXPECT_EQ(Session::pixel(main, 990, 300), kRed);       // divider
        EXPECT_EQ(Session::pixel(main, 990, 5), kBackground);  // above its top
        EXPECT_EQ(Session::pixel(main, 500, 59), kRed);        // the pick's fill
        EXPECT_EQ(Session::pixel(main, 493, 43), kRed);        // its label's cell
        EXPECT_EQ(Session::pixel(main, 260, 159), kWhite);     // an ordinary node
        // Node 2 is at (260, 150), so the edge from the root at (500, 50) passes through its
        // midpoint (380, 100).
        EXPECT_EQ(Session::pixel(main, 380, 100), kBlack);     // the edge from 1 to 2, midway
    });
    EXPECT_EQ(run(), 0);
}

TEST_F(Shell, ARemovedNodeAndItsEdgeAreGone) {
    treeFile("5 3 8");
    // Node 3, the last leaf, sits at (740, 150); after its removal its centre and its edge's
    // midpoint (620, 100) show the background, while the edge to node 2 remains.
    session.clickOnControl(removeTool).wait(1000).click(740, 150).then([this](Session& s) {
        HWND main = s.mainWindow();
        EXPECT_EQ(HeapTree.nodeCount, 2);
        EXPECT_EQ(Session::pixel(main, 740, 159), kBackground);
        EXPECT_EQ(Session::pixel(main, 620, 100), kBackground);
        EXPECT_EQ(Session::pixel(main, 380, 100), kBlack);
    });
    EXPECT_EQ(run(), 0);
}

// 5 3 8 sorted by hand: make a heap, record, move the root to the end, remove it, and so on.
TEST_F(Shell, ACompleteHeapsortByHandEndsWithTheSortedResult) {
    treeFile("5 3 8\n");
    POINT root = nodeCentre(1), left = nodeCentre(2), right = nodeCentre(3);
    // Choosing the tool before each pair of clicks starts every swap with no pending pick.
    auto swap = [&](POINT a, POINT b) {
        session.clickOnControl(swapTool).wait(1000).click(a.x, a.y).wait(1000).click(b.x, b.y).wait(
            1000);
    };
    auto removeLeaf = [&](POINT p) {
        session.clickOnControl(removeTool).wait(1000).click(p.x, p.y).wait(1000);
    };
    // Commands are disabled under the other tools, so Cancel is chosen first; Return closes the
    // record box.
    auto record = [&] {
        session.clickOnControl(cancelTool)
            .wait(1000)
            .clickOnControl(recordButton)
            .wait(1000)
            .key(VK_RETURN)
            .wait(1000);
    };
    swap(root, right);  // 8 3 5: a heap
    record();           // 8
    swap(root, right);  // 5 3 8
    removeLeaf(right);  // 5 3
    record();           // 5
    swap(root, left);   // 3 5
    removeLeaf(left);   // 3
    record();           // 3
    removeLeaf(root);   // empty
    // Cancel enables the result button, and forget drops the lines of the sort so far.
    session.clickOnControl(cancelTool).wait(1000).then([this](Session&) { forget(); });
    session.clickOnControl(ControlId("result")).then([this](Session&) {
        // The three recorded roots come back in ascending order, each followed by a comma and a
        // space.
        EXPECT_EQ(lines, Lines{"box \"Rezultat final\" \"3, 5, 8, \""});
        EXPECT_EQ(HeapTree.nodeCount, 0);
    });
    EXPECT_EQ(run(), 0);
}

}  // namespace
}  // namespace test

namespace test {
namespace {

// Copies the window's canvas one row at a time, width pixels from each row, so anything past width
// in a row is left out and two captures compare pixel for pixel.
std::vector<w32::Pixel> pixelsOf(HWND topLevel) {
    w32::Canvas c = Session::canvas(topLevel);
    std::vector<w32::Pixel> all;
    for (int y = 0; y < c.height; ++y)
        all.insert(all.end(), c.row(y), c.row(y) + c.width);
    return all;
}

// The already-recorded verdict is composed in the model's work buffer, which every paint of the
// tree reuses for its labels; the open box must keep showing its own copy.
TEST_F(Shell, AnOpenVerdictKeepsItsTextWhileTheTreeRepaints) {
    treeFile("8 3 5");
    std::vector<w32::Pixel> before;
    // The first record is answered and closed; the second opens the box that stays open through
    // the repaints.
    session.clickOnControl(recordButton).wait(1000).key(VK_RETURN).wait(1000);
    session.clickOnControl(recordButton).then([&](Session& s) {
        ASSERT_NE(s.messageBox(), nullptr);
        before = pixelsOf(s.messageBox());
        // Repainting the tree rewrites its labels into scratchText while the box is still open.
        InvalidateRect(s.mainWindow(), nullptr, TRUE);
    });
    session.then([&](Session& s) {
        // The buffer no longer starts with the verdict's text, so the box cannot be drawing its
        // text from there.
        EXPECT_NE(std::string(HeapTree.scratchText).rfind("Pentru", 0), 0u);  // overwritten
        InvalidateRect(s.messageBox(), nullptr, TRUE);
    });
    // After the box repaints as well, its pixels must equal the capture taken before any repaint.
    session.then([&](Session& s) { EXPECT_EQ(pixelsOf(s.messageBox()), before); });
    EXPECT_EQ(run(), 0);
    // The last line recorded is the box that the second record opened.
    EXPECT_EQ(lines.back(),
              "box \"Memorare informatie\" \"Pentru arborele cu 3 noduri, s-a memorat informatia "
              "radacinii\"");
}

}  // namespace
}  // namespace test
