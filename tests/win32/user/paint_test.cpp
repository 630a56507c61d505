// The paint cycle: order, erasing, clipping, propagation to children, presenting.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "test_windows.h"
#include "win32/display/headless/headless_display.h"
#include "win32/testing/session.h"

using w32::testing::Session;

namespace {

// Checks the paint cycle by running paintMain under a Session, whose then steps act on the running
// program and later check the effects. The checks read three things: the message log kept by the
// test windows, pixels of the main window, and the headless present statistics. paintMain builds a
// fixed tree of children, drawn in the comment above it, so each case can look windows up by their
// text. fillerProc counts its paints in the file-wide fillerPaints, so tests compare differences
// in that count. indexOf and countOf search the log for lines such as "X PAINT", and parameter
// tables cover erased colours, invalidation propagation and GetDC.
constexpr w32::Pixel kScrollbarGrey = 0xC8C8C8;
constexpr w32::Pixel kWhite = 0xFFFFFF;
constexpr w32::Pixel kRed = 0xFF0000;
constexpr w32::Pixel kBlue = 0x0000FF;

// Each paint of a filler fills its whole client area: red the first time, blue afterwards. Only
// what the update area lets through changes.
int fillerPaints = 0;
LRESULT CALLBACK fillerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProcA(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    // The post-increment picks red only while fillerPaints is still 0, and blue for every later
    // paint, so a pixel's colour tells which paint left it.
    HBRUSH brush = CreateSolidBrush(fillerPaints++ == 0 ? RGB(255, 0, 0) : RGB(0, 0, 255));
    RECT all;
    GetClientRect(hwnd, &all);
    // The fill covers the whole client rect rather than ps.rcPaint, so any limit to the update
    // area has to come from the context's clipping; DrawsOnlyInsideTheUpdateArea depends on this.
    FillRect(hdc, &all, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
    return 0;
}

// main (client 414 x 320, grey)
// +- X (10,10 100x100, white)      +- XX (10,10 30x30, grey)
// +- Y (150,10 100x100, grey)      +- Z (80,10 50x20, white; partly outside Y)
// +- F (300,150 100x100) filler
// +- K (10,150 100x100) clips its children   +- KC (10,10 20x20)
int WINAPI paintMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    test::registerTestClasses(instance);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = fillerProc;
    wc.lpszClassName = "Filler";
    RegisterClassExA(&wc);
    // An outer size of 420 x 345 yields the 414 x 320 client area shown in the tree above.
    HWND main = CreateWindowExA(0, "Recorder", "main", WS_SYSMENU, CW_USEDEFAULT, CW_USEDEFAULT,
                                420, 345, nullptr, nullptr, instance, nullptr);
    HWND x = test::child(main, "X", 10, 10, 100, 100, 0, 0, "Plain");
    test::child(x, "XX", 10, 10, 30, 30);
    HWND y = test::child(main, "Y", 150, 10, 100, 100);
    test::child(y, "Z", 80, 10, 50, 20, 0, 0, "Plain");
    test::child(main, "F", 300, 150, 100, 100, 0, 0, "Filler");
    // WS_CLIPCHILDREN on K is what the clip_children_stops_at_the_parent and whole_window cases
    // rely on to leave KC unpainted.
    HWND k = test::child(main, "K", 10, 150, 100, 100, WS_CLIPCHILDREN);
    test::child(k, "KC", 10, 10, 20, 20);
    ShowWindow(main, show);
    return test::messageLoop();
}

int indexOf(const std::string& line) {
    auto& l = test::log();
    auto it = std::find(l.begin(), l.end(), line);
    // Gives the position of the first matching log line, or -1 when there is none.
    return it == l.end() ? -1 : static_cast<int>(it - l.begin());
}

int countOf(const std::string& line) {
    auto& l = test::log();
    return static_cast<int>(std::count(l.begin(), l.end(), line));
}

TEST(PaintCycle, EveryWindowPaintsOnceAtTheStartParentsFirst) {
    Session s;
    s.then([](Session&) {
        for (const char* name : {"main", "X", "XX", "Y", "Z", "K", "KC"})
            EXPECT_EQ(countOf(std::string(name) + " PAINT"), 1) << name;
        EXPECT_LT(indexOf("main PAINT"), indexOf("X PAINT"));
        EXPECT_LT(indexOf("X PAINT"), indexOf("XX PAINT"));
        EXPECT_LT(indexOf("Y PAINT"), indexOf("Z PAINT"));
        // The erase is logged after the paint because BeginPaint sends the erase for an update
        // area marked for erasing.
        EXPECT_LT(indexOf("main PAINT"), indexOf("main ERASE"));
    });
    EXPECT_EQ(s.run(paintMain), 0);
}

TEST(PaintCycle, WaitsUntilNoOtherMessageIsQueued) {
    Session s;
    s.then([](Session& session) {
         test::log().clear();
         InvalidateRect(session.mainWindow(), nullptr, TRUE);
         // The WM_USER is posted after the invalidation but must still be handled first, since
         // WM_PAINT is produced only when nothing else is queued.
         PostMessageA(session.mainWindow(), WM_USER, 0, 0);
     }).then([](Session&) {
        ASSERT_GE(indexOf("main PAINT"), 0);
        EXPECT_LT(indexOf("main USER"), indexOf("main PAINT"));
    });
    EXPECT_EQ(s.run(paintMain), 0);
}

struct PixelCase {
    const char* name;
    POINT at;  // main window client pixels
    w32::Pixel expected;
};

class ErasedBackground : public testing::TestWithParam<PixelCase> {};

TEST_P(ErasedBackground, ShowsTheClassBrush) {
    const PixelCase& c = GetParam();
    Session s;
    s.then([&](Session& session) {
        EXPECT_EQ(Session::pixel(session.mainWindow(), c.at.x, c.at.y), c.expected);
    });
    EXPECT_EQ(s.run(paintMain), 0);
}

// Worked cases: Y covers main x 150..249, so Z, placed at Y-local 80, spans main x 230..279. At
// (240,25) the pixel lies in both Z and Y and shows Z's white. At (260,25) the pixel lies outside
// Y, so Z is cut off there and main's grey shows. XX spans main 20..49, so (30,30) is grey, while
// (80,80) lies only in X and is white.
const PixelCase erasedCases[] = {
    {"main_colour_index_plus_one", {300, 30}, kScrollbarGrey},
    {"child_of_another_class", {80, 80}, kWhite},
    {"grandchild", {30, 30}, kScrollbarGrey},
    {"child_inside_its_parent", {240, 25}, kWhite},
    {"child_cut_off_by_its_parent", {260, 25}, kScrollbarGrey},
};

INSTANTIATE_TEST_SUITE_P(Table, ErasedBackground, testing::ValuesIn(erasedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PaintCycle, DrawsOnlyInsideTheUpdateArea) {
    Session s;
    s.then([](Session& session) {
         HWND f = session.find("F");
         // (350,200) lies inside F, which covers main 300..399 by 150..249; it still shows the red
         // of F's first paint.
         EXPECT_EQ(Session::pixel(session.mainWindow(), 350, 200), kRed);
         RECT part{10, 10, 20, 20};
         // FALSE asks for no erase, so every pixel outside the invalidated part keeps the earlier
         // red.
         InvalidateRect(f, &part, FALSE);
     }).then([](Session& session) {
        HWND main = session.mainWindow();
        // F's client part (10,10)-(20,20) is main (310,160)-(320,170), half-open. So (319,169) is
        // the last blue pixel, and (320,170) and (309,160) stay red.
        EXPECT_EQ(Session::pixel(main, 310, 160), kBlue);
        EXPECT_EQ(Session::pixel(main, 319, 169), kBlue);
        EXPECT_EQ(Session::pixel(main, 320, 170), kRed);
        EXPECT_EQ(Session::pixel(main, 309, 160), kRed);
    });
    EXPECT_EQ(s.run(paintMain), 0);
}

TEST(PaintCycle, PresentsOnlyWhatWasPainted) {
    Session s;
    long before = 0;
    s.then([&](Session& session) {
         before = w32::headless::presentStats().pixels;
         RECT part{10, 10, 20, 20};
         InvalidateRect(session.find("F"), &part, FALSE);
     }).then([&](Session&) { EXPECT_EQ(w32::headless::presentStats().pixels - before, 100); });
    EXPECT_EQ(s.run(paintMain), 0);
}

// A present the desktop cannot take is offered again at the program's next wait: what was painted
// is not lost, and not painted again either.
TEST(PaintCycle, AFailedPresentIsOfferedAgain) {
    Session s;
    long before = 0;
    int paints = 0;
    s.then([&](Session& session) {
         before = w32::headless::presentStats().pixels;
         paints = fillerPaints;
         // With one present made to fail, the step right after the paint sees no new pixels. The
         // following step sees the 100 pixels, while the filler has painted only once.
         w32::headless::failPresents(1);
         RECT part{10, 10, 20, 20};
         InvalidateRect(session.find("F"), &part, FALSE);
     })
        .then([&](Session&) { EXPECT_EQ(w32::headless::presentStats().pixels - before, 0); })
        .then([&](Session&) {
            EXPECT_EQ(w32::headless::presentStats().pixels - before, 100);
            EXPECT_EQ(fillerPaints - paints, 1);
        });
    EXPECT_EQ(s.run(paintMain), 0);
}

struct PropagationCase {
    const char* name;
    const char* invalidated;
    std::vector<const char*> painted;
    std::vector<const char*> notPainted;
};

class Invalidation : public testing::TestWithParam<PropagationCase> {};

TEST_P(Invalidation, ReachesChildrenUnlessClipped) {
    const PropagationCase& c = GetParam();
    Session s;
    s.then([&](Session& session) {
         test::log().clear();
         // The main window is taken from the session directly; every other window is looked up by
         // its text.
         HWND target = std::string(c.invalidated) == "main" ? session.mainWindow()
                                                            : session.find(c.invalidated);
         InvalidateRect(target, nullptr, TRUE);
     }).then([&](Session&) {
        for (const char* name : c.painted)
            EXPECT_EQ(countOf(std::string(name) + " PAINT"), 1) << name;
        for (const char* name : c.notPainted)
            EXPECT_EQ(countOf(std::string(name) + " PAINT"), 0) << name;
    });
    EXPECT_EQ(s.run(paintMain), 0);
}

// whole_window: invalidating main reaches every descendant except KC, because K clips its
// children.
const PropagationCase propagationCases[] = {
    {"parent_repaints_children", "Y", {"Y", "Z"}, {"main", "X"}},
    {"child_alone_leaves_the_parent", "X", {"X", "XX"}, {"main", "Y"}},
    {"clip_children_stops_at_the_parent", "K", {"K"}, {"KC", "main"}},
    {"whole_window", "main", {"main", "X", "XX", "Y", "Z", "K"}, {"KC"}},
};

INSTANTIATE_TEST_SUITE_P(Table, Invalidation, testing::ValuesIn(propagationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// GetDC: a window's context, or the screen's for NULL, which measures text like any other; a
// destroyed window has none.
struct GetDcCase {
    const char* name;
    const char* window;  // by text; "" for NULL, "gone" for a destroyed window
    bool gives;
};

class GetDc : public testing::TestWithParam<GetDcCase> {};

TEST_P(GetDc, GivesAContextThatMeasures) {
    const GetDcCase& c = GetParam();
    Session s;
    s.then([&](Session& session) {
        HWND hwnd = nullptr;
        // "gone" destroys X first, so GetDC is handed the handle of a window that no longer
        // exists.
        if (std::string(c.window) == "gone") {
            hwnd = session.find("X");
            DestroyWindow(hwnd);
        } else if (*c.window) {
            hwnd = session.find(c.window);
            ASSERT_NE(hwnd, nullptr);
        }
        HDC hdc = GetDC(hwnd);
        ASSERT_EQ(hdc != nullptr, c.gives);
        if (!hdc) return;
        SIZE size{};
        EXPECT_TRUE(GetTextExtentPoint32A(hdc, "Heap", 4, &size));
        EXPECT_GT(size.cx, 0);
        TEXTMETRICA tm{};
        EXPECT_TRUE(GetTextMetricsA(hdc, &tm));
        EXPECT_EQ(tm.tmHeight, 16) << "SYSTEM_FONT's cell";
        // ReleaseDC reports 1 when the context was released.
        EXPECT_EQ(ReleaseDC(hwnd, hdc), 1);
    });
    EXPECT_EQ(s.run(paintMain), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, GetDc,
                         testing::Values(GetDcCase{"Screen", "", true},
                                         GetDcCase{"Window", "X", true},
                                         GetDcCase{"DestroyedWindow", "gone", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// heaptree-review looks at no picture, so its sessions draw nothing: the program must still meet
// every paint and erase in the order it meets them when drawing, while no pixel reaches the
// canvas or the display.
TEST(PaintCycle, ASessionThatDrawsNothingPaintsMessageForMessage) {
    // The array is indexed by the bool: logs[true] holds the drawing run and logs[false] the run
    // that draws nothing.
    std::vector<std::string> logs[2];
    for (const bool drawing : {true, false}) {
        SCOPED_TRACE(drawing ? "drawing" : "drawing nothing");
        Session s;
        // drawNothing is set before run, so the whole program runs without drawing.
        if (!drawing) s.drawNothing();
        test::log().clear();
        const int paintsBefore = fillerPaints;
        int presentsBefore = 0;
        s.then([&](Session& session) {
             presentsBefore = w32::headless::presentStats().presents;
             InvalidateRect(session.find("Y"), nullptr, TRUE);
             InvalidateRect(session.find("F"), nullptr, FALSE);
         })
            .click(160, 20)
            .then([&](Session& session) {
                const w32::Pixel filler = Session::pixel(session.mainWindow(), 350, 200);
                // When nothing is drawn the test expects 0xFFFFFFFF, a value no 24-bit colour
                // takes, instead of the blue left by the filler's second paint.
                EXPECT_EQ(filler, drawing ? kBlue : 0xFFFFFFFF);
                // Both modes expect two filler paints: the one at startup and the one caused by
                // the invalidation.
                EXPECT_EQ(fillerPaints - paintsBefore, 2);
                EXPECT_EQ(w32::headless::presentStats().presents > presentsBefore, drawing);
            });
        EXPECT_EQ(s.run(paintMain), 0);
        logs[drawing] = test::log();
    }
    // The two logs must match line for line, so skipping the drawing changes no message and no
    // message order.
    EXPECT_EQ(logs[false], logs[true]);
    // Y is painted at startup and again after its invalidation, so at least twice; the click at
    // (160,20) also falls inside Y.
    EXPECT_GE(std::count(logs[true].begin(), logs[true].end(), "Y PAINT"), 2);
}
