// A long session on the real heaptree under load: many message boxes opened and closed every way a
// student closes them (Enter, Escape, Space, a click on OK, the close box, and Alt+F4 where a
// window manager runs), among tool switches, swaps and removals, 0 to 0.4 s apart, while busy
// loops keep every core busy. The session is a scenario: heaptree-replay plays it headless first,
// and its transcript says which box each press opens and its last screenshot is what the real
// window must show at the end. Presses that did nothing (a box that did not open or close, a swap
// or removal that did not happen) and a program that ended are counted and reported.
//
// Sections: [plan] [replay] [load] [session] [main]

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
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

constexpr const char* kTree = "4 10 3 5 1 8 14 2 9 7 12 6";
constexpr int kTreeNodes = 12;
constexpr int kBoxes = 80;
constexpr unsigned kSeed = 20261212;
constexpr int kMaxPauseMs = 400;
constexpr int kBusyLoops = 2;

// Deadlines, not delays: each is only reached when something is already wrong.
constexpr int kWindowTimeoutMs = 10000;
constexpr int kBoxTimeoutMs = 5000;
constexpr int kExitTimeoutMs = 15000;
constexpr int kPictureTimeoutMs = 5000;

// [plan] -----------------------------------------------------------------------------------------

// Node centres of the halving layout: the root at (500, 50), each level 100 lower, the horizontal
// step 240 below the root and halved on every further level.
Point nodeCentre(int node) {
    Point at{500, 50};
    int step = 480;
    for (int bit = 31 - __builtin_clz(static_cast<unsigned>(node)) - 1; bit >= 0; --bit) {
        step /= 2;
        at.y += 100;
        at.x += (node >> bit & 1) ? step : -step;
    }
    return at;
}

constexpr Point kEmptySpace = {700, 500};

struct Step {
    std::string line;        // as heaptree-replay reads it
    Point at{};              // where the press goes (not for ok)
    bool opensBox = false;   // the press opens a box, whose caption the replay tells
    bool closesBox = false;  // an ok
    std::string caption{};   // of the box the press opens, from the replay's transcript
};

Point toolPoint(const std::string& tool) {
    const int top = tool == "remove" ? 40 : tool == "swap" ? 60 : 80;
    return {1026 + 4 + 14, 15 + top + 10};
}

Point commandPoint(const std::string& command) {
    const int top = command == "verify" ? 225 : command == "record" ? 260 : 295;
    return {1056 + 50, top + 12};
}

// A session of kBoxes boxes drawn from a seeded generator. It keeps the node count so that swaps
// are always of a parent and its child and removals always of the last leaf.
std::vector<Step> makePlan(unsigned seed) {
    std::mt19937 random(seed);
    std::vector<Step> plan;
    int nodes = kTreeNodes;
    int boxes = 0;
    const auto tool = [&](const char* name) {
        plan.push_back({std::string("tool ") + name, toolPoint(name), false, false});
    };
    const auto click = [&](Point at, bool opensBox) {
        plan.push_back(
            {"click " + std::to_string(at.x) + " " + std::to_string(at.y), at, opensBox, false});
    };
    const auto ok = [&] {
        plan.push_back({"ok", {}, false, true});
        ++boxes;
    };
    while (boxes < kBoxes) {
        switch (random() % 5) {
            case 0: {  // a command, always answered with a box
                static const char* const commands[] = {"verify", "record", "result"};
                const std::string command = commands[random() % 3];
                tool("none");
                plan.push_back({command, commandPoint(command), true, false});
                ok();
                break;
            }
            case 1:  // a swap press on no node: refused
                tool("swap");
                click(kEmptySpace, true);
                ok();
                break;
            case 2: {  // a parent and one of its children
                const int parent = 1 + static_cast<int>(random() % (nodes / 2));
                const int child = std::min(nodes, 2 * parent + static_cast<int>(random() % 2));
                tool("swap");
                click(nodeCentre(parent), false);
                click(nodeCentre(child), false);
                break;
            }
            case 3:  // the remove tool on the root, which is not the last leaf: refused
                tool("remove");
                click(nodeCentre(1), true);
                ok();
                break;
            case 4:  // the last leaf goes, while enough nodes are left to go on swapping
                if (nodes <= 4) break;
                tool("remove");
                click(nodeCentre(nodes), false);
                --nodes;
                break;
        }
    }
    tool("none");
    return plan;
}

// [replay] ---------------------------------------------------------------------------------------

struct Replayed {
    std::vector<std::string> captions;  // of the boxes, in order
    std::string exitLine;
    Image last;  // the main window's client area at the end
};

// The box line's caption: box "CAPTION" "TEXT".
std::string captionOf(const std::string& line) {
    const std::size_t open = line.find('"');
    const std::size_t close = line.find('"', open + 1);
    return line.substr(open + 1, close - open - 1);
}

Replayed replay(const std::vector<Step>& plan, const std::string& folder) {
    const std::string scenario = folder + "/soak.scenario";
    {
        std::ofstream out(scenario);
        out << "file " << kTree << "\n";
        for (const Step& step : plan)
            out << step.line << "\n";
        out << "shot last.png\n";
    }
    Replayed result;
    std::istringstream transcript(
        desktop::run(std::string(HEAPTREE_REPLAY) + " " + scenario + " --out " + folder));
    for (std::string line; std::getline(transcript, line);) {
        if (line.rfind("box ", 0) == 0) result.captions.push_back(captionOf(line));
        if (line.rfind("exit ", 0) == 0) result.exitLine = line;
    }
    result.last = desktop::readImage(folder + "/last.png");
    return result;
}

// [load] -----------------------------------------------------------------------------------------

// Processes that keep one core each busy until they are stopped, and at most ten minutes.
class BusyLoops {
  public:
    explicit BusyLoops(int count) {
        for (int i = 0; i < count; ++i) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::alarm(600);
                volatile unsigned long spins = 0;
                for (;;)
                    spins = spins + 1;
            }
            if (pid > 0) pids_.push_back(pid);
        }
    }
    ~BusyLoops() {
        for (const pid_t pid : pids_) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    BusyLoops(const BusyLoops&) = delete;
    BusyLoops& operator=(const BusyLoops&) = delete;

    int started() const { return static_cast<int>(pids_.size()); }

  private:
    std::vector<pid_t> pids_;
};

// [session] --------------------------------------------------------------------------------------

TEST(Soak, BoxesClosedEveryWayUnderLoadLoseNoPressAndNeverEndTheProgram) {
    desktop::TreeFolder folder(std::string(kTree) + "\n");
    ASSERT_FALSE(folder.path().empty());

    std::vector<Step> plan = makePlan(kSeed);
    const Replayed expected = replay(plan, folder.path());
    ASSERT_EQ(expected.exitLine, "exit 0");
    ASSERT_EQ(expected.captions.size(), static_cast<std::size_t>(kBoxes))
        << "the plan's presses do not open the boxes it answers";
    ASSERT_EQ(expected.last.width, desktop::kClientWidth);
    std::size_t nextCaption = 0;
    for (Step& step : plan) {
        if (step.opensBox) step.caption = expected.captions[nextCaption++];
    }
    ASSERT_EQ(nextCaption, expected.captions.size());

    std::vector<CloseWay> ways = {CloseWay::Enter, CloseWay::Escape, CloseWay::Space,
                                  CloseWay::ClickOk, CloseWay::CloseBox};
    if (desktop::windowManagerRuns()) ways.push_back(CloseWay::AltF4);

    ASSERT_TRUE(desktop::waitUntilGone(desktop::kMainTitlePattern, kWindowTimeoutMs));
    Child heaptree(folder.path().c_str(), {});
    ASSERT_TRUE(heaptree.started());
    const WindowId main = desktop::findVisibleWindow(desktop::kMainTitlePattern, kWindowTimeoutMs);
    ASSERT_NE(main, 0u);

    BusyLoops load(kBusyLoops);
    ASSERT_EQ(load.started(), kBusyLoops);

    std::mt19937 pauses(kSeed);
    std::vector<std::string> lost;
    int diedAt = -1;
    int closed = 0;
    WindowId box = 0;
    // An answered box is looked for only after the next press, which may come at once: a press
    // that comes with a change of the active window is the one a desktop may lose.
    WindowId answered = 0;
    std::string answeredHow;
    const auto checkAnswered = [&] {
        if (answered == 0) return;
        if (!desktop::waitUntilDestroyed(answered, kBoxTimeoutMs)) {
            lost.push_back(answeredHow + " did not close the box");
            desktop::closeBox(answered, CloseWay::CloseBox);
            desktop::waitUntilDestroyed(answered, kBoxTimeoutMs);
        }
        answered = 0;
    };
    for (std::size_t i = 0; i < plan.size() && diedAt < 0; ++i) {
        const Step& step = plan[i];
        // A third of the steps come at once, the others up to kMaxPauseMs later.
        desktop::sleepMs(pauses() % 3 == 0 ? 0 : static_cast<int>(pauses() % (kMaxPauseMs + 1)));
        const std::string where = "line " + std::to_string(i + 2) + " (" + step.line + ")";
        if (step.closesBox) {
            const CloseWay way = ways[closed++ % ways.size()];
            EXPECT_TRUE(desktop::closeBox(box, way)) << where;
            answered = box;
            answeredHow = where + ": " + desktop::closeWayName(way);
        } else {
            EXPECT_TRUE(desktop::pressAt(main, step.at)) << where;
            checkAnswered();
            if (step.opensBox) {
                box = desktop::findVisibleWindow(step.caption, kBoxTimeoutMs);
                if (box == 0) {
                    lost.push_back(where + ": no box \"" + step.caption + "\" opened");
                    desktop::pressAt(main, step.at);
                    box = desktop::findVisibleWindow(step.caption, kBoxTimeoutMs);
                }
            }
        }
        if (!heaptree.running()) diedAt = static_cast<int>(i) + 2;
    }
    if (diedAt < 0) checkAnswered();

    // Every swap and removal happened exactly once: the window shows what the replay showed.
    bool same = false;
    Image shown;
    if (diedAt < 0) {
        for (int waited = 0; waited <= kPictureTimeoutMs && !same; waited += 50) {
            shown = desktop::screenshot(main);
            same = shown.pixels == expected.last.pixels;
            if (!same) desktop::sleepMs(50);
        }
    }
    std::printf("soak: %d boxes closed (%zu ways), %zu presses lost, %s\n", closed, ways.size(),
                lost.size(),
                diedAt < 0 ? "the program ran to the end"
                           : ("the program ended at line " + std::to_string(diedAt)).c_str());
    for (const std::string& press : lost)
        ADD_FAILURE() << "a press did nothing: " << press;

    ChildResult result;
    if (diedAt < 0) {
        EXPECT_TRUE(same) << "the window does not show the replay's last picture";
        // Closing the main window right after a box is one more way the program used to die.
        int status = -1;
        desktop::run(std::string(X11_SEND_CLOSE) + " " + std::to_string(main), &status);
        EXPECT_EQ(status, 0);
    }
    result = heaptree.finish(kExitTimeoutMs);
    EXPECT_EQ(diedAt, -1) << "the program ended during the session: " << result.err;
    ASSERT_TRUE(result.finished);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
}

}  // namespace

// [main] -----------------------------------------------------------------------------------------

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) return desktop::becomeHeaptree(argv[2]);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
