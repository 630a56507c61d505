// The student's hint. First a table: situations and the step, sentence and rings each gets, for
// every rule and every tool and pick case. Then what the hint promises: from any state the
// program can be in, following the hints alone empties the tree and shows "Rezultat final",
// with no mistake heaptree-review would name, within a bounded number of lines. The states are
// every cut of the tools' and Wine's scenarios and of the demo, a few trees with ties, and
// random sessions; each is followed through the real program, headless, in a process of its
// own (the program's state is static).
//
// A followed session is a scenario: the cut's own lines, then one line per hint ("ok" for an open
// box), numbered on from the cut, each pressed as heaptree-replay presses that line.

#include "tools/hint/hint.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "allocation_counter.h"
#include "model/heap_tree.h"
#include "shell/control_names.h"
#include "shell/tree_drawing.h"
#include "tests/tools/tool_process.h"
#include "tools/heapsort/heapsort_steps.h"
#include "tools/hint/current_situation.h"
#include "tools/replay/play.h"
#include "tools/replay/scenario.h"
#include "tools/review/judge.h"
#include "win32/display/headless/headless_display.h"
#include "win32/testing/session.h"
#include "win32/user/window.h"

namespace {

using hint::Tool;

// --- the table ----------------------------------------------------------------------------------

struct Given {
    const char* name;
    std::vector<int> values;  // level order; empty for no node
    bool recorded;
    int recordedValue;
    int pick;
    Tool tool;
    bool enabled;  // the command buttons
    bool box = false;
};

struct Want {
    const char* step;
    int ring[2];
    const char* sentence;
};

struct Case {
    Given given;
    Want want;
};

hint::Situation Make(const Given& c) {
    hint::Situation s;
    s.count = static_cast<int>(c.values.size());
    for (int i = 0; i < s.count; ++i)
        s.value[i + 1] = c.values[i];
    s.recorded = c.recorded;
    s.recordedValue = c.recordedValue;
    s.firstPick = c.pick;
    s.tool = c.tool;
    s.commandsEnabled = c.enabled;
    s.boxOpen = c.box;
    return s;
}

constexpr bool on = true;
constexpr bool off = false;

const Case cases[] = {
    // 1. No node left.
    {{"empty", {}, true, 7, 0, Tool::None, on},
     {"result",
      {0, 0},
      "Apasati \"Vezi rezultat\": arborele nu mai are varfuri, rezultatul final este gata."}},
    {{"empty_remove_tool", {}, true, 7, 0, Tool::Remove, off},
     {"tool none",
      {0, 0},
      "Alegeti \"Anulare actiune\": butonul \"Vezi rezultat\" functioneaza doar cu ea."}},
    {{"empty_buttons_off", {}, true, 7, 0, Tool::None, off},
     {"tool none",
      {0, 0},
      "Apasati din nou \"Anulare actiune\": butonul \"Vezi rezultat\" este inactiv."}},
    // 2. Recorded, and the last leaf holds the recorded value: before the heap rule.
    {{"remove_after_exchange", {1, 8, 8}, true, 8, 0, Tool::Remove, off},
     {"remove 3", {3, 0}, "Eliminati ultima frunza, varful 3 (8): valoarea ei este memorata."}},
    {{"remove_needs_its_tool", {1, 8, 8}, true, 8, 0, Tool::Swap, off},
     {"tool remove",
      {3, 0},
      "Alegeti \"Elim. ultima frunza\": urmeaza eliminarea ultimei frunze, varful 3 (8)."}},
    {{"remove_equal_leaf_without_exchange", {8, 8}, true, 8, 0, Tool::Remove, off},
     {"remove 2", {2, 0}, "Eliminati ultima frunza, varful 2 (8): valoarea ei este memorata."}},
    {{"remove_one_node", {7}, true, 7, 0, Tool::Remove, off},
     {"remove 1",
      {1, 0},
      "Eliminati ultimul varf ramas, varful 1 (7): valoarea lui este memorata."}},
    // 3. Not a heap: the largest parent out of order goes down towards its larger child.
    {{"issue_example", {20, 5, 7, 3, 12}, false, 0, 0, Tool::Swap, off},
     {"swap 2 5",
      {2, 5},
      "Schimbati varful 2 (5) cu fiul sau drept, varful 5 (12): este fiul cel mai mare."}},
    {{"largest_parent_first", {1, 2, 3, 4, 5, 6, 7}, false, 0, 0, Tool::Swap, off},
     {"swap 3 7",
      {3, 7},
      "Schimbati varful 3 (3) cu fiul sau drept, varful 7 (7): este fiul cel mai mare."}},
    {{"left_child_larger", {1, 9, 4}, false, 0, 0, Tool::Swap, off},
     {"swap 1 2",
      {1, 2},
      "Schimbati varful 1 (1) cu fiul sau stang, varful 2 (9): este fiul cel mai mare."}},
    {{"tie_goes_left", {1, 8, 8}, false, 0, 0, Tool::Swap, off},
     {"swap 1 2",
      {1, 2},
      "Schimbati varful 1 (1) cu fiul sau stang, varful 2 (8): fiii sunt egali, alegem pe cel "
      "stang."}},
    {{"only_child", {9, 1, 4, 6}, false, 0, 0, Tool::Swap, off},
     {"swap 2 4",
      {2, 4},
      "Schimbati varful 2 (1) cu singurul sau fiu, varful 4 (6): este mai mare decat tatal."}},
    {{"after_8_8_1_record_exchange_removal", {1, 8}, false, 0, 0, Tool::Remove, off},
     {"tool swap",
      {1, 2},
      "Alegeti \"Schimba(tata,desc)\": urmeaza schimbarea varfului 1 (1) cu varful 2 (8)."}},
    {{"recorded_root_moved_away_comes_back", {3, 9, 5, 1}, true, 9, 0, Tool::Swap, off},
     {"swap 1 2",
      {1, 2},
      "Schimbati varful 1 (3) cu fiul sau stang, varful 2 (9): este fiul cel mai mare."}},
    {{"negative_extremes", {INT_MIN, INT_MAX, INT_MAX}, false, 0, 0, Tool::Swap, off},
     {"swap 1 2",
      {1, 2},
      "Schimbati varful 1 (-2147483648) cu fiul sau stang, varful 2 (2147483647): fiii sunt egali, "
      "alegem pe cel stang."}},
    // 4. A heap not yet recorded: record the root, with "Anulare actiune" pressed.
    {{"record", {5, 5, 5}, false, 0, 0, Tool::None, on},
     {"record",
      {1, 0},
      "Apasati \"Mem. inf. rad.\": arborele este ansamblu, iar radacina 5 este cea mai mare dintre "
      "cele 3 valori."}},
    {{"record_one_node", {7}, false, 0, 0, Tool::None, on},
     {"record", {1, 0}, "Apasati \"Mem. inf. rad.\": a ramas un singur varf, 7, il memoram."}},
    {{"record_swap_tool", {9, 5, 8}, false, 0, 0, Tool::Swap, off},
     {"tool none",
      {0, 0},
      "Alegeti \"Anulare actiune\": butonul \"Mem. inf. rad.\" functioneaza doar cu ea."}},
    {{"record_swap_tool_buttons_on", {9, 5, 8}, false, 0, 0, Tool::Swap, on},
     {"tool none",
      {0, 0},
      "Alegeti \"Anulare actiune\": butonul \"Mem. inf. rad.\" functioneaza doar cu ea."}},
    {{"record_buttons_off", {9, 5, 8}, false, 0, 0, Tool::None, off},
     {"tool none",
      {0, 0},
      "Apasati din nou \"Anulare actiune\": butonul \"Mem. inf. rad.\" este inactiv."}},
    // 5. Recorded: the root goes to the last leaf.
    {{"exchange_8_8_1", {8, 8, 1}, true, 8, 0, Tool::Swap, off},
     {"swap 1 3",
      {1, 3},
      "Schimbati radacina, varful 1 (8), cu ultima frunza, varful 3 (1): valoarea memorata trece "
      "la sfarsit."}},
    {{"exchange_needs_swap_tool", {8, 8, 1}, true, 8, 0, Tool::None, on},
     {"tool swap",
      {1, 3},
      "Alegeti \"Schimba(tata,desc)\": urmeaza schimbarea varfului 1 (8) cu varful 3 (1)."}},
    {{"exchange_after_leaf_swapped_away", {9, 7, 2}, true, 9, 0, Tool::Swap, off},
     {"swap 1 3",
      {1, 3},
      "Schimbati radacina, varful 1 (9), cu ultima frunza, varful 3 (2): valoarea memorata trece "
      "la sfarsit."}},
    // A waiting first pick that the step uses: only the other node is left to press.
    {{"pick_parent", {20, 5, 7, 3, 12}, false, 0, 2, Tool::Swap, off},
     {"swap 2 5",
      {5, 2},
      "Apasati varful 5 (12), fiul drept al varfului ales 2 (5): este fiul cel mai mare."}},
    {{"pick_child", {20, 5, 7, 3, 12}, false, 0, 5, Tool::Swap, off},
     {"swap 5 2",
      {2, 5},
      "Apasati varful 2 (5), tatal varfului ales 5 (12): varful ales este fiul sau cel mai mare."}},
    {{"pick_parent_tie", {1, 8, 8}, false, 0, 1, Tool::Swap, off},
     {"swap 1 2",
      {2, 1},
      "Apasati varful 2 (8), fiul stang al varfului ales 1 (1): fiii sunt egali, alegem pe cel "
      "stang."}},
    {{"pick_left_child_tie", {1, 8, 8}, false, 0, 2, Tool::Swap, off},
     {"swap 2 1",
      {1, 2},
      "Apasati varful 1 (1), tatal varfului ales 2 (8): fiii sunt egali, iar varful ales este cel "
      "stang."}},
    {{"pick_only_child", {9, 1, 4, 6}, false, 0, 4, Tool::Swap, off},
     {"swap 4 2",
      {2, 4},
      "Apasati varful 2 (1), tatal varfului ales 4 (6): varful ales este singurul sau fiu si este "
      "mai mare."}},
    {{"pick_parent_only_child", {9, 1, 4, 6}, false, 0, 2, Tool::Swap, off},
     {"swap 2 4",
      {4, 2},
      "Apasati varful 4 (6), singurul fiu al varfului ales 2 (1): este mai mare decat tatal."}},
    {{"pick_root_for_exchange", {8, 8, 1}, true, 8, 1, Tool::Swap, off},
     {"swap 1 3",
      {3, 1},
      "Apasati ultima frunza, varful 3 (1): radacina aleasa, cu valoarea memorata 8, trece la "
      "sfarsit."}},
    {{"pick_leaf_for_exchange", {8, 8, 1}, true, 8, 3, Tool::Swap, off},
     {"swap 3 1",
      {1, 3},
      "Apasati radacina, varful 1 (8): valoarea memorata trece in ultima frunza aleasa, varful 3 "
      "(1)."}},
    // A waiting pick that the step does not use is dropped first.
    {{"pick_right_child_on_tie", {1, 8, 8}, false, 0, 3, Tool::Swap, off},
     {"tool none",
      {3, 0},
      "Apasati \"Anulare actiune\" ca sa renuntati la varful ales 3 (8): pasul urmator nu il "
      "foloseste."}},
    {{"pick_before_record", {9, 5}, false, 0, 2, Tool::Swap, off},
     {"tool none",
      {2, 0},
      "Apasati \"Anulare actiune\" ca sa renuntati la varful ales 2 (5): pasul urmator nu il "
      "foloseste."}},
    {{"pick_before_removal", {1, 8, 8}, true, 8, 1, Tool::Swap, off},
     {"tool none",
      {1, 0},
      "Apasati \"Anulare actiune\" ca sa renuntati la varful ales 1 (1): pasul urmator nu il "
      "foloseste."}},
    {{"pick_elsewhere_before_exchange", {8, 8, 1}, true, 8, 2, Tool::Swap, off},
     {"tool none",
      {2, 0},
      "Apasati \"Anulare actiune\" ca sa renuntati la varful ales 2 (8): pasul urmator nu il "
      "foloseste."}},
    {{"pick_elsewhere_before_result", {}, true, 3, 0, Tool::Swap, off},
     {"tool none",
      {0, 0},
      "Alegeti \"Anulare actiune\": butonul \"Vezi rezultat\" functioneaza doar cu ea."}},
    // An open box first: the main window takes nothing else.
    {{"box_open", {1, 8, 8}, true, 8, 1, Tool::Swap, off, true},
     {"ok",
      {0, 0},
      "Apasati OK in mesajul deschis: pana atunci programul nu primeste alte apasari."}},
};

class HintTable : public testing::TestWithParam<Case> {};

TEST_P(HintTable, NamesTheStepItsRuleGives) {
    const Want& want = GetParam().want;
    const hint::Hint h = hint::NextHint(Make(GetParam().given));
    EXPECT_STREQ(h.step, want.step);
    EXPECT_STREQ(h.sentence, want.sentence);
    EXPECT_EQ(h.nodes[0], want.ring[0]);
    EXPECT_EQ(h.nodes[1], want.ring[1]);
}

INSTANTIATE_TEST_SUITE_P(Cases, HintTable, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.given.name);
                         });

// Situations the program cannot be in get an empty step and say so, reading nothing out of range.
TEST(Hint, ImpossibleSituationsGetNoStep) {
    hint::Situation s;
    for (auto [count, pick] : {std::pair{-1, 0}, {nodeSlotCount, 0}, {3, 4}, {3, -1}, {0, 1}}) {
        s.count = count;
        s.firstPick = pick;
        s.tool = Tool::Swap;
        const hint::Hint h = hint::NextHint(s);
        EXPECT_STREQ(h.step, "") << count << " " << pick;
        EXPECT_STREQ(h.sentence, "Nu exista indiciu: programul nu poate ajunge in aceasta stare.");
        EXPECT_EQ(h.nodes[0], 0);
    }
}

// Any situation, however odd its values: a step in scenario words the program accepts then,
// nodes in the tree, a whole sentence within its buffer.
TEST(Hint, EveryStepFitsTheProgram) {
    std::mt19937 rng(20);
    const int extremes[] = {INT_MIN, INT_MAX, -1, 0, 1, 99, -2147483647};
    auto uniform = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    for (int round = 0; round < 20000; ++round) {
        hint::Situation s;
        s.count = uniform(0, round % 7 == 0 ? maxNodeCount : 15);
        for (int i = 1; i <= s.count; ++i)
            s.value[i] = uniform(0, 3) == 0 ? extremes[uniform(0, 6)] : uniform(0, 5);
        s.recorded = uniform(0, 1) == 1;
        s.recordedValue = uniform(0, 1) == 1 && s.count > 0 ? s.value[uniform(1, s.count)] : 3;
        s.tool = static_cast<Tool>(uniform(0, 2));
        s.firstPick =
            s.tool == Tool::Swap && s.count > 0 && uniform(0, 1) ? uniform(1, s.count) : 0;
        s.commandsEnabled = uniform(0, 1) == 1;
        s.boxOpen = uniform(0, 9) == 0;
        if (test::canCountAllocations()) test::startCountingAllocations();
        const hint::Hint h = hint::NextHint(s);
        if (test::canCountAllocations()) {
            ASSERT_EQ(test::stopCountingAllocations(), 0) << "the hint allocated";
        }

        SCOPED_TRACE(testing::Message()
                     << "round " << round << ": " << h.step << " / " << h.sentence);
        ASSERT_LT(std::strlen(h.sentence), sizeof h.sentence - 1);
        ASSERT_EQ(h.sentence[std::strlen(h.sentence) - 1], '.');
        for (int node : h.nodes)
            ASSERT_TRUE(node >= 0 && node <= s.count);
        int a = 0, b = 0;
        const bool pickWaits = s.tool == Tool::Swap && s.firstPick != 0;
        ASSERT_EQ(std::strcmp(h.step, "ok") == 0, s.boxOpen);
        if (s.boxOpen) continue;
        if (std::sscanf(h.step, "swap %d %d", &a, &b) == 2) {
            ASSERT_EQ(s.tool, Tool::Swap);
            ASSERT_TRUE(a != b && a >= 1 && b >= 1 && a <= s.count && b <= s.count);
            if (pickWaits) {
                ASSERT_EQ(a, s.firstPick);
            }
        } else if (std::sscanf(h.step, "remove %d", &a) == 1) {
            ASSERT_EQ(s.tool, Tool::Remove);
            ASSERT_EQ(a, s.count);
        } else if (std::strcmp(h.step, "record") == 0 || std::strcmp(h.step, "result") == 0) {
            ASSERT_EQ(s.tool, Tool::None);
            ASSERT_TRUE(s.commandsEnabled);
            ASSERT_EQ(std::strcmp(h.step, "result") == 0, s.count == 0);
        } else {
            // A tool press changes something: the tool, the buttons or a waiting pick.
            const std::string step = h.step;
            ASSERT_TRUE(step == "tool none" || step == "tool swap" || step == "tool remove");
            const Tool chosen = step == "tool none"   ? Tool::None
                                : step == "tool swap" ? Tool::Swap
                                                      : Tool::Remove;
            ASSERT_TRUE(chosen != s.tool || pickWaits ||
                        (chosen == Tool::None && !s.commandsEnabled));
        }
    }
}

// --- the hints followed through the program -----------------------------------------------------

using replay::Command;
using w32::InputEvent;
using w32::InputKind;
using w32::MouseButton;
using w32::testing::Session;

// Where following starts: the first cut lines of a scenario, or a random session.
struct Start {
    std::string name;
    std::vector<std::string> lines;  // the cut, numbered from 1 as in its file
    bool fromScratch = false;        // no input before following starts
    bool mayEnd = false;             // the cut may end the program: a close, a tree too tall
    // Random sessions: the seed, how many random lines come first, the share of hinted presses
    // among them.
    unsigned seed = 0;
    int randomLines = 0;
    double hinted = 0;
};

// Every cut of a scenario: before its first input and after each input line.
void AddCuts(const std::string& name, const std::string& text, std::vector<Start>& starts) {
    replay::Scenario scenario;
    replay::ParseError error;
    ASSERT_TRUE(replay::ParseScenario(text.data(), text.size(), scenario, error))
        << name << ":" << error.line << ": " << error.message;
    const std::vector<std::string> lines = tools_test::Lines(text);
    std::vector<int> cuts;
    bool closed = false;
    int firstInput = static_cast<int>(lines.size());
    for (const replay::Step& step : scenario.steps)
        if (replay::IsInput(step.command)) {
            firstInput = std::min(firstInput, step.line - 1);
            cuts.push_back(step.line);
        }
    cuts.insert(cuts.begin(), firstInput);
    std::istringstream tree(scenario.treeFile);
    int values = 0;
    for (std::string token; tree >> token;)
        ++values;
    for (int cut : cuts) {
        Start start;
        start.name = name + " cut after line " + std::to_string(cut);
        start.lines.assign(lines.begin(), lines.begin() + cut);
        start.fromScratch = cut == firstInput;
        for (const replay::Step& step : scenario.steps)
            if (step.command == Command::Close && step.line <= cut) closed = true;
        start.mayEnd = closed || values > tallestDrawableTree;
        starts.push_back(start);
    }
}

std::vector<std::string> ScenarioFiles(const char* folder) {
    std::vector<std::string> files;
    if (DIR* dir = opendir(folder)) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() > 9 && name.compare(name.size() - 9, 9, ".scenario") == 0)
                files.push_back(std::string(folder) + "/" + name);
        }
        closedir(dir);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The lines a heapsort needs at most from n nodes, whatever the state: the build exchanges at
// most n times, each extraction records, exchanges, removes and sinks at most log2 n levels,
// each exchange two presses and each step its tool and box; a pick to drop and a box to close
// at the start.
int LineBound(int n) {
    const int levels = static_cast<int>(std::ceil(std::log2(n + 1)));
    return 6 + 3 * n + n * (10 + 2 * levels) + 4;
}

// What the child reports: failures, one a line, then the followed scenario.
struct Report {
    bool ended = false;  // the program ended before following began, or ended the process
    std::vector<std::string> failures;
    std::string scenario;
};

// A session followed in this process: the cut as heaptree-replay plays it, then random lines
// (random sessions), then the hints' lines, each pressed as heaptree-replay presses it.
class Follower : public w32::Observer {
  public:
    explicit Follower(const Start& start) : start_(start), rng_(start.seed), lines_(start.lines) {
        std::string text;
        for (const std::string& line : lines_)
            text += line + "\n";
        replay::ParseError error;
        parsed_ = replay::ParseScenario(text.data(), text.size(), cut_, error);
        if (!parsed_) Fail("the cut does not parse: line " + std::to_string(error.line));
        for (const replay::Step& step : cut_.steps)
            anyInput_ = anyInput_ || replay::IsInput(step.command);
    }

    Report Run() {
        std::string folder;
        if (!parsed_ || !replay::EnterWorkFolder(cut_, "hint-test", folder)) {
            Fail("no session to follow");
            replay::RemoveWorkFolder(folder);
            return report_;
        }
        HeapTree = HeapTreeState{};
        Session session;
        session.watch(this);
        session.allowEarlyEnd();
        replay::PlayHooks hooks;
        hooks.afterInput = [this](Session&, const replay::Step* step) {
            if (step) {
                judge_.AfterInput(*step);
            } else {
                judge_.Start();
            }
        };
        replay::AddSteps(cut_, session, hooks);
        // Enough checks for the longest following: three a line (press, release, the judge),
        // five for a random double click.
        std::istringstream tree(cut_.treeFile);
        int values = 0;
        for (std::string token; tree >> token && values < maxNodeCount;)
            ++values;
        const int checks = 5 * start_.randomLines + 3 * LineBound(std::max(values, 1)) + 20;
        for (int i = 0; i < checks; ++i)
            session.then([this](Session& s) { Tick(s); });
        session.run(WinMain);
        replay::RemoveWorkFolder(folder);
        Finish();
        return report_;
    }

  private:
    struct Action {
        enum class Kind { Wait, Press, Release, Key, Control, After } kind;
        std::uint32_t milliseconds = 0;  // Wait
        int x = 0, y = 0;                // Press, Release
        MouseButton button = MouseButton::Left;
        int control = 0;      // Control
        replay::Step step{};  // After: the line whose input has been handled
    };

    // --- what the program shows ---
    void messageBoxOpened(const char* caption, const char* text) override {
        static_cast<w32::Observer&>(judge_).messageBoxOpened(caption, text);
        if (following_ && std::strcmp(caption, "Rezultat final") == 0) resultShown_ = true;
    }
    void statusTextChanged(HWND statusBar, int part, const char* text) override {
        static_cast<w32::Observer&>(judge_).statusTextChanged(statusBar, part, text);
    }

    // Runs whenever the program waits, as a session's own steps do: one input at a time.
    void Tick(Session& s) {
        if (!started_) Begin();
        if (actions_.empty() && !done_) {
            const std::string line = NextLine(s);
            if (!line.empty()) Queue(line);
        }
        while (!actions_.empty()) {
            const Action a = actions_.front();
            actions_.pop_front();
            if (Perform(s, a)) return;
        }
    }

    void Begin() {
        started_ = true;
        loaded_.assign(HeapTree.value + 1, HeapTree.value + 1 + HeapTree.nodeCount);
    }

    // The next line: an open box answered, a random line while the random part lasts, else the
    // hint's; empty once the hints are done.
    std::string NextLine(Session& s) {
        const bool box = s.messageBox() != nullptr;
        if (randomDone_ < start_.randomLines) {
            if (box) return "ok";
            ++randomDone_;
            return RandomLine();
        }
        if (!following_) {
            following_ = true;
            followFrom_ = static_cast<int>(lines_.size());
            bound_ = LineBound(HeapTree.nodeCount);
            lastWasResult_ = false;
            swaps_.clear();
        }
        if (lastWasResult_ && !box) {
            done_ = true;
            finalCount_ = HeapTree.nodeCount;
            return {};
        }
        if (static_cast<int>(lines_.size()) - followFrom_ >= bound_) {
            Fail("no end after " + std::to_string(bound_) + " lines of hints");
            done_ = true;
            return {};
        }
        // The page asks after every press, and the program allocates nothing once started.
        if (test::canCountAllocations()) test::startCountingAllocations();
        const hint::Hint h = hint::CurrentHint();
        if (test::canCountAllocations() && test::stopCountingAllocations() != 0)
            Fail("asking for the hint allocated");
        CheckLabels(s, h);
        if ((std::strcmp(h.step, "ok") == 0) != box) {
            Fail("line " + std::to_string(lines_.size() + 1) + ": the hint \"" + h.step +
                 (box ? "\" with a box open" : "\" without a box"));
            done_ = true;
            return {};
        }
        std::string line = LineFor(h);
        if (line.empty()) done_ = true;
        return line;
    }

    std::string LineFor(const hint::Hint& h) {
        const std::string step = h.step;
        const std::string at = "line " + std::to_string(lines_.size() + 1) + ": ";
        int a = 0, b = 0;
        if (std::sscanf(h.step, "swap %d %d", &a, &b) == 2) {
            const int pick = HeapTree.firstPick;
            if (pick != 0 && pick != a) {
                Fail(at + "the hint \"" + step + "\" while node " + std::to_string(pick) +
                     " waits");
                return {};
            }
            if (pick == a) swaps_.push_back({std::min(a, b), std::max(a, b)});
            return Click(pick == a ? b : a);
        }
        if (std::sscanf(h.step, "remove %d", &a) == 1) return Click(a);
        if (step == "result") lastWasResult_ = HeapTree.nodeCount == 0;
        if (step == "record" || step == "result" || step == "tool none" || step == "tool swap" ||
            step == "tool remove" || step == "ok")
            return step;
        Fail(at + "no step in the hint \"" + std::string(h.sentence) + "\"");
        return {};
    }

    std::string Click(int node) {
        if (node < 1 || node > HeapTree.nodeCount) {
            Fail("a hint names node " + std::to_string(node) + " of " +
                 std::to_string(HeapTree.nodeCount));
            return {};
        }
        return "click " + std::to_string(HeapTree.x[node]) + " " + std::to_string(HeapTree.y[node]);
    }

    // Each control the sentence names in quotes is one the program shows, by its caption.
    void CheckLabels(Session& s, const hint::Hint& h) {
        const char* p = h.sentence;
        while ((p = std::strchr(p, '"')) != nullptr) {
            const char* end = std::strchr(p + 1, '"');
            if (!end) break;
            const std::string label(p + 1, end);
            bool shown = false;
            for (const NamedControl& c : namedControls)
                shown = shown || Session::text(s.findControl(c.id)) == label;
            if (!shown)
                Fail("the sentence names \"" + label + "\", which the program does not show");
            p = end + 1;
        }
    }

    // A student at random: presses near the nodes, on the controls, over the tool panel (right
    // presses and its frame switch the command buttons without moving the check mark) and
    // anywhere; and the hinted press, by a share of the seed's, so that sessions get deep
    // into the sort with mistakes on the way.
    std::string RandomLine() {
        if (Uniform01() < start_.hinted) {
            std::string line = LineFor(hint::CurrentHint());
            if (!line.empty()) return line;
        }
        const double r = Uniform01();
        const char* press = Uniform01() < 0.8 ? "click" : Uniform01() < 0.5 ? "rclick" : "dblclick";
        if (r < 0.4) {
            const int node = Uniform(1, std::max(1, static_cast<int>(loaded_.size())));
            return Press(press, HeapTree.x[node] + Uniform(-20, 20),
                         HeapTree.y[node] + Uniform(-20, 20));
        }
        if (r < 0.75) {
            static const char* const words[] = {"tool swap", "tool remove", "tool none",
                                                "verify",    "record",      "result"};
            return words[Uniform(0, 5)];
        }
        if (r < 0.875) return Press(press, Uniform(1020, 1180), Uniform(10, 185));
        return Press(press, Uniform(0, 1213), Uniform(0, 634));
    }

    static std::string Press(const char* word, int x, int y) {
        return std::string(word) + " " + std::to_string(std::max(x, 0)) + " " +
               std::to_string(std::max(y, 0));
    }

    // The line's presses, as heaptree-replay turns a scenario line into a session's input.
    void Queue(const std::string& text) {
        lines_.push_back(text);
        replay::Scenario one;
        replay::ParseError error;
        if (!replay::ParseScenario(text.data(), text.size(), one, error) || one.steps.size() != 1) {
            Fail("bad line \"" + text + "\"");
            done_ = true;
            return;
        }
        replay::Step step = one.steps[0];
        step.line = static_cast<int>(lines_.size());
        if (anyInput_) actions_.push_back({Action::Kind::Wait, replay::inputGap});
        anyInput_ = true;
        auto press = [&](int x, int y, MouseButton button) {
            Action down{Action::Kind::Press, 0, x, y, button};
            actions_.push_back(down);
            down.kind = Action::Kind::Release;
            actions_.push_back(down);
        };
        switch (step.command) {
            case Command::Click:
                press(step.x, step.y, MouseButton::Left);
                break;
            case Command::RightClick:
                press(step.x, step.y, MouseButton::Right);
                break;
            case Command::DoubleClick:
                press(step.x, step.y, MouseButton::Left);
                actions_.push_back({Action::Kind::Wait, 100});  // as Session::doubleClick
                press(step.x, step.y, MouseButton::Left);
                break;
            case Command::Tool:
                actions_.push_back({Action::Kind::Control, 0, 0, 0, {}, ControlId(step.text)});
                break;
            case Command::Verify:
            case Command::Record:
            case Command::Result: {
                const char* word = step.command == Command::Verify   ? "verify"
                                   : step.command == Command::Record ? "record"
                                                                     : "result";
                actions_.push_back({Action::Kind::Control, 0, 0, 0, {}, ControlId(word)});
                break;
            }
            case Command::Ok:
                actions_.push_back({Action::Kind::Key});
                break;
            default:
                Fail("a line the follower does not press: \"" + text + "\"");
                break;
        }
        Action after{Action::Kind::After};
        after.step = step;
        actions_.push_back(after);
    }

    // True when the action was input or a check: the program runs before the next one.
    bool Perform(Session& s, const Action& a) {
        const w32::user::Window* main = w32::user::fromHandle(s.mainWindow());
        InputEvent e;
        e.surface = main ? main->surface : w32::kNoSurface;
        switch (a.kind) {
            case Action::Kind::Wait:
                w32::headless::advanceClock(a.milliseconds);
                return false;
            case Action::Kind::Press:
            case Action::Kind::Release:
                e.kind =
                    a.kind == Action::Kind::Press ? InputKind::ButtonDown : InputKind::ButtonUp;
                e.at = {a.x, a.y};
                e.button = a.button;
                w32::headless::push(e);
                return true;
            case Action::Kind::Key:
                if (HWND box = s.messageBox()) e.surface = w32::user::fromHandle(box)->surface;
                e.kind = InputKind::KeyDown;
                e.key = VK_RETURN;
                w32::headless::push(e);
                return true;
            case Action::Kind::Control: {
                HWND target = s.findControl(a.control);
                if (!target) {
                    Fail("no control " + std::to_string(a.control));
                    return true;
                }
                const w32::user::Window* top = w32::user::topLevelOf(w32::user::fromHandle(target));
                e.surface = top->surface;
                e.at = Session::centreOf(target);
                e.kind = InputKind::ButtonDown;
                w32::headless::push(e);
                e.kind = InputKind::ButtonUp;
                w32::headless::push(e);
                return true;
            }
            case Action::Kind::After:
                judge_.AfterInput(a.step);
                return true;
        }
        return true;
    }

    void Finish() {
        for (const std::string& line : lines_)
            report_.scenario += line + "\n";
        if (!started_) {
            report_.ended = true;
            return;
        }
        if (!done_) Fail("the hints were still going when the checks ran out");
        if (!lastWasResult_) Fail("the last hint was not \"result\" on an empty tree");
        if (!resultShown_) Fail("\"Rezultat final\" was never shown");
        if (finalCount_ != 0) Fail(std::to_string(finalCount_) + " nodes left");
        for (const review::Remark& r : judge_.remarks()) {
            if (r.isMistake && r.line > followFrom_)
                Fail("linia " + std::to_string(r.line) + ": " + r.what + " -- greseala " +
                     review::MistakeName(r.mistake) + ": " + r.why);
        }
        if (start_.fromScratch) CompareWithModel();
    }

    // From the tree as loaded, the hints make the model answer's exchanges, in its order; only
    // where the last leaf already holds the recorded value does the hint remove it at once, where
    // the model answer exchanges two equal values first.
    void CompareWithModel() {
        std::vector<std::pair<int, int>> model;
        for (const heapsort::Step& step : heapsort::HeapsortSteps(loaded_)) {
            const bool equalExchange =
                step.move == heapsort::Move::MoveRootToEnd && step.value == step.otherValue;
            if ((step.move == heapsort::Move::Exchange ||
                 step.move == heapsort::Move::MoveRootToEnd) &&
                !equalExchange)
                model.push_back({step.node, step.other});
        }
        if (swaps_ != model) {
            std::string got, want;
            for (auto [a, b] : swaps_)
                got += " " + std::to_string(a) + "-" + std::to_string(b);
            for (auto [a, b] : model)
                want += " " + std::to_string(a) + "-" + std::to_string(b);
            Fail("exchanges" + got + ", the model answer's" + want);
        }
        const review::Summary summary = judge_.summary();
        if (!summary.complete || !summary.ascending) Fail("the sort is not complete and ascending");
    }

    void Fail(const std::string& message) { report_.failures.push_back(message); }

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    double Uniform01() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }

    const Start& start_;
    std::mt19937 rng_;
    std::vector<std::string> lines_;
    replay::Scenario cut_;
    bool parsed_ = false;
    std::vector<int> loaded_;  // the values when the cut has been played
    review::Judge judge_;
    Report report_;
    std::deque<Action> actions_;
    std::vector<std::pair<int, int>> swaps_;  // completed by a hinted press
    bool anyInput_ = false;
    bool started_ = false;
    bool following_ = false;
    bool done_ = false;
    bool lastWasResult_ = false;
    bool resultShown_ = false;
    int followFrom_ = 0;  // the last line before the hints
    int bound_ = 0;
    int finalCount_ = -1;
    int randomDone_ = 0;
};

// Runs the follower in a child process and reads its report back.
Report FollowInChild(const Start& start) {
    int channel[2];
    if (pipe(channel) != 0) return {false, {"no pipe"}, {}};
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const Report report = Follower(start).Run();
        std::string out = report.ended ? "E\n" : "S\n";
        for (const std::string& f : report.failures)
            out += "F " + f + "\n";
        out += "T\n" + report.scenario;
        for (std::size_t done = 0; done < out.size();) {
            const ssize_t n = write(channel[1], out.data() + done, out.size() - done);
            if (n <= 0) _exit(1);
            done += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    close(channel[1]);
    std::string in;
    char buffer[65536];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        in.append(buffer, static_cast<std::size_t>(n));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    Report report;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        report.failures.push_back("the follower's process ended abnormally");
        return report;
    }
    // The program ends the process itself on a tree too tall to draw: no report at all.
    if (in.empty()) {
        report.ended = true;
        return report;
    }
    std::istringstream lines(in);
    std::string line;
    std::getline(lines, line);
    report.ended = line == "E";
    while (std::getline(lines, line) && line != "T")
        report.failures.push_back(line.substr(2));
    for (; std::getline(lines, line);)
        report.scenario += line + "\n";
    return report;
}

void Follow(const std::vector<Start>& starts) {
    for (const Start& start : starts) {
        const Report report = FollowInChild(start);
        if (report.ended) {
            EXPECT_TRUE(start.mayEnd) << start.name << ": the program ended before the hints did";
            continue;
        }
        if (report.failures.empty()) continue;
        std::string all;
        for (const std::string& f : report.failures)
            all += "\n  " + f;
        ADD_FAILURE() << start.name << ":" << all << "\nthe followed session:\n" << report.scenario;
    }
}

std::vector<Start> FileStarts(const std::vector<std::string>& files) {
    std::vector<Start> starts;
    for (const std::string& file : files)
        AddCuts(file.substr(file.find_last_of('/') + 1), tools_test::Slurp(file), starts);
    return starts;
}

TEST(HintFollowed, FromEveryCutOfTheToolsScenarios) {
    std::vector<std::string> files = ScenarioFiles(TOOLS_SCENARIOS);
    files.push_back(std::string(EXAMPLES) + "/demo.scenario");
    ASSERT_GE(files.size(), 2u);
    Follow(FileStarts(files));
}

TEST(HintFollowed, FromEveryCutOfWinesScenarios) {
    const std::vector<std::string> files = ScenarioFiles(WINDOWS_SCENARIOS);
    ASSERT_FALSE(files.empty());
    Follow(FileStarts(files));
}

// Equal values everywhere, where the left child is the rule and the recorded value may sit in
// more than one node: the model answer's exchanges exactly.
TEST(HintFollowed, TreesWithTiesFromScratch) {
    std::vector<Start> starts;
    for (const char* tree : {"8 8 1", "1 8 8", "5 5 5 5 5", "1 8 8 3 3 8 8", "2 2 9 9 1 1 9 9 9",
                             "-3 7 7 7 -3 -3 7", "0 0 0 0 0 0 0 0 0 0 0 0 1"})
        AddCuts(std::string("tree ") + tree, std::string("file ") + tree + "\n", starts);
    Follow(starts);
}

// States the scenarios reach seldom or never, each followed from every cut.
TEST(HintFollowed, FromHandMadeStates) {
    const std::pair<const char*, const char*> sessions[] = {
        {"a heap, a right press over the swap tool: buttons off, no tool",
         "file 9 5 8\nrclick 1100 85\n"},
        {"the swap tool, a right press over \"Anulare actiune\": buttons on",
         "file 9 5 8\ntool swap\nrclick 1100 105\n"},
        {"the recorded root swapped down by a mistake",
         "file 9 5 8\nrecord\nok\ntool swap\nclick 500 50\nclick 260 150\n"},
        {"the recorded root exchanged with a leaf that is not the last",
         "file 9 5 8 1\nrecord\nok\ntool swap\nclick 500 50\nclick 740 150\n"},
        {"the last leaf picked for the exchange",
         "file 8 8 1\nrecord\nok\ntool swap\nclick 740 150\n"},
        {"a pick the next step does not use", "file 9 5 8\ntool swap\nclick 260 150\n"},
        {"a refusal left open", "file 9 5 8\nrecord\nok\ntool remove\nclick 500 50\n"},
        {"the last leaf removed unrecorded", "file 9 5 8\ntool remove\nclick 740 150\n"},
    };
    std::vector<Start> starts;
    for (auto [name, text] : sessions)
        AddCuts(name, text, starts);
    Follow(starts);
}

// Random presses first (boxes answered, now and then a hinted press), then the hints alone.
TEST(HintFollowed, AfterRandomSessions) {
    std::vector<Start> starts;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        std::mt19937 rng(seed);
        auto uniform = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(rng);
        };
        const int n = uniform(0, 4) == 0 ? uniform(13, 20) : uniform(1, 12);
        std::string tree = "file";
        for (int i = 0; i < n; ++i)
            tree += " " + std::to_string(uniform(0, 3) == 0 ? uniform(-9, 99) : uniform(0, 4));
        Start start;
        start.name = "random session, seed " + std::to_string(seed);
        start.lines = {"# " + start.name, tree};
        start.seed = seed;
        start.randomLines = uniform(0, 120);
        start.hinted = 0.2 + 0.3 * (seed % 3);
        starts.push_back(start);
    }
    Follow(starts);
}

}  // namespace
