// heaptree-record on a real X server: xdotool drives it as a student would, through refusals,
// boxes closed every way, right presses, a double click, swaps and a removal. The scenario it wrote
// must be those presses, line by line, and heaptree-replay playing it must show what the real
// window showed: the same boxes in the same order, and at the end the same picture.
//
// Sections: [session] [tree file] [ending badly] [main]

#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/desktop/child_process.h"
#include "tests/desktop/heaptree_process.h"
#include "tests/desktop/x_tools.h"

namespace {

using desktop::Child;
using desktop::ChildResult;
using desktop::CloseWay;
using desktop::Image;
using desktop::Point;
using desktop::WindowId;

constexpr const char* kScenario = "session.scenario";
constexpr const char* kTree = "4 10 3 5 1 8 14 2 9 7 12 6";

// Deadlines, not delays: each is only reached when something is already wrong.
constexpr int kWindowTimeoutMs = 10000;
constexpr int kBoxTimeoutMs = 5000;
constexpr int kExitTimeoutMs = 15000;
constexpr int kPictureTimeoutMs = 5000;

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

// The scenario as the recorder has written it so far, waited for until it holds `count` lines.
std::string recordedLines(const std::string& path, std::size_t count) {
    std::string text;
    for (int waited = 0; waited <= kBoxTimeoutMs; waited += 20) {
        text = slurp(path);
        if (lines(text).size() >= count) break;
        desktop::sleepMs(20);
    }
    return text;
}

// [session] --------------------------------------------------------------------------------------

enum class Action { Press, RightPress, DoublePress, DragOff, Close };

struct Step {
    Action action;
    Point at;           // a drag ends at kDragEnd
    const char* line;   // what the recorder writes for it
    const char* opens;  // the caption of the box the press opens, or null
    CloseWay closeWay = CloseWay::Enter;
};

// Tool buttons: remove (1044, 65), swap (1044, 85), none (1044, 105); command buttons at x 1106:
// verify 237, record 272, result 307. Nodes: 1 (500, 50), 2 (260, 150), 3 (740, 150),
// 5 (380, 250), 7 (860, 250), 12 (560, 350).
const Step kSession[] = {
    {Action::Press, {1044, 85}, "click 1044 85", nullptr},
    // Pressed on remove and released off it: the prompt changes, the check mark stays on swap.
    {Action::DragOff, {1044, 65}, "rclick 1044 65", nullptr},
    {Action::Press, {700, 500}, "click 700 500", "Interschimbare informatii"},
    {Action::Close, {}, "ok", nullptr, CloseWay::Enter},
    // The right press moves the prompt and the command buttons, not the check mark: still swap.
    {Action::RightPress, {1044, 105}, "rclick 1044 105", nullptr},
    // The second press of a double click is no press: node 2 stays picked.
    {Action::DoublePress, {260, 150}, "dblclick 260 150", nullptr},
    {Action::Press, {380, 250}, "click 380 250", nullptr},
    {Action::Press, {740, 150}, "click 740 150", nullptr},
    {Action::Press, {860, 250}, "click 860 250", nullptr},
    {Action::Press, {1044, 65}, "click 1044 65", nullptr},
    {Action::Press, {500, 50}, "click 500 50", "Eliminare frunza"},
    {Action::Close, {}, "ok", nullptr, CloseWay::Escape},
    {Action::Press, {560, 350}, "click 560 350", nullptr},
    {Action::Press, {1044, 105}, "click 1044 105", nullptr},
    {Action::Press, {1106, 237}, "click 1106 237", "Verificare proprietate"},
    {Action::Close, {}, "ok", nullptr, CloseWay::ClickOk},
    {Action::Press, {1106, 272}, "click 1106 272", "Memorare informatie"},
    {Action::Close, {}, "ok", nullptr, CloseWay::Space},
    {Action::Press, {1106, 307}, "click 1106 307", "Rezultat intermediar"},
    {Action::Close, {}, "ok", nullptr, CloseWay::CloseBox},
};

constexpr Point kDragEnd = {700, 560};

// The left button pressed at one point of the window and released at another.
bool drag(WindowId window, Point from, Point to) {
    const int s = desktop::displayScale();
    const auto at = [&](Point p) {
        return "mousemove --window " + std::to_string(window) + " --sync " +
               std::to_string(p.x * s + s / 2) + " " + std::to_string(p.y * s + s / 2);
    };
    int status = -1;
    desktop::run("xdotool " + at(from) + " mousedown 1 " + at(to) + " mouseup 1", &status);
    return status == 0;
}

bool perform(const Step& step, WindowId main, WindowId box) {
    switch (step.action) {
        case Action::Press:
            return desktop::pressAt(main, step.at);
        case Action::RightPress:
            return desktop::pressAt(main, step.at, 3);
        case Action::DoublePress:
            return desktop::pressAt(main, step.at, 1, true);
        case Action::DragOff:
            return drag(main, step.at, kDragEnd);
        case Action::Close:
            return desktop::closeBox(box, step.closeWay);
    }
    return false;
}

struct Replayed {
    std::vector<std::string> captions;  // of the boxes, in order
    std::string exitLine;
    Image last;  // the main window's client area before the close
};

Replayed replay(const std::string& folder, const std::string& recorded) {
    // The picture is taken before the closing line, while the window still shows.
    std::string scenario = recorded;
    const std::size_t close = scenario.rfind("close\n");
    if (close != std::string::npos) scenario.insert(close, "shot last.png\n");
    std::ofstream(folder + "/replayed.scenario") << scenario;
    Replayed result;
    const std::string transcript = desktop::run(std::string(HEAPTREE_REPLAY) + " " + folder +
                                                "/replayed.scenario --out " + folder);
    for (const std::string& line : lines(transcript)) {
        if (line.rfind("box \"", 0) == 0)
            result.captions.push_back(line.substr(5, line.find('"', 5) - 5));
        if (line.rfind("exit ", 0) == 0) result.exitLine = line;
    }
    result.last = desktop::readImage(folder + "/last.png");
    return result;
}

TEST(Record, TheRecordedSessionReplaysAsTheRealWindowShowedIt) {
    desktop::TreeFolder folder(std::string(kTree) + "\n");
    ASSERT_FALSE(folder.path().empty());
    ASSERT_TRUE(desktop::waitUntilGone(desktop::kMainTitlePattern, kWindowTimeoutMs));
    Child recorder(folder.path().c_str(), {});
    ASSERT_TRUE(recorder.started());
    const WindowId main = desktop::findVisibleWindow(desktop::kMainTitlePattern, kWindowTimeoutMs);
    ASSERT_NE(main, 0u);

    const std::string path = folder.path() + "/" + kScenario;
    std::string expected = std::string("file-raw ") + kTree + "\n";
    std::vector<std::string> shownBoxes;
    WindowId box = 0;
    for (const Step& step : kSession) {
        SCOPED_TRACE(step.line);
        ASSERT_TRUE(perform(step, main, box));
        if (step.opens) {
            box = desktop::findVisibleWindow(step.opens, kBoxTimeoutMs);
            ASSERT_NE(box, 0u) << "no box \"" << step.opens << "\"";
            shownBoxes.push_back(step.opens);
        } else if (box != 0 && std::strcmp(step.line, "ok") == 0) {
            ASSERT_TRUE(desktop::waitUntilDestroyed(box, kBoxTimeoutMs));
            box = 0;
        }
        expected += std::string(step.line) + "\n";
        // Written as it happens: the line is there before the next input.
        ASSERT_EQ(recordedLines(path, lines(expected).size()), expected);
    }
    const Image shown = desktop::screenshot(main);
    ASSERT_TRUE(desktop::sendClose(main));
    const ChildResult result = recorder.finish(kExitTimeoutMs);
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    expected += "close\n";
    const std::string recorded = slurp(path);
    EXPECT_EQ(recorded, expected);

    const Replayed replayed = replay(folder.path(), recorded);
    EXPECT_EQ(replayed.exitLine, "exit 0");
    EXPECT_EQ(replayed.captions, shownBoxes);
    ASSERT_EQ(replayed.last.width, desktop::kClientWidth);
    EXPECT_TRUE(desktop::clientPixels(shown).pixels == replayed.last.pixels)
        << "the replay's last picture is not what the real window showed";
}

// [tree file] ------------------------------------------------------------------------------------

struct TreeCase {
    const char* name;
    std::string tree;
    std::string lines;  // the scenario's first lines
};

void PrintTo(const TreeCase& c, std::ostream* os) {
    *os << c.name;
}

// Forty values, then a word that ends the reading and text enough to pass 64 KB.
std::string longText() {
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += std::to_string(i) + " ";
    return text + "end " + std::string(70000, 'z') + "\n";
}

const TreeCase kTreeCases[] = {
    {"TextLineByLineAsItStands", "4 10\r\n3  x\n", "file-raw 4 10\r\nfile-raw 3  x\n"},
    {"LastLineWithoutBreak", "5 3\n8", "file-raw 5 3\nfile-raw 8\n"},
    {"EmptyFile", "", "file-raw \n"},
    {"BinaryGivesTheValuesRead", std::string("7 -2 9\0\1", 8), "file 7 -2 9\n"},
    {"OverSixtyFourKilobytesGivesTheValuesRead", longText(),
     "file 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15\nfile 16 17 18 19 20 21 22 23 24 25 26 27 28 29 "
     "30 31\nfile 32 33 34 35 36 37 38 39\n"},
};

class RecordTree : public testing::TestWithParam<TreeCase> {};

TEST_P(RecordTree, ComesFirstSoThatTheReplayReadsTheSameTree) {
    const TreeCase& c = GetParam();
    desktop::TreeFolder folder(c.tree);
    ASSERT_FALSE(folder.path().empty());
    ASSERT_TRUE(desktop::waitUntilGone(desktop::kMainTitlePattern, kWindowTimeoutMs));
    Child recorder(folder.path().c_str(), {});
    const WindowId main = desktop::findVisibleWindow(desktop::kMainTitlePattern, kWindowTimeoutMs);
    ASSERT_NE(main, 0u);
    ASSERT_TRUE(desktop::sendClose(main));
    const ChildResult result = recorder.finish(kExitTimeoutMs);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(slurp(folder.path() + "/" + kScenario), c.lines + "close\n");
}

INSTANTIATE_TEST_SUITE_P(Files, RecordTree, testing::ValuesIn(kTreeCases),
                         [](const testing::TestParamInfo<TreeCase>& i) { return i.param.name; });

// [ending badly] ---------------------------------------------------------------------------------

TEST(Record, ASessionKilledKeepsWhatWasDone) {
    desktop::TreeFolder folder(std::string(kTree) + "\n");
    ASSERT_TRUE(desktop::waitUntilGone(desktop::kMainTitlePattern, kWindowTimeoutMs));
    Child recorder(folder.path().c_str(), {});
    const WindowId main = desktop::findVisibleWindow(desktop::kMainTitlePattern, kWindowTimeoutMs);
    ASSERT_NE(main, 0u);
    ASSERT_TRUE(desktop::pressAt(main, {1044, 85}));
    ASSERT_TRUE(desktop::pressAt(main, {740, 150}));
    ASSERT_TRUE(desktop::pressAt(main, {860, 250}));
    const std::string path = folder.path() + "/" + kScenario;
    const std::string expected =
        std::string("file-raw ") + kTree + "\nclick 1044 85\nclick 740 150\nclick 860 250\n";
    EXPECT_EQ(recordedLines(path, 4), expected);
    recorder.signal(SIGKILL);
    recorder.finish(kExitTimeoutMs);
    EXPECT_EQ(slurp(path), expected);
}

TEST(Record, WithoutADisplayItSaysSoAndWritesNothing) {
    desktop::TreeFolder folder(std::string(kTree) + "\n");
    Child recorder(folder.path().c_str(), {{"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}});
    const ChildResult result = recorder.finish(kExitTimeoutMs);
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("no display"), std::string::npos) << result.err;
    EXPECT_FALSE(std::ifstream(folder.path() + "/" + kScenario).good());
}

TEST(Record, BadArgumentsAreRefusedWithUsage) {
    for (const char* arguments : {"", " a.scenario b.scenario", " --gif"}) {
        SCOPED_TRACE(arguments);
        int status = -1;
        const std::string err =
            desktop::run(std::string(HEAPTREE_RECORD) + arguments + " 2>&1 >/dev/null", &status);
        EXPECT_EQ(status, 2);
        EXPECT_EQ(err, "Usage: heaptree-record SCENARIO\n");
    }
    desktop::TreeFolder folder(std::string(kTree) + "\n");
    const std::string path = folder.path() + "/no/such/folder.scenario";
    int status = -1;
    const std::string err =
        desktop::run(std::string(HEAPTREE_RECORD) + " " + path + " 2>&1", &status);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(err.rfind("heaptree-record: cannot write " + path + ": ", 0), 0u) << err;
}

}  // namespace

// [main] -----------------------------------------------------------------------------------------

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        return desktop::becomeProgram(argv[2], HEAPTREE_RECORD, kScenario);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
