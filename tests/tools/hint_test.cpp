// The student's hint: a table of situations and the step, sentence and rings each gets, for
// every rule and every tool and pick case; and any situation at all gets a step that fits.

#include "tools/hint/hint.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "model/heap_tree.h"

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
        const hint::Hint h = hint::NextHint(s);

        SCOPED_TRACE(testing::Message()
                     << "round " << round << ": " << h.step << " / " << h.sentence);
        ASSERT_LT(std::strlen(h.sentence), sizeof h.sentence - 1);
        ASSERT_EQ(h.sentence[std::strlen(h.sentence) - 1], '.');
        for (int node : h.nodes)
            ASSERT_TRUE(node >= 0 && node <= s.count);
        int a = 0, b = 0;
        const bool pickWaits = s.tool == Tool::Swap && s.firstPick != 0;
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

}  // namespace
