// The status bar: placed along the bottom of its parent whatever it was created with, parts and
// their texts (kept as copies, cut to fit), the observer told of changes, the size grip.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "harness.h"
#include "win32/base/capacities.h"
#include "win32/testing/session.h"

using namespace controls_test;
using w32::testing::Session;

namespace {

constexpr int kPartCapacity = 32;  // what the status bar keeps
// The longest text the bar keeps. The Cut case shows that longer texts are stored as their first
// 255 characters.
constexpr int kTextCapacity = 255;

// Queued steps run during s.run, so tests call this last.
void runPanel(Session& s) {
    Scene scene;
    scene.build = buildPanel;
    setScene(scene);
    s.run(testWinMain);
}

HWND bar() {
    return panel().status;
}

// Maps the window's screen rectangle into its parent's client coordinates by converting the two
// corners separately.
RECT rectInParent(HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    ScreenToClient(GetParent(w), &corners[0]);
    ScreenToClient(GetParent(w), &corners[1]);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// Compares side by side so that a failure names the side that differs.
void expectRect(const RECT& actual, const RECT& expected) {
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.bottom, expected.bottom);
}

// --- placement -----------------------------------------------------------------------------------

struct PlacementCase {
    const char* name;
    RECT created;  // x, y, width, height as passed to CreateWindowExA
};

// The build lambdas capture nothing, so the case goes in and the created handle comes out through
// these globals.
RECT createdWith;
HWND placed;

class StatusBarPlacement : public testing::TestWithParam<PlacementCase> {};

// Whatever geometry it is given, the bar ends up as the same 20 px strip at the bottom of the
// parent, 1214 wide.
TEST_P(StatusBarPlacement, IgnoresItsCreationGeometry) {
    createdWith = GetParam().created;
    Session s;
    s.then([&](Session&) { expectRect(rectInParent(placed), {0, 615, 1214, 635}); });
    Scene scene;
    scene.build = [](HWND main) {
        const RECT& c = createdWith;
        placed = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE, c.left, c.top,
                                 c.right, c.bottom, main, nullptr, nullptr, nullptr);
    };
    setScene(scene);
    s.run(testWinMain);
}

// Negative keeps the RECT's x, y, width, height reading, so it passes a negative width and height.
INSTANTIATE_TEST_SUITE_P(Table, StatusBarPlacement,
                         testing::Values(PlacementCase{"Zero", {0, 0, 0, 0}},
                                         PlacementCase{"Elsewhere", {10, 10, 300, 300}},
                                         PlacementCase{"Negative", {-50, -50, -5, -5}}),
                         [](const testing::TestParamInfo<PlacementCase>& info) {
                             return info.param.name;
                         });

// A parent that changes size forwards its WM_SIZE; the bar follows.
HWND pane;
// Stays null until the bar is created, and paneProc forwards WM_SIZE only once it is set.
HWND paneBar;

LRESULT CALLBACK paneProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SIZE && paneBar) SendMessageA(paneBar, WM_SIZE, wParam, lParam);
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// A 400 × 200 pane puts the bar at 180–200. After the pane is moved to 300 × 150, the bar is at
// 130–150 and keeps its 20 px height.
TEST(StatusBar, FollowsItsParentsSize) {
    Session s;
    s.then([&](Session&) {
        expectRect(rectInParent(paneBar), {0, 180, 400, 200});
        // The check comes straight after MoveWindow, so the bar must have followed the WM_SIZE
        // that paneProc forwards by the time MoveWindow returns.
        MoveWindow(pane, 10, 10, 300, 150, TRUE);
        expectRect(rectInParent(paneBar), {0, 130, 300, 150});
    });
    Scene scene;
    scene.build = [](HWND main) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = paneProc;
        wc.lpszClassName = "Pane";
        RegisterClassExA(&wc);
        pane = CreateWindowExA(0, "Pane", "", WS_CHILD | WS_VISIBLE, 10, 10, 400, 200, main,
                               nullptr, nullptr, nullptr);
        paneBar = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, pane,
                                  nullptr, nullptr, nullptr);
    };
    setScene(scene);
    s.run(testWinMain);
}

// --- parts ---------------------------------------------------------------------------------------

struct PartsCase {
    const char* name;
    // Right edges of the parts. As in Win32, -1 stretches the last part to the bar's right edge.
    std::vector<int> rights;
    // Passes a null pointer as lParam while wParam still gives the size of rights.
    bool nullArray;
    BOOL accepted;
    std::vector<int> after;  // SB_GETPARTS afterwards
};

class StatusBarParts : public testing::TestWithParam<PartsCase> {};

// The read buffer holds one entry more than the capacity, so a bar keeping more than 32 parts
// would show it.
TEST_P(StatusBarParts, SetAndGet) {
    const PartsCase& c = GetParam();
    Session s;
    s.then([&](Session&) {
        const int* rights = c.nullArray ? nullptr : c.rights.data();
        EXPECT_EQ(
            SendMessageA(bar(), SB_SETPARTS, c.rights.size(), reinterpret_cast<LPARAM>(rights)),
            c.accepted);
        int out[kPartCapacity + 1] = {};
        LRESULT count =
            SendMessageA(bar(), SB_GETPARTS, kPartCapacity + 1, reinterpret_cast<LPARAM>(out));
        EXPECT_EQ(std::vector<int>(out, out + count), c.after);
        // With wParam 0 and a null array, SB_GETPARTS only returns the count.
        EXPECT_EQ(SendMessageA(bar(), SB_GETPARTS, 0, 0), count) << "a null array gets the count";
    });
    runPanel(s);
}

// Strictly rising right edges 10, 20, …, 10·n. For n = 3 this gives {10, 20, 30}.
std::vector<int> ascending(int n) {
    std::vector<int> v;
    for (int i = 1; i <= n; ++i)
        v.push_back(10 * i);
    return v;
}

// Each refused case leaves the panel's own parts {200, -1}. AboveCapacity shows that 33 edges are
// refused as a whole, not cut to 32.
INSTANTIATE_TEST_SUITE_P(
    Table, StatusBarParts,
    testing::Values(
        PartsCase{"Three", {100, 300, -1}, false, TRUE, {100, 300, -1}},
        PartsCase{"One", {-1}, false, TRUE, {-1}},
        PartsCase{"AtCapacity", ascending(kPartCapacity), false, TRUE, ascending(kPartCapacity)},
        PartsCase{"AboveCapacity", ascending(kPartCapacity + 1), false, FALSE, {200, -1}},
        PartsCase{"None", {}, false, FALSE, {200, -1}},
        PartsCase{"NullArray", {100, -1}, true, FALSE, {200, -1}}),
    [](const testing::TestParamInfo<PartsCase>& info) { return info.param.name; });

// --- texts ---------------------------------------------------------------------------------------

struct TextCase {
    const char* name;
    // The low byte is the part and the high byte the drawing type, as in Win32. 0x0201 is part 1
    // with type 0x0200.
    WPARAM wParam;  // part and drawing type
    std::string text;
    bool nullText;
    BOOL accepted;
    int part;           // read back from here
    std::string shown;  // what it holds afterwards
    // The high word that SB_GETTEXTLENGTHA returns.
    WORD type;
};

// Longer than kTextCapacity, so setting it shows the cut.
const std::string kLong(400, 'x');

class StatusBarText : public testing::TestWithParam<TextCase> {};

TEST_P(StatusBarText, SetAndReadBack) {
    const TextCase& c = GetParam();
    Session s;
    s.then([&](Session&) {
        const char* text = c.nullText ? nullptr : c.text.c_str();
        EXPECT_EQ(SendMessageA(bar(), SB_SETTEXTA, c.wParam, reinterpret_cast<LPARAM>(text)),
                  c.accepted);
        LRESULT length = SendMessageA(bar(), SB_GETTEXTLENGTHA, c.part, 0);
        EXPECT_EQ(LOWORD(length), c.shown.size());
        EXPECT_EQ(HIWORD(length), c.type);
        // Two bytes more than the longest kept text fits the text, its zero, and one '#' that must
        // survive.
        std::string buffer(kTextCapacity + 2, '#');
        LRESULT got =
            SendMessageA(bar(), SB_GETTEXTA, c.part, reinterpret_cast<LPARAM>(buffer.data()));
        EXPECT_EQ(got, length);
        EXPECT_EQ(std::string(buffer.c_str()), c.shown);
        // The zero sits at shown.size(). For Cut it is at 255, and the byte at 256, the buffer's
        // last, must still be '#'.
        EXPECT_EQ(buffer[c.shown.size() + 1], '#') << "nothing written past the zero";
    });
    runPanel(s);
}

// The refused cases leave the panel's start texts: " Ready" in part 1 and " Win32 Application" in
// part 0. A null text is accepted and reads back empty.
INSTANTIATE_TEST_SUITE_P(
    Table, StatusBarText,
    testing::Values(TextCase{"First", 0, " Hello", false, TRUE, 0, " Hello", 0},
                    TextCase{"Second", 1, " Selectati", false, TRUE, 1, " Selectati", 0},
                    TextCase{"Blank", 1, " ", false, TRUE, 1, " ", 0},
                    TextCase{"Null", 1, "", true, TRUE, 1, "", 0},
                    TextCase{"PopOut", 0x0201, "up", false, TRUE, 1, "up", 0x0200},
                    TextCase{"NoBorders", 0x0100, "flat", false, TRUE, 0, "flat", 0x0100},
                    TextCase{"Cut", 1, kLong, false, TRUE, 1, kLong.substr(0, kTextCapacity), 0},
                    TextCase{"NoSuchPart", 2, "lost", false, FALSE, 1, " Ready", 0},
                    TextCase{"SimpleModePart", 255, "simple", false, FALSE, 0, " Win32 Application",
                             0}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST(StatusBar, KeepsItsOwnCopy) {
    Session s;
    s.then([&](Session&) {
        char buffer[] = " first";
        SendMessageA(bar(), SB_SETTEXTA, 1, reinterpret_cast<LPARAM>(buffer));
        // Changing the caller's buffer after SB_SETTEXTA must not show in the bar, so the bar has
        // stored a copy.
        buffer[1] = 'X';
        EXPECT_EQ(Session::statusText(bar(), 1), " first");
    });
    runPanel(s);
}

// Part 5 has no text: the length is 0, SB_GETTEXTA returns 0, and the buffer is not written.
TEST(StatusBar, UnknownPartsReadEmpty) {
    Session s;
    s.then([&](Session&) {
        EXPECT_EQ(SendMessageA(bar(), SB_GETTEXTLENGTHA, 5, 0), 0);
        char buffer[4] = "abc";
        EXPECT_EQ(SendMessageA(bar(), SB_GETTEXTA, 5, reinterpret_cast<LPARAM>(buffer)), 0);
        EXPECT_STREQ(buffer, "abc") << "left untouched";
    });
    runPanel(s);
}

// Going down to one part and back to two keeps part 0's text but not part 1's, which then reads
// empty.
TEST(StatusBar, FewerPartsDropTheTextsOfTheRest) {
    Session s;
    s.then([&](Session&) {
        int one[1] = {-1};
        SendMessageA(bar(), SB_SETPARTS, 1, reinterpret_cast<LPARAM>(one));
        int two[2] = {200, -1};
        SendMessageA(bar(), SB_SETPARTS, 2, reinterpret_cast<LPARAM>(two));
        EXPECT_EQ(Session::statusText(bar(), 0), " Win32 Application");
        EXPECT_EQ(Session::statusText(bar(), 1), "");
    });
    runPanel(s);
}

// --- the observer and repainting -----------------------------------------------------------------

struct StatusWatcher : w32::Observer {
    // The part and the text of each change to the panel's bar, in order. The text is copied into a
    // std::string when recorded.
    std::vector<std::pair<int, std::string>> seen;
    void statusTextChanged(HWND statusBar, int part, const char* text) override {
        if (statusBar == bar()) seen.emplace_back(part, text);
    }
};

TEST(StatusBar, TellsTheObserverOfEachChange) {
    Session s;
    StatusWatcher watcher;
    s.watch(&watcher);
    s.then([&](Session&) {
        using Seen = std::vector<std::pair<int, std::string>>;
        // The panel's start-up sets its two texts, and the observer is told of both before the
        // first step runs.
        EXPECT_EQ(watcher.seen, (Seen{{0, " Win32 Application"}, {1, " Ready"}}));
        watcher.seen.clear();
        SendMessageA(bar(), SB_SETTEXTA, 1, reinterpret_cast<LPARAM>(" Selectati"));
        SendMessageA(bar(), SB_SETTEXTA, 1, reinterpret_cast<LPARAM>(" Selectati"));
        SendMessageA(bar(), SB_SETTEXTA, 0x0201, reinterpret_cast<LPARAM>(" Selectati"));
        SendMessageA(bar(), SB_SETTEXTA, 1, reinterpret_cast<LPARAM>(kLong.c_str()));
        SendMessageA(bar(), SB_SETTEXTA, 4, reinterpret_cast<LPARAM>("no such part"));
        // Only real changes are reported. The same text again and the same text under a different
        // drawing type are not reported. The long text is reported as cut, and the write to a part
        // that does not exist is not reported.
        EXPECT_EQ(watcher.seen, (Seen{{1, " Selectati"}, {1, kLong.substr(0, kTextCapacity)}}));
    });
    runPanel(s);
}

TEST(StatusBar, NewTextRepaintsOnlyItsPart) {
    Session s;
    s.then([&](Session&) {
        RECT r;
        // Asserts first that nothing is waiting to be repainted, so the rectangles below come only
        // from the text changes.
        ASSERT_FALSE(GetUpdateRect(bar(), &r, FALSE));
        SendMessageA(bar(), SB_SETTEXTA, 1, reinterpret_cast<LPARAM>(" other"));
        ASSERT_TRUE(GetUpdateRect(bar(), &r, FALSE));
        // Part 1 runs from the panel's edge at 200 to the bar's right end, and only that part is
        // invalidated.
        expectRect(r, {200, 0, 1214, 20});
        // Validating empties the update region, so the next check sees only what part 0's change
        // invalidates.
        ValidateRect(bar(), nullptr);
        SendMessageA(bar(), SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(" other"));
        ASSERT_TRUE(GetUpdateRect(bar(), &r, FALSE));
        expectRect(r, {0, 0, 200, 20});
    });
    runPanel(s);
}

// --- the size grip -------------------------------------------------------------------------------

struct GripCase {
    const char* name;
    POINT at;  // status bar client coordinates
    LRESULT expected;
};

class StatusBarGrip : public testing::TestWithParam<GripCase> {};

TEST_P(StatusBarGrip, HitTest) {
    const GripCase& c = GetParam();
    Session s;
    s.then([&](Session&) {
        POINT p = c.at;
        // WM_NCHITTEST takes screen coordinates in lParam, so the client point is converted first.
        ClientToScreen(bar(), &p);
        EXPECT_EQ(SendMessageA(bar(), WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), c.expected);
    });
    runPanel(s);
}

// x 1194 to 1213 is the grip at every height, including y 0, and x 1193 is client. The grip is
// therefore 20 px wide at the right end of a bar 1214 wide.
INSTANTIATE_TEST_SUITE_P(Table, StatusBarGrip,
                         testing::Values(GripCase{"Corner", {1213, 19}, HTBOTTOMRIGHT},
                                         GripCase{"GripTopLeft", {1194, 0}, HTBOTTOMRIGHT},
                                         GripCase{"LeftOfGrip", {1193, 10}, HTCLIENT},
                                         GripCase{"FirstPart", {100, 10}, HTCLIENT}),
                         [](const testing::TestParamInfo<GripCase>& info) {
                             return info.param.name;
                         });

TEST(StatusBar, WithoutTheGripStyleAllIsClient) {
    Session s;
    s.then([&](Session&) {
        // The style is read at hit-test time, so clearing SBARS_SIZEGRIP is enough to make the
        // grip's corner HTCLIENT.
        SetWindowLongA(bar(), GWL_STYLE, GetWindowLongA(bar(), GWL_STYLE) & ~SBARS_SIZEGRIP);
        POINT p{1213, 19};
        ClientToScreen(bar(), &p);
        EXPECT_EQ(SendMessageA(bar(), WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), HTCLIENT);
    });
    runPanel(s);
}

TEST(StatusBar, APressOnTheGripReachesNoWindow) {
    Session s;
    s.then([](Session&) { clearLog(); });
    // In the main window's coordinates this press falls on the grip: x 1210 and y 630 inside the
    // bar at 615–635. The next press is on the first part.
    s.click(1210, 630);
    s.click(100, 625);
    s.then([&](Session&) {
        EXPECT_EQ(countOf(mainWindow(), WM_LBUTTONDOWN), 0);
        EXPECT_EQ(countOf(bar(), WM_LBUTTONDOWN), 1) << "only the press on the first part";
    });
    runPanel(s);
}

}  // namespace

// The status bars' table full: one more is refused as Win32 refuses a window it cannot make (NULL,
// never an abort), and a place comes back when one is destroyed.
TEST(StatusBar, FullTableRefusesOneMoreAndRecovers) {
    Session s;
    s.then([&](Session&) {
        const HWND main = GetParent(bar());
        // Makes a hidden status bar with no text under the same parent as the panel's bar.
        const auto create = [main] {
            return CreateWindowExA(0, STATUSCLASSNAMEA, nullptr, WS_CHILD, 0, 0, 0, 0, main,
                                   nullptr, nullptr, nullptr);
        };
        std::vector<HWND> more;
        // Stops at the first NULL, with a limit of 100 that keeps the loop bounded.
        for (HWND made; more.size() < 100 && (made = create());)
            more.push_back(made);
        // The panel's own bar holds one entry of the table, so the extra bars plus one fill it.
        EXPECT_EQ(static_cast<int>(more.size()) + 1, w32::kMaxStatusBars);
        ASSERT_FALSE(more.empty());
        // Destroying one bar frees its entry, and the next creation must succeed.
        EXPECT_TRUE(DestroyWindow(more.back()));
        more.back() = create();
        EXPECT_NE(more.back(), nullptr);
        // Destroys every extra bar again, including the one made after the refusal.
        for (const HWND made : more)
            DestroyWindow(made);
    });
    runPanel(s);
}
