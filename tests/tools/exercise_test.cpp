// heaptree-exercise: trees whose values show whole and whose bottom-up build needs every kind of
// step, the same tree for the same seed; checked against an independent heapsort and against
// heaptree-solve's answer to the tree.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/textbook_heapsort.h"
#include "tests/tools/tool_process.h"

namespace {

using tools_test::Outcome;
using tools_test::TempFolder;

const char* const kinds[] = {
    "an exchange with a left child",
    "an exchange with a right child",
    "a sift over two levels or more",
    "a parent already larger than its children",
};

std::vector<int> Values(const std::string& line) {
    std::istringstream in(line);
    std::vector<int> values;
    for (int v; in >> v;)
        values.push_back(v);
    return values;
}

// The kinds of step the textbook's build of this tree takes, in the order of `kinds`.
std::vector<bool> TextbookKinds(const std::vector<int>& values) {
    const tools_test::TextbookRun run = tools_test::TextbookHeapsort(values);
    std::vector<bool> found(4, false);
    std::map<int, int> exchangesPerSift;
    for (const tools_test::Exchange& e : run.exchanges) {
        if (!e.building) continue;
        found[e.child % 2 == 0 ? 0 : 1] = true;
        if (++exchangesPerSift[e.sift] >= 2) found[2] = true;
    }
    found[3] = !run.parentsInPlace.empty();
    return found;
}

// What the exercise says it covers, in the order of `kinds`; empty when standard error says
// anything else.
std::vector<bool> SaidKinds(const std::string& err) {
    std::istringstream in(err);
    std::string line;
    std::getline(in, line);  // the seed
    std::vector<bool> said;
    for (const char* kind : kinds) {
        if (!std::getline(in, line)) return {};
        if (line == std::string("covers: ") + kind)
            said.push_back(true);
        else if (line == std::string("misses: ") + kind)
            said.push_back(false);
        else
            return {};
    }
    return std::getline(in, line) ? std::vector<bool>{} : said;
}

// The kinds seen in heaptree-solve's answer, in its presses before the heap is verified: each
// exchange is two clicks, parent then child, a child's centre lies left of its parent's for a
// left child, and a sift goes on from where the last exchange ended.
std::vector<bool> AnswerKinds(const std::string& answer) {
    std::istringstream in(answer);
    std::vector<bool> found(4, false);
    std::vector<std::pair<int, int>> clicks;
    std::pair<int, int> lastChild{-1, -1};
    for (std::string line; std::getline(in, line) && line != "verify";) {
        if (line.find("ramane pe loc: este mai mare") != std::string::npos) found[3] = true;
        int x = 0;
        int y = 0;
        if (std::sscanf(line.c_str(), "click %d %d", &x, &y) != 2) continue;
        clicks.push_back({x, y});
        if (clicks.size() < 2) continue;
        const auto parent = clicks[0];
        const auto child = clicks[1];
        clicks.clear();
        found[child.first < parent.first ? 0 : 1] = true;
        if (parent == lastChild) found[2] = true;
        lastChild = child;
    }
    return found;
}

Outcome Exercise(const std::string& arguments) {
    TempFolder folder;
    return tools_test::Run(std::string(EXERCISE_BINARY) + " " + arguments, folder.path());
}

class ExerciseTrees : public testing::TestWithParam<int> {};

TEST_P(ExerciseTrees, ShowWholeRepeatPerSeedAndNeedEveryKindOfStep) {
    const int nodes = GetParam();
    std::set<std::string> distinct;
    for (int seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::string arguments =
            "--nodes " + std::to_string(nodes) + " --seed " + std::to_string(seed);
        Outcome r = Exercise(arguments);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(Exercise(arguments).out, r.out) << "the same seed gives the same tree";
        distinct.insert(r.out);

        ASSERT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line";
        const std::vector<int> values = Values(r.out);
        ASSERT_EQ(static_cast<int>(values.size()), nodes) << r.out;
        for (int v : values) {
            EXPECT_GE(v, -9);
            EXPECT_LE(v, 99);
        }

        const std::vector<bool> textbook = TextbookKinds(values);
        EXPECT_EQ(SaidKinds(r.err), textbook) << r.err;
        if (nodes >= 7) {
            EXPECT_EQ(textbook, std::vector<bool>(4, true)) << r.out;
        }

        TempFolder folder;
        tools_test::WriteFile(folder / "Pemrak.in", r.out);
        Outcome answer = tools_test::Run(SOLVE_BINARY, folder.path());
        ASSERT_EQ(answer.code, 0);
        EXPECT_EQ(AnswerKinds(answer.out), textbook) << r.out;
    }
    // Trees of one node can only differ in their value.
    EXPECT_GE(distinct.size(), nodes == 1 ? 20u : 35u) << "the seed chooses the tree";
}

INSTANTIATE_TEST_SUITE_P(Nodes, ExerciseTrees, testing::Values(1, 2, 3, 5, 6, 7, 8, 12, 31, 63),
                         [](const testing::TestParamInfo<int>& p) {
                             return std::to_string(p.param) + "Nodes";
                         });

TEST(ExerciseDefaults, TwelveNodesAndASeedToRepeatThem) {
    Outcome r = Exercise("");
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(Values(r.out).size(), 12u);
    unsigned long long seed = 0;
    ASSERT_EQ(std::sscanf(r.err.c_str(), "seed %llu:", &seed), 1) << r.err;
    EXPECT_EQ(Exercise("--seed " + std::to_string(seed)).out, r.out);
}

const tools_test::Refusal badArguments[] = {
    {"NoNodes", "--nodes 0", "heaptree-exercise: --nodes takes a count from 1 to 63\n"},
    {"TooManyNodes", "--nodes 64", "heaptree-exercise: --nodes takes a count from 1 to 63\n"},
    {"NodesNotANumber", "--nodes 12x", "heaptree-exercise: --nodes takes a count from 1 to 63\n"},
    {"NegativeNodes", "--nodes -3", "heaptree-exercise: --nodes takes a count from 1 to 63\n"},
    {"NegativeSeed", "--seed -1",
     "heaptree-exercise: --seed takes a whole number from 0 to 18446744073709551615\n"},
    {"SeedTooLarge", "--seed 18446744073709551616",
     "heaptree-exercise: --seed takes a whole number from 0 to 18446744073709551615\n"},
    {"MissingValue", "--nodes", "Usage: heaptree-exercise [--nodes N] [--seed S]\n"},
    {"UnknownOption", "--size 3", "Usage: heaptree-exercise [--nodes N] [--seed S]\n"},
};

class ExerciseRefuses : public testing::TestWithParam<tools_test::Refusal> {};

TEST_P(ExerciseRefuses, BadArgumentsWithAMessage) {
    tools_test::ExpectRefused(Exercise(GetParam().arguments), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, ExerciseRefuses, testing::ValuesIn(badArguments),
                         tools_test::RefusalName);

}  // namespace
