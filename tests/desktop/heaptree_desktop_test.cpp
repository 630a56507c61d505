// The real heaptree program under a real X server (xvfb-run). Each test starts the built binary in
// a fresh folder with its own Pemrak.in, presses and types with xdotool as a student would, and
// looks at the result with xdotool, xprop and ImageMagick's import. The program is started as a
// child of this test program (--child FOLDER), which changes into the folder and becomes heaptree,
// so that its output, exit code and lifetime are watched by the same bounded waits.
//
// Sections: [helpers] [window] [swap] [verdict box] [window manager] [closing] [tall tree]
//           [scale] [no display] [lost display] [main]
//
// With HEAPTREE_SCALE set, the program shows each client pixel as a block: presses and pictures
// are converted (heaptree_process.h), so every test here runs at that scale too.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/desktop/child_process.h"
#include "tests/desktop/heaptree_process.h"
#include "tests/desktop/x_tools.h"

namespace {

using desktop::Child;
using desktop::ChildResult;
using desktop::EnvChange;
using desktop::Image;
using desktop::kClientHeight;
using desktop::kClientWidth;
using desktop::kMainTitle;
using desktop::kMainTitlePattern;
using desktop::Point;
using desktop::TreeFolder;
using desktop::WindowId;

// [helpers] --------------------------------------------------------------------------------------

// Deadlines, not delays: each is only reached when something is already wrong.
constexpr int kWindowTimeoutMs = 10000;
constexpr int kPictureTimeoutMs = 5000;
constexpr int kExitTimeoutMs = 15000;

constexpr const char* kSwapCaption = "Interschimbare informatii";

// A tree like examples/Pemrak.in: 11 values, the root 4, its left child 10.
constexpr const char* kSampleTree = "4 10 3 5 1 8 14 2 9 7 12\n";

// Node centres of the halving layout, in client pixels.
constexpr Point kRoot = {500, 50};
constexpr Point kLeftChild = {260, 150};
// Inside the tree area and far from every node of the sample tree.
constexpr Point kEmptySpace = {700, 500};

// The tool radio buttons are children of the group box at (1026, 15), each 20 pixels high at
// x = 4 in the box, 280 wide but clipped by the box at its right edge (150 wide).
struct RadioButton {
    const char* text;
    int top;  // in the box
};
constexpr Point kToolBox = {1026, 15};
constexpr RadioButton kRemoveLeafTool = {"Elim. ultima frunza", 40};
constexpr RadioButton kSwapTool = {"Schimba(tata,desc)", 60};
constexpr RadioButton kCancelTool = {"Anulare actiune", 80};

// A point inside the radio button's circle and text, in client pixels.
Point pressPoint(const RadioButton& radio) {
    return {kToolBox.x + 4 + 14, kToolBox.y + radio.top + 10};
}

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kColourTolerance = 8;

// One heaptree process in its own folder. The child is killed when the test ends.
class Heaptree : public testing::Test {
  protected:
    // Starts heaptree on this tree, with the environment changed as given; false if it could not.
    bool launch(const std::string& tree, const std::vector<EnvChange>& env = {}) {
        // The window of the previous test's program may not be gone yet: this test must only
        // ever find its own.
        EXPECT_TRUE(desktop::waitUntilGone(kMainTitlePattern, kWindowTimeoutMs));
        folder_ = std::make_unique<TreeFolder>(tree);
        if (folder_->path().empty()) {
            ADD_FAILURE() << "cannot make a temporary folder";
            return false;
        }
        started_ = Clock::now();
        child_ = std::make_unique<Child>(folder_->path().c_str(), env);
        if (!child_->started()) {
            ADD_FAILURE() << "cannot start the program";
            return false;
        }
        return true;
    }

    // Starts heaptree on this tree and returns its main window, 0 if none appeared.
    WindowId start(const std::string& tree) {
        if (!launch(tree)) return 0;
        return desktop::findVisibleWindow(kMainTitlePattern, kWindowTimeoutMs);
    }

    // Waits for the program to end; killed at the deadline (then `finished` is false).
    ChildResult finish() { return child_->finish(kExitTimeoutMs); }

    long millisecondsSinceStart() const {
        return static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started_).count());
    }

    void TearDown() override {
        child_.reset();  // kills a program still running before its folder goes
        folder_.reset();
    }

  private:
    using Clock = std::chrono::steady_clock;
    std::unique_ptr<TreeFolder> folder_;
    std::unique_ptr<Child> child_;
    Clock::time_point started_;
};

void press(WindowId window, Point at) {
    EXPECT_TRUE(desktop::pressAt(window, at))
        << "xdotool could not press at (" << at.x << ", " << at.y << ")";
}

void typeKey(const char* keysym) {
    EXPECT_TRUE(desktop::pressKey(keysym)) << "xdotool could not press " << keysym;
}

// How a node's circle is filled: its pixels within 9 of the centre (inside the black outline of
// radius 12), counted by colour. The label's glyphs are neither red nor white.
struct DiscCount {
    int red = 0;
    int white = 0;
    int total = 0;
};

DiscCount countDisc(const Image& image, Point centre) {
    constexpr int kInner = 9;
    DiscCount count;
    for (int dy = -kInner; dy <= kInner; ++dy) {
        for (int dx = -kInner; dx <= kInner; ++dx) {
            if (dx * dx + dy * dy > kInner * kInner) continue;
            const std::uint32_t pixel = image.at(centre.x + dx, centre.y + dy);
            ++count.total;
            count.red += desktop::sameColour(pixel, kRed, kColourTolerance);
            count.white += desktop::sameColour(pixel, kWhite, kColourTolerance);
        }
    }
    return count;
}

// Mostly red: a highlighted node. Mostly white and no red at all: an ordinary one.
bool filledRed(const DiscCount& c) {
    return 2 * c.red > c.total;
}
bool filledWhite(const DiscCount& c) {
    return c.red == 0 && 2 * c.white > c.total;
}

// What a radio button's state looks like: the 16 x 20 pixels of its left end, where its circle
// is. Compared as a whole with the same patch of a radio button whose state is known.
std::vector<std::uint32_t> radioPatch(const Image& image, const RadioButton& radio) {
    std::vector<std::uint32_t> patch;
    const int left = kToolBox.x + 4;
    const int top = kToolBox.y + radio.top;
    for (int y = top; y < top + 20; ++y) {
        for (int x = left; x < left + 16; ++x)
            patch.push_back(image.at(x, y));
    }
    return patch;
}

struct Expectation {
    std::string what;
    std::function<bool(const Image&)> holds;
};

// The radio button looks like `look`, a patch taken when its state was known.
Expectation radioLooks(const RadioButton& radio, const std::vector<std::uint32_t>& look,
                       const char* state) {
    return {std::string("\"") + radio.text + "\" " + state,
            [&radio, look](const Image& image) { return radioPatch(image, radio) == look; }};
}

// Writes an image as a binary PPM, which every image viewer and ImageMagick read.
bool savePpm(const Image& image, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << image.width << " " << image.height << "\n255\n";
    for (const std::uint32_t pixel : image.pixels) {
        const char rgb[3] = {static_cast<char>(pixel >> 16), static_cast<char>(pixel >> 8),
                             static_cast<char>(pixel)};
        out.write(rgb, 3);
    }
    return static_cast<bool>(out);
}

// Takes screenshots of the window until every expectation holds or the deadline passes. On a
// failure the last screenshot is kept in the working folder, named after the test.
testing::AssertionResult windowShows(WindowId window, const std::vector<Expectation>& expected) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kPictureTimeoutMs);
    std::string failing;
    Image image;
    for (;;) {
        image = desktop::clientPixels(desktop::screenshot(window));
        failing.clear();
        if (image.width != kClientWidth || image.height != kClientHeight) {
            failing = "a screenshot of " + std::to_string(kClientWidth) + " x " +
                      std::to_string(kClientHeight) + " pixels (got " +
                      std::to_string(image.width) + " x " + std::to_string(image.height) + ")";
        } else {
            for (const Expectation& e : expected) {
                if (e.holds(image)) continue;
                failing += (failing.empty() ? "" : "; ") + e.what;
            }
        }
        if (failing.empty()) return testing::AssertionSuccess();
        if (std::chrono::steady_clock::now() >= deadline) break;
        desktop::sleepMs(20);
    }
    testing::AssertionResult result = testing::AssertionFailure() << "not shown: " << failing;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string kept = std::string("heaptree-desktop-") + test->name() + ".ppm";
    if (!image.pixels.empty() && savePpm(image, kept)) result << " (screenshot: " << kept << ")";
    return result;
}

Expectation nodeIsRed(const char* name, Point centre) {
    return {std::string(name) + " filled red",
            [centre](const Image& image) { return filledRed(countDisc(image, centre)); }};
}

Expectation nodeIsWhite(const char* name, Point centre) {
    return {std::string(name) + " filled white",
            [centre](const Image& image) { return filledWhite(countDisc(image, centre)); }};
}

// [window] ---------------------------------------------------------------------------------------

TEST_F(Heaptree, WindowAppearsWithItsTitleAndFixedClientSize) {
    const WindowId window = start(kSampleTree);
    ASSERT_NE(window, 0u) << "no visible window titled \"" << kMainTitle << "\"";
    const desktop::Geometry geometry = desktop::windowGeometry(window);
    const int s = desktop::displayScale();
    EXPECT_EQ(geometry.width, kClientWidth * s);
    EXPECT_EQ(geometry.height, kClientHeight * s);
    // Not resizable: the window asks for exactly its size as both minimum and maximum.
    const std::string hints = desktop::windowProperty(window, "WM_NORMAL_HINTS");
    const std::string size =
        std::to_string(kClientWidth * s) + " by " + std::to_string(kClientHeight * s);
    EXPECT_NE(hints.find("minimum size: " + size), std::string::npos) << hints;
    EXPECT_NE(hints.find("maximum size: " + size), std::string::npos) << hints;
    // And it shows the loaded tree, no node picked.
    EXPECT_TRUE(windowShows(window, {nodeIsWhite("the root", kRoot),
                                     nodeIsWhite("the root's left child", kLeftChild)}));
}

// [swap] -----------------------------------------------------------------------------------------

TEST_F(Heaptree, SwapToolThenRootTurnsTheRootRed) {
    const WindowId window = start(kSampleTree);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(windowShows(window, {nodeIsWhite("the root", kRoot)}));

    press(window, pressPoint(kSwapTool));
    press(window, kRoot);
    EXPECT_TRUE(windowShows(
        window, {nodeIsRed("the root", kRoot), nodeIsWhite("the root's left child", kLeftChild)}));
}

// [verdict box] ----------------------------------------------------------------------------------

// The verdict box is modal: while it is open, presses on the main window reach nothing. Each press
// below would leave a visible trace if it got through, even late: checking "Anulare actiune" would
// end the swap tool, and picking the root would make the later press on its child a swap.
TEST_F(Heaptree, RefusedPressOpensAModalVerdictBoxThatEnterCloses) {
    const WindowId window = start(kSampleTree);
    ASSERT_NE(window, 0u);
    // At start "Anulare actiune" is checked and the other two are not: their patches give the
    // look of a checked and of an unchecked radio button, once the first frame is there.
    const auto startLooks = [](const Image& image) {
        const std::vector<std::uint32_t> unchecked = radioPatch(image, kSwapTool);
        return radioPatch(image, kRemoveLeafTool) == unchecked &&
               radioPatch(image, kCancelTool) != unchecked;
    };
    ASSERT_TRUE(windowShows(window, {{"only \"Anulare actiune\" checked", startLooks}}));
    const Image atStart = desktop::clientPixels(desktop::screenshot(window));
    ASSERT_TRUE(startLooks(atStart));
    const std::vector<std::uint32_t> checked = radioPatch(atStart, kCancelTool);
    const std::vector<std::uint32_t> unchecked = radioPatch(atStart, kSwapTool);

    press(window, pressPoint(kSwapTool));
    press(window, kEmptySpace);
    const WindowId box = desktop::findVisibleWindow(kSwapCaption, kWindowTimeoutMs);
    ASSERT_NE(box, 0u) << "no window titled \"" << kSwapCaption << "\"";
    EXPECT_NE(box, window);

    press(window, pressPoint(kCancelTool));
    press(window, kRoot);
    // The box is still there: the presses did not close it either.
    EXPECT_EQ(desktop::findVisibleWindow(kSwapCaption, 0), box);

    typeKey("Return");
    ASSERT_TRUE(desktop::waitUntilGone(kSwapCaption, kWindowTimeoutMs)) << "Enter did not close it";

    // X delivers events in order, so once this press has been handled any held-back press would
    // have been handled too. With the swap tool still on and nothing picked, it picks the child.
    press(window, kLeftChild);
    EXPECT_TRUE(windowShows(
        window, {nodeIsRed("the root's left child (the swap tool still on, nothing picked before)",
                           kLeftChild),
                 nodeIsWhite("the root", kRoot), radioLooks(kSwapTool, checked, "still checked"),
                 radioLooks(kCancelTool, unchecked, "not checked")}));
}

// [window manager] -------------------------------------------------------------------------------

// What the program tells every window manager, and what openbox then allows. Without a window
// manager only the program's own properties are there to read.

// The Motif hints' functions word (the second value xprop prints).
unsigned long motifFunctions(WindowId window) {
    const std::string hints = desktop::windowProperty(window, "_MOTIF_WM_HINTS");
    const std::size_t at = hints.find(", ");
    return at == std::string::npos ? ~0ul : std::strtoul(hints.c_str() + at + 2, nullptr, 16);
}
constexpr unsigned long kMotifResize = 2;
constexpr unsigned long kMotifMinimize = 8;
constexpr unsigned long kMotifMaximize = 16;

bool has(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

std::string hexId(WindowId window) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", window);
    return text;
}

TEST_F(Heaptree, MainWindowIsAnOrdinaryWindowThatCannotBeResizedOrMaximised) {
    const WindowId window = start(kSampleTree);
    ASSERT_NE(window, 0u);
    EXPECT_TRUE(
        has(desktop::windowProperty(window, "_NET_WM_WINDOW_TYPE"), "_NET_WM_WINDOW_TYPE_NORMAL"));
    EXPECT_TRUE(has(desktop::windowProperty(window, "WM_TRANSIENT_FOR"), "not found"));
    const unsigned long functions = motifFunctions(window);
    EXPECT_EQ(functions & (kMotifResize | kMotifMaximize), 0u);
    EXPECT_NE(functions & kMotifMinimize, 0u) << "the main window has a minimise box";
    if (!desktop::windowManagerRuns()) return;
    const std::string allowed = desktop::windowProperty(window, "_NET_WM_ALLOWED_ACTIONS");
    EXPECT_FALSE(has(allowed, "MAXIMIZE")) << allowed;
    EXPECT_FALSE(has(allowed, "_NET_WM_ACTION_RESIZE")) << allowed;
    EXPECT_TRUE(has(allowed, "_NET_WM_ACTION_MINIMIZE")) << allowed;
}

// The boxes a student opens most, with the press that opens each.
struct BoxCase {
    const char* name;
    const char* caption;
    std::vector<Point> presses;
};

void PrintTo(const BoxCase& c, std::ostream* out) {
    *out << c.name;
}

class Box : public Heaptree, public testing::WithParamInterface<BoxCase> {
  protected:
    // Starts the program and opens the box; its window, or 0.
    WindowId open(WindowId& main) {
        main = start(kSampleTree);
        if (main == 0) return 0;
        for (const Point at : GetParam().presses)
            press(main, at);
        return desktop::findVisibleWindow(GetParam().caption, kWindowTimeoutMs);
    }
};

TEST_P(Box, IsAModalDialogOfTheMainWindowWithoutMinimiseOrMaximise) {
    WindowId main = 0;
    const WindowId box = open(main);
    ASSERT_NE(box, 0u);
    EXPECT_TRUE(
        has(desktop::windowProperty(box, "_NET_WM_WINDOW_TYPE"), "_NET_WM_WINDOW_TYPE_DIALOG"));
    EXPECT_TRUE(has(desktop::windowProperty(box, "WM_TRANSIENT_FOR"), hexId(main).c_str()));
    EXPECT_TRUE(has(desktop::windowProperty(box, "_NET_WM_STATE"), "_NET_WM_STATE_MODAL"));
    EXPECT_EQ(motifFunctions(box) & (kMotifResize | kMotifMinimize | kMotifMaximize), 0u);
    if (!desktop::windowManagerRuns()) return;
    const std::string allowed = desktop::windowProperty(box, "_NET_WM_ALLOWED_ACTIONS");
    EXPECT_FALSE(has(allowed, "MAXIMIZE")) << allowed;
    EXPECT_FALSE(has(allowed, "_NET_WM_ACTION_RESIZE")) << allowed;
}

// openbox's title bar: the caption in its bold 8-point sans, beside the icon and three buttons
// (minimise, maximise and close: it keeps the middle two on dialogs) with their padding, which
// take about five times the bar's height (a box 221 pixels wide left 115 to its caption). The
// caption's width is measured with ImageMagick in the font fontconfig gives openbox.
TEST_P(Box, CaptionFitsInTheTitleBar) {
    if (!desktop::windowManagerRuns()) GTEST_SKIP() << "no window manager draws a title bar";
    WindowId main = 0;
    const WindowId box = open(main);
    ASSERT_NE(box, 0u);
    const std::string font = desktop::run("fc-match -f '%{file}' sans:bold");
    ASSERT_FALSE(font.empty());
    const int captionWidth = std::atoi(desktop::run("/usr/bin/convert -font '" + font +
                                                    "' -pointsize 8 -density 96 label:'" +
                                                    GetParam().caption + "' -format %w info:")
                                           .c_str());
    ASSERT_GT(captionWidth, 0);
    // left, right, top, bottom
    const std::string extents = desktop::windowProperty(box, "_NET_FRAME_EXTENTS");
    int left = 0, right = 0, top = 0, bottom = 0;
    ASSERT_EQ(std::sscanf(extents.c_str(), "_NET_FRAME_EXTENTS(CARDINAL) = %d, %d, %d, %d", &left,
                          &right, &top, &bottom),
              4)
        << extents;
    const int frameWidth = desktop::windowGeometry(box).width + left + right;
    EXPECT_GE(frameWidth - 5 * top, captionWidth)
        << "\"" << GetParam().caption << "\" is " << captionWidth << " pixels wide";
}

INSTANTIATE_TEST_SUITE_P(
    Verdicts, Box,
    testing::Values(BoxCase{"Verify", "Verificare proprietate", {{1106, 237}}},
                    BoxCase{"SwapOnNoNode", kSwapCaption, {pressPoint(kSwapTool), kEmptySpace}},
                    BoxCase{"Result", "Rezultat intermediar", {{1106, 307}}}),
    [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

// [closing] --------------------------------------------------------------------------------------

TEST_F(Heaptree, CloseBoxEndsTheProgramWithZero) {
    const WindowId window = start(kSampleTree);
    ASSERT_NE(window, 0u);
    int status = -1;
    desktop::run(std::string(X11_SEND_CLOSE) + " " + std::to_string(window), &status);
    ASSERT_EQ(status, 0) << "the close request was not sent";
    const ChildResult result = finish();
    ASSERT_TRUE(result.finished) << "still running after the close box";
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
}

// While a box is open its owner is disabled, so the main window's close box does nothing. X
// delivers events in order: once Enter has closed the box, the close request was handled before.
TEST_F(Heaptree, MainWindowCloseBoxDoesNothingWhileABoxIsOpen) {
    const WindowId window = start(kSampleTree);
    ASSERT_NE(window, 0u);
    press(window, pressPoint(kSwapTool));
    press(window, kEmptySpace);
    ASSERT_NE(desktop::findVisibleWindow(kSwapCaption, kWindowTimeoutMs), 0u);
    int status = -1;
    desktop::run(std::string(X11_SEND_CLOSE) + " " + std::to_string(window), &status);
    ASSERT_EQ(status, 0);
    typeKey("Return");
    ASSERT_TRUE(desktop::waitUntilGone(kSwapCaption, kWindowTimeoutMs));
    EXPECT_EQ(desktop::findVisibleWindow(kMainTitlePattern, 0), window);

    desktop::run(std::string(X11_SEND_CLOSE) + " " + std::to_string(window), &status);
    const ChildResult result = finish();
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST_F(Heaptree, AltF4EndsTheProgramWithZero) {
    if (!desktop::windowManagerRuns()) GTEST_SKIP() << "Alt+F4 is the window manager's";
    const WindowId window = start(kSampleTree);
    ASSERT_NE(window, 0u);
    press(window, {20, 500});  // the window a student clicked has the keyboard
    typeKey("alt+F4");
    const ChildResult result = finish();
    ASSERT_TRUE(result.finished) << "still running after Alt+F4";
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
}

// [tall tree] ------------------------------------------------------------------------------------

// 64 values: one more node than six levels hold.
std::string tallTree() {
    std::string tree;
    for (int value = 1; value <= 64; ++value)
        tree += std::to_string(value) + (value % 16 == 0 ? "\n" : " ");
    return tree;
}

// The refusal message is written at (100, 100) in black on white, about 900 pixels wide: along
// that band there are many dark pixels, where an ordinary tree only crosses a few edges.
Expectation refusalMessageShown() {
    return {"the refusal message at (100, 100)", [](const Image& image) {
                int dark = 0;
                int white = 0;
                for (int y = 100; y < 120; ++y) {
                    for (int x = 100; x < 900; ++x) {
                        dark += desktop::sameColour(image.at(x, y), 0x000000, 64);
                        white += desktop::sameColour(image.at(x, y), kWhite, kColourTolerance);
                    }
                }
                return dark > 800 && white > 4000;
            }};
}

TEST_F(Heaptree, TreeTooTallShowsItsMessageAndEndsWithZeroAfterFiveSeconds) {
    const WindowId window = start(tallTree());
    ASSERT_NE(window, 0u);
    EXPECT_TRUE(windowShows(window, {refusalMessageShown()}));
    const ChildResult result = finish();
    const long elapsed = millisecondsSinceStart();
    ASSERT_TRUE(result.finished) << "still running " << kExitTimeoutMs << " ms after its start";
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Behaviour, not speed: the five-second pause must have happened.
    EXPECT_GE(elapsed, 4500) << "ended without the pause";
}

// [scale] ----------------------------------------------------------------------------------------

struct ScaleCase {
    const char* name;
    std::vector<EnvChange> env;
    const char* resources;  // the X resources on the root window, or none
    int scale;
    const char* complaint;  // what the program says on stderr, or nothing
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.name;
}

class DesktopScale : public Heaptree, public testing::WithParamInterface<ScaleCase> {
  protected:
    void TearDown() override {
        desktop::run("xprop -root -remove RESOURCE_MANAGER");
        Heaptree::TearDown();
    }
};

TEST_P(DesktopScale, WindowIsShownAtTheScaleTheDesktopAsksFor) {
    const ScaleCase& c = GetParam();
    if (c.resources) {
        int status = -1;
        desktop::run(std::string("xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER '") +
                         c.resources + "'",
                     &status);
        ASSERT_EQ(status, 0);
    }
    ASSERT_TRUE(launch(kSampleTree, c.env));
    const WindowId window = desktop::findVisibleWindow(kMainTitlePattern, kWindowTimeoutMs);
    ASSERT_NE(window, 0u);
    const desktop::Geometry geometry = desktop::windowGeometry(window);
    EXPECT_EQ(geometry.width, kClientWidth * c.scale);
    EXPECT_EQ(geometry.height, kClientHeight * c.scale);
    int status = -1;
    desktop::run(std::string(X11_SEND_CLOSE) + " " + std::to_string(window), &status);
    const ChildResult result = finish();
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, c.complaint);
}

constexpr const char* kRejected = "heaptree: HEAPTREE_SCALE must be 1, 2, 3 or 4; using 2\n";

INSTANTIATE_TEST_SUITE_P(
    Sources, DesktopScale,
    testing::Values(
        ScaleCase{
            "NothingAsked", {{"HEAPTREE_SCALE", nullptr}, {"GDK_SCALE", nullptr}}, nullptr, 1, ""},
        ScaleCase{"GdkScale", {{"HEAPTREE_SCALE", nullptr}, {"GDK_SCALE", "2"}}, nullptr, 2, ""},
        ScaleCase{"GdkScaleNotANumber",
                  {{"HEAPTREE_SCALE", nullptr}, {"GDK_SCALE", "2x"}},
                  nullptr,
                  1,
                  ""},
        ScaleCase{"XftDpi192",
                  {{"HEAPTREE_SCALE", nullptr}, {"GDK_SCALE", nullptr}},
                  "Xcursor.size:\t24\nXft.dpi:\t192\n",
                  2,
                  ""},
        ScaleCase{"XftDpi144",
                  {{"HEAPTREE_SCALE", nullptr}, {"GDK_SCALE", nullptr}},
                  "Xft.dpi:\t144\n",
                  1,
                  ""},
        ScaleCase{"OwnOverridesTheDesktop",
                  {{"HEAPTREE_SCALE", "1"}, {"GDK_SCALE", "2"}},
                  "Xft.dpi:\t192\n",
                  1,
                  ""},
        ScaleCase{"OwnThree", {{"HEAPTREE_SCALE", "3"}, {"GDK_SCALE", nullptr}}, nullptr, 3, ""},
        ScaleCase{"OwnOutOfRangeIsNamedAndPassedOver",
                  {{"HEAPTREE_SCALE", "5"}, {"GDK_SCALE", "2"}},
                  nullptr,
                  2,
                  kRejected}),
    [](const testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

// [no display] -----------------------------------------------------------------------------------

struct NoDisplayCase {
    const char* name;
    std::vector<EnvChange> env;
};

void PrintTo(const NoDisplayCase& c, std::ostream* out) {
    *out << c.name;
}

class NoDisplay : public Heaptree, public testing::WithParamInterface<NoDisplayCase> {};

TEST_P(NoDisplay, OneClearLineAndExitCodeOne) {
    ASSERT_TRUE(launch(kSampleTree, GetParam().env));
    const ChildResult result = finish();
    ASSERT_TRUE(result.finished) << "the program hung without a display";
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    ASSERT_FALSE(result.err.empty());
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "not one line: " << result.err;
    EXPECT_EQ(result.err.rfind("heaptree: no display", 0), 0u) << result.err;
    EXPECT_NE(result.err.find("xvfb-run"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("heaptree-replay"), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Environments, NoDisplay,
    testing::Values(NoDisplayCase{"DisplayUnset",
                                  {{"DISPLAY", nullptr},
                                   {"WAYLAND_DISPLAY", nullptr},
                                   {"SDL_VIDEODRIVER", nullptr}}},
                    // Without a runtime folder libwayland complains on stderr as SDL tries it.
                    NoDisplayCase{"DisplayAndRuntimeFolderUnset",
                                  {{"DISPLAY", nullptr},
                                   {"WAYLAND_DISPLAY", nullptr},
                                   {"SDL_VIDEODRIVER", nullptr},
                                   {"XDG_RUNTIME_DIR", nullptr}}}),
    [](const testing::TestParamInfo<NoDisplayCase>& info) { return std::string(info.param.name); });

// [lost display] ---------------------------------------------------------------------------------

// An X server of the test's own, which the test can end while the program runs.
class OwnXServer {
  public:
    OwnXServer() {
        pipe_ = ::popen(
            "Xvfb -displayfd 5 -nolisten tcp -screen 0 1280x800x24 5>&1 >/dev/null 2>&1 &"
            " echo pid $!",
            "r");
        if (pipe_ == nullptr) return;
        char line[64];
        while ((pid_ <= 0 || display_.empty()) && std::fgets(line, sizeof line, pipe_)) {
            if (std::strncmp(line, "pid ", 4) == 0)
                pid_ = std::atoi(line + 4);
            else
                display_ = ":" + std::string(line, std::strcspn(line, "\n"));
        }
    }
    ~OwnXServer() {
        end();
        if (pipe_) ::pclose(pipe_);
    }
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    const std::string& display() const { return display_; }
    void end() {
        if (pid_ > 0) ::kill(pid_, SIGKILL);
        pid_ = -1;
    }

  private:
    FILE* pipe_ = nullptr;
    int pid_ = -1;
    std::string display_;
};

TEST_F(Heaptree, LostDisplayEndsTheProgramWithOneLineAndExitCodeOne) {
    OwnXServer server;
    ASSERT_FALSE(server.display().empty()) << "no X server of our own";
    ASSERT_TRUE(launch(kSampleTree, {{"DISPLAY", server.display().c_str()}}));
    int status = -1;
    desktop::run("env DISPLAY=" + server.display() +
                     " xdotool search --sync --onlyvisible --name '^" + kMainTitlePattern + "$'",
                 &status);
    ASSERT_EQ(status, 0) << "the window did not appear on " << server.display();
    server.end();
    const ChildResult result = finish();
    ASSERT_TRUE(result.finished) << "still running without its display";
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "heaptree: the connection to the display was lost\n");
}

// [main] -----------------------------------------------------------------------------------------

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) return desktop::becomeHeaptree(argv[2]);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
