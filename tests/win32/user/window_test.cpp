// Classes, creation and destruction, handles, the tree queries and the quit message.

#include <gtest/gtest.h>
#include <windows.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "test_windows.h"
#include "win32/base/capacities.h"
#include "win32/testing/session.h"

using w32::testing::Session;
using Lines = std::vector<std::string>;

namespace {

// Runs worldMain, or a small WinMain, under a Session. It checks class registration, the creation
// and destruction messages, reuse of handle slots, quit handling, ChildWindowFromPoint,
// EnableWindow, the top-level window's size and the refusals of full tables. The recording windows
// write their messages into the test log. Order checks clear that log at the start of a step and
// then compare it whole. The globals currentClass and registered carry the case into the WinMain
// lambda and its result back out, so that lambda needs no captures. Each parameter table names its
// instances by the case name.
struct ClassCase {
    const char* name;
    UINT cbSize;
    const char* className;
    bool withProc;
    bool accepted;
};

class RegisterClass : public testing::TestWithParam<ClassCase> {};

const ClassCase* currentClass = nullptr;
ATOM registered = 0;

TEST_P(RegisterClass, AcceptsOnlyAWellFormedNewName) {
    currentClass = &GetParam();
    Session s;
    s.run([](HINSTANCE instance, HINSTANCE, LPSTR, int) -> int {
        test::registerTestClasses(instance);  // "Recorder" and "Plain" are taken
        WNDCLASSEXA wc{};
        wc.cbSize = currentClass->cbSize;
        wc.lpfnWndProc = currentClass->withProc ? test::recordingProc : nullptr;
        wc.lpszClassName = currentClass->className;
        registered = RegisterClassExA(&wc);
        return 0;
    });
    // Checked after run returns, from the atom the WinMain stored.
    EXPECT_EQ(registered != 0, currentClass->accepted);
}

// "RECORDER" is refused as a duplicate of "Recorder", so class names compare regardless of case.
// "button" is refused because it is a predefined class.
const ClassCase classCases[] = {
    {"new_name", sizeof(WNDCLASSEXA), "Fresh", true, true},
    {"wrong_size", sizeof(WNDCLASSEXA) - 4, "Fresh", true, false},
    {"empty_name", sizeof(WNDCLASSEXA), "", true, false},
    {"no_name", sizeof(WNDCLASSEXA), nullptr, true, false},
    {"no_procedure", sizeof(WNDCLASSEXA), "Fresh", false, false},
    {"duplicate", sizeof(WNDCLASSEXA), "Recorder", true, false},
    {"duplicate_in_other_case", sizeof(WNDCLASSEXA), "RECORDER", true, false},
    {"predefined_button", sizeof(WNDCLASSEXA), "button", true, false},
};

INSTANTIATE_TEST_SUITE_P(Table, RegisterClass, testing::ValuesIn(classCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CreateWindow, SendsCreationMessagesThenNotifiesAncestors) {
    Session s;
    s.then([](Session& session) {
        test::log().clear();
        HWND a = session.find("A");
        test::child(a, "N", 0, 0, 10, 10);
        // N gets its own creation messages before any notification, and then every ancestor is
        // notified, nearest first.
        EXPECT_EQ(test::log(), (Lines{"N NCCREATE", "N CREATE", "A PARENTNOTIFY(CREATE) N",
                                      "main PARENTNOTIFY(CREATE) N"}));
    });
    EXPECT_EQ(s.run(test::worldMain), 0);
}

TEST(CreateWindow, RefusesAChildWithoutParentAndAnUnknownClass) {
    Session s;
    s.then([](Session& session) {
        // A WS_CHILD window with a NULL parent is refused, and so is a class nobody registered.
        EXPECT_EQ(CreateWindowExA(0, "Recorder", "x", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr,
                                  nullptr, nullptr),
                  nullptr);
        EXPECT_EQ(CreateWindowExA(0, "Nowhere", "x", WS_CHILD, 0, 0, 1, 1, session.mainWindow(),
                                  nullptr, nullptr, nullptr),
                  nullptr);
    });
    EXPECT_EQ(s.run(test::worldMain), 0);
}

TEST(DestroyWindow, NotifiesTheParentThenDestroysTheWindowBeforeItsChildren) {
    Session s;
    s.then([](Session& session) {
        test::log().clear();
        HWND a = session.find("A");
        HWND g = session.find("G");
        EXPECT_TRUE(DestroyWindow(a));
        // The parent is notified first, then A gets its DESTROY, then its child G, so a window is
        // destroyed before its children.
        EXPECT_EQ(test::log(), (Lines{"main PARENTNOTIFY(DESTROY) A", "A DESTROY", "G DESTROY"}));
        EXPECT_FALSE(IsWindow(a));
        EXPECT_FALSE(IsWindow(g));
        // A second destroy of the same handle fails.
        EXPECT_FALSE(DestroyWindow(a));
    });
    EXPECT_EQ(s.run(test::worldMain), 0);
}

TEST(Handles, AStaleHandleStaysInvalidWhenItsSlotIsReused) {
    Session s;
    s.then([](Session& session) {
        HWND a = session.find("A");
        DestroyWindow(a);
        // Creating enough windows reuses every free slot, the old one included.
        for (int i = 0; i < 20; ++i)
            test::child(session.mainWindow(), "new", 0, 0, 1, 1);
        // The old handle must not reach whichever new window now holds its slot, so each call
        // answers 0 or NULL.
        EXPECT_FALSE(IsWindow(a));
        EXPECT_EQ(GetWindowLongA(a, GWL_ID), 0);
        EXPECT_EQ(SendMessageA(a, WM_GETTEXTLENGTH, 0, 0), 0);
        EXPECT_EQ(GetParent(a), nullptr);
    });
    EXPECT_EQ(s.run(test::worldMain), 0);
}

TEST(CloseBox, DestroysTheMainWindowBeforeItsChildrenAndEndsTheLoop) {
    Session s;
    s.then([](Session&) { test::log().clear(); }).close();
    EXPECT_EQ(s.run(test::worldMain), 0);
    ASSERT_FALSE(test::log().empty());
    // The first logged line after the close must be the main window's DESTROY, ahead of any
    // child's.
    EXPECT_EQ(test::log().front(), "main DESTROY");
}

// A test whose program ends early must not pass with its checks unrun: the session stops the
// process. A case without a step after the quit is the control.
struct EarlyEndCase {
    const char* name;
    bool stepAfterQuit;
};

class SessionEnd : public testing::TestWithParam<EarlyEndCase> {};

TEST_P(SessionEnd, StopsTheTestWhenStepsAreLeft) {
    const EarlyEndCase& c = GetParam();
    const auto runScript = [&c] {
        Session s;
        s.then([](Session&) { PostQuitMessage(0); });
        // With a step after the quit, one of the two steps never runs, so the session aborts with
        // that message instead of returning.
        if (c.stepAfterQuit) s.then([](Session&) { ADD_FAILURE() << "ran after the quit"; });
        // Exiting with run's result gives the death-test child a checkable exit code.
        std::exit(s.run(test::worldMain));
    };
    if (c.stepAfterQuit)
        EXPECT_EXIT(runScript(), testing::KilledBySignal(SIGABRT),
                    "1 of its 2 script steps not run");
    else
        EXPECT_EXIT(runScript(), testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Table, SessionEnd,
                         testing::Values(EarlyEndCase{"ScriptLeft", true},
                                         EarlyEndCase{"ScriptDone", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Quit, ComesAfterThePostedMessagesWithItsCode) {
    Session s;
    s.then([](Session& session) {
        test::log().clear();
        PostQuitMessage(3);
        PostMessageA(session.mainWindow(), WM_USER, 0, 0);
    });
    EXPECT_EQ(s.run(test::worldMain), 3);
    // The windows left are destroyed only after WinMain returns.
    ASSERT_GE(test::log().size(), 2u);
    // The quit is posted first, yet the WM_USER posted after it is still handled, and the code 3
    // becomes run's result.
    EXPECT_EQ(test::log()[0], "main USER");
    EXPECT_EQ(test::log()[1], "main DESTROY");
}

struct PointCase {
    const char* name;
    const char* parent;
    POINT at;
    const char* expected;  // window text, or nullptr for NULL
};

class ChildFromPoint : public testing::TestWithParam<PointCase> {};

TEST_P(ChildFromPoint, FindsImmediateChildrenOnly) {
    const PointCase& c = GetParam();
    Session s;
    s.then([&](Session& session) {
        HWND parent =
            std::string(c.parent) == "main" ? session.mainWindow() : session.find(c.parent);
        ShowWindow(session.find("U"), SW_HIDE);
        HWND hit = ChildWindowFromPoint(parent, c.at);
        if (!c.expected)
            EXPECT_EQ(hit, nullptr);
        else
            EXPECT_EQ(Session::text(hit), c.expected);
    });
    EXPECT_EQ(s.run(test::worldMain), 0);
}

// For main, (-2,5) lies left of the client in the frame and still gives main, while (500,5) is
// outside and gives NULL. For T, x 149 is the last column inside, so x 150 and x -1 both give
// NULL.
const PointCase pointCases[] = {
    {"child", "main", {20, 150}, "A"},
    {"grandchild_gives_its_parent", "main", {165, 35}, "A"},
    {"disabled_child_counts", "main", {260, 210}, "D"},
    {"transparent_child_counts", "main", {255, 15}, "T"},
    {"hidden_child_counts", "main", {320, 110}, "T"},
    {"no_child_gives_the_parent", "main", {5, 300}, "main"},
    {"frame_gives_the_parent", "main", {-2, 5}, "main"},
    {"outside_gives_null", "main", {500, 5}, nullptr},
    {"in_a_child_window", "T", {15, 25}, "TC"},
    {"child_window_without_hit", "T", {149, 149}, "T"},
    {"right_edge_is_outside", "T", {150, 10}, nullptr},
    {"negative_is_outside", "T", {-1, 10}, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Table, ChildFromPoint, testing::ValuesIn(pointCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EnableWindow, ReportsWhetherTheWindowWasDisabled) {
    Session s;
    s.then([](Session& session) {
        HWND d = session.find("D");
        EXPECT_FALSE(IsWindowEnabled(d));
        // EnableWindow returns nonzero when the window was disabled before the call and 0 when it
        // was enabled, whatever the new state. A NULL handle gives 0.
        EXPECT_NE(EnableWindow(d, TRUE), 0);
        EXPECT_TRUE(IsWindowEnabled(d));
        EXPECT_EQ(EnableWindow(d, TRUE), 0);
        EXPECT_EQ(EnableWindow(d, FALSE), 0);
        EXPECT_NE(EnableWindow(d, FALSE), 0);
        EXPECT_EQ(EnableWindow(nullptr, FALSE), 0);
    });
    EXPECT_EQ(s.run(test::worldMain), 0);
}

TEST(TopLevelWindow, HasTheClassicClientSize) {
    Session s;
    s.then([](Session& session) {
        RECT client, outer;
        GetClientRect(session.mainWindow(), &client);
        GetWindowRect(session.mainWindow(), &outer);
        EXPECT_EQ(client.right, 414);
        EXPECT_EQ(client.bottom, 320);
        // The outer size exceeds the client by 6 across and by 25 down.
        EXPECT_EQ(outer.right - outer.left, 420);
        EXPECT_EQ(outer.bottom - outer.top, 345);
    });
    EXPECT_EQ(s.run(test::worldMain), 0);
}

// Full tables refuse as Win32 does, with NULL or 0, never an abort: windows, classes and the
// message queue. A window's slot serves again once it is destroyed.
struct FullTableCase {
    const char* name;
    int capacity;
    // add tries to put entry number i into the table and reports whether it was accepted; freeOne
    // removes one entry again.
    bool (*add)(HWND main, int i);
    bool (*freeOne)();  // null: the table has no way back
};

std::vector<HWND> extraWindows;

bool addWindow(HWND main, int i) {
    HWND w =
        CreateWindowExA(0, "Recorder", "F", WS_CHILD, 0, 0, 1, 1, main,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(1000 + i)), nullptr, nullptr);
    if (w) extraWindows.push_back(w);
    return w != nullptr;
}

bool freeWindow() {
    // Destroys the most recently added window.
    const BOOL destroyed = DestroyWindow(extraWindows.back());
    extraWindows.pop_back();
    return destroyed != FALSE;
}

bool addClass(HWND, int i) {
    const std::string name = "Full" + std::to_string(i);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = test::recordingProc;
    wc.lpszClassName = name.c_str();
    return RegisterClassExA(&wc) != 0;
}

bool addMessage(HWND main, int) {
    return PostMessageA(main, WM_NULL, 0, 0) != FALSE;
}

class FullTable : public testing::TestWithParam<FullTableCase> {};

TEST_P(FullTable, RefusesAsWin32Does) {
    const FullTableCase& c = GetParam();
    Session s;
    s.then([&c](Session& session) {
        int added = 0;
        // Up to capacity + 1 adds are tried, so a table that never refuses ends with added ==
        // capacity + 1 and fails the next check.
        while (added <= c.capacity && c.add(session.mainWindow(), added))
            ++added;
        EXPECT_GT(added, 0);
        EXPECT_LE(added, c.capacity) << "never refused";
        EXPECT_FALSE(c.add(session.mainWindow(), added)) << "still full";
        if (!c.freeOne) return;
        ASSERT_TRUE(c.freeOne());
        // After one window is destroyed, the add at the same index must succeed in the freed slot.
        EXPECT_TRUE(c.add(session.mainWindow(), added)) << "a freed slot serves again";
    });
    EXPECT_EQ(s.run(test::worldMain), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FullTable,
    testing::Values(FullTableCase{"Windows", w32::kMaxWindows, addWindow, freeWindow},
                    FullTableCase{"Classes", w32::kMaxClasses, addClass, nullptr},
                    FullTableCase{"Queue", w32::kMaxQueuedMessages, addMessage, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
