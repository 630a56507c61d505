// heaptree-review as a teacher runs it: planted sessions with one kind of mistake each, the model
// answer with none, sessions that stop halfway, and a class of students at once.
//
// A planted session marks the line of each mistake it plants with a comment, "# expect KIND":
// the review must name exactly those, no more.

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/textbook_heapsort.h"
#include "tests/tools/tool_process.h"

namespace {

using tools_test::Lines;
using tools_test::Outcome;
using tools_test::TempFolder;

// Splits a tsv line at each tab, keeping empty fields between two tabs; std::getline yields
// nothing after a final tab, so "a\tb\t" gives {"a", "b"}, and an empty line gives no fields at
// all.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
        fields.push_back(field);
    return fields;
}

// The arguments follow the binary after one space and the command runs inside the folder, so file
// names given here are relative to it.
Outcome Review(const TempFolder& folder, const std::string& arguments) {
    return tools_test::Run(std::string(REVIEW_BINARY) + " " + arguments, folder.path());
}

// One session, written under this name in a fresh folder and reviewed with the options.
Outcome ReviewSession(const std::string& name, const std::string& scenario,
                      const std::string& options) {
    // A fresh folder for each call, so sessions reviewed by separate calls never see each other's
    // files.
    TempFolder folder;
    tools_test::WriteFile(folder / name, scenario);
    // Options come before the file name; with empty options the command holds two spaces, as in
    // "REVIEW_BINARY  ana.scenario", which the text-format tests rely on.
    return Review(folder, options + " " + name);
}

// Builds the last tsv line of a review: Summary("s.scenario", false, true, 0, 3, 1) gives
// "s.scenario\tsummary\tcomplete=no\tascending=yes\texchanges=0\tmodel=3\tmistakes=1", seven
// fields in all, which the halfway test counts on.
std::string Summary(const std::string& file, bool complete, bool ascending, int exchanges,
                    int model, int mistakes) {
    return file + "\tsummary\tcomplete=" + (complete ? "yes" : "no") +
           "\tascending=" + (ascending ? "yes" : "no") +
           "\texchanges=" + std::to_string(exchanges) + "\tmodel=" + std::to_string(model) +
           "\tmistakes=" + std::to_string(mistakes);
}

// --- one planted session per kind ---------------------------------------------------------------

// Node centres: 1 (500, 50), 2 (260, 150), 3 (740, 150), 4 (140, 250), 5 (380, 250),
// 6 (620, 250), 7 (860, 250), 8 (80, 350), 9 (200, 350), 10 (320, 350), 11 (440, 350),
// 12 (560, 350). The tool buttons: remove (1044, 65), swap (1044, 85), none (1044, 105).
constexpr const char* sample = "file 4 10 3 5 1 8 14 2 9 7 12 6\n";  // not a heap
// A max-heap of five nodes: 9 is at least 5 and 8, and 5 is at least 1 and 2, so node 5 at (380,
// 250) is the last leaf and the root can be recorded without a mistake.
constexpr const char* heap = "file 9 5 8 1 2\n";

// The exchanges of heapsort on a tree, counted apart from the tools; the building ones only when
// asked.
int TextbookExchanges(const std::vector<int>& values, bool buildingOnly = false) {
    // The condition reads as (!buildingOnly || e.building), so every exchange counts unless only
    // building ones were asked for.
    int count = 0;
    for (const tools_test::Exchange& e : tools_test::TextbookHeapsort(values).exchanges)
        count += !buildingOnly || e.building ? 1 : 0;
    return count;
}

// One parameter of the planted suite: the tree's file line, the session's lines that follow it,
// and the expected details of the first mistake.
struct Planted {
    // Becomes the test's name through the lambda at the instantiation, so it must be unique and
    // made of letters only.
    const char* name;
    const char* tree;
    const char* session;
    const char* why;  // what the first mistake's details say; null when none is planted
};

// Lets gtest print a failing parameter by its name rather than by the bytes of the struct.
void PrintTo(const Planted& p, std::ostream* os) {
    *os << p.name;
}

const Planted planted[] = {
    {"NotParentChildSiblings", sample,
     "tool swap\nclick 260 150\nclick 740 150 # expect not-parent-child\n",
     "varfurile 2 si 3 nu sunt tata si fiu"},
    {"NotParentChildTheSameNodeTwice", sample,
     "tool swap\nclick 740 150\nclick 745 150 # expect not-parent-child\n",
     "varful 3 cu el insusi"},
    {"NotParentChildRootAndLastLeafBeforeTheRecord", heap,
     "tool swap\nclick 500 50\nclick 380 250 # expect not-parent-child\n",
     "varfurile 1 si 5 nu sunt tata si fiu"},
    {"ChildNotLarger", sample,
     "tool swap\nclick 260 150\nclick 380 250 # expect child-not-larger\n",
     "fiul varful 5 (1) nu este mai mare decat tatal varful 2 (10)"},
    {"ChildNotLargerChildPickedFirst", sample,
     "tool swap\nclick 380 250\nclick 260 150 # expect child-not-larger\n",
     "fiul varful 5 (1) nu este mai mare decat tatal varful 2 (10)"},
    {"ChildNotLargerWhenEqual", "file 5 5 3\n",
     "tool swap\nclick 500 50\nclick 260 150 # expect child-not-larger\n",
     "fiul varful 2 (5) nu este mai mare decat tatal varful 1 (5)"},
    {"SmallerChild", sample, "tool swap\nclick 380 250\nclick 320 350 # expect smaller-child\n",
     "fratele varful 11 (12) este mai mare decat fiul varful 10 (7): tatal se schimba cu fiul cel "
     "mai mare"},
    {"LargerChildIsNoMistake", sample, "tool swap\nclick 380 250\nclick 440 350\n", nullptr},
    {"EqualChildrenEitherIsNoMistake", "file 1 5 5\n", "tool swap\nclick 500 50\nclick 740 150\n",
     nullptr},
    {"RecordNotHeap", sample, "record # expect record-not-heap\nok\n",
     "arborele nu este ansamblu: fiul varful 2 (10) este mai mare decat tatal varful 1 (4)"},
    {"RecordNotHeapNamesTheFirstInLevelOrder", "file 9 8 7 1 9 8\n",
     "record # expect record-not-heap\nok\n",
     "arborele nu este ansamblu: fiul varful 5 (9) este mai mare decat tatal varful 2 (8)"},
    {"RemoveNotRecorded", sample, "tool remove\nclick 560 350 # expect remove-not-recorded\n",
     "radacina arborelui cu 12 varfuri nu a fost memorata"},
    {"RemoveNotMax", heap, "record\nok\ntool remove\nclick 380 250 # expect remove-not-max\n",
     "ultima frunza nu tine valoarea memorata 9 (radacina nu a fost schimbata cu ea), asa ca 2 "
     "se pierde din sortare"},
    {"RootToTheEndAfterTheRecordIsNoMistake", heap,
     "record\nok\ntool swap\nclick 500 50\nclick 380 250\ntool remove\nclick 380 250\n", nullptr},
    {"WrongLeafOnANode", sample, "tool remove\nclick 500 50 # expect wrong-leaf\nok\n",
     "apasare pe varful 1 (4), nu pe ultima frunza, varful 12"},
    {"WrongLeafOutsideTheTree", sample, "tool remove\nclick 700 500 # expect wrong-leaf\nok\n",
     "apasare in afara varfurilor; ultima frunza este varful 12"},
    {"MissedNodeFirstPress", sample, "tool swap\nclick 700 500 # expect missed-node\nok\n",
     "prima apasare nu a nimerit niciun varf"},
    {"MissedNodeSecondPress", sample,
     "tool swap\nclick 500 50\nclick 700 500 # expect missed-node\nok\n",
     "a doua apasare nu a nimerit niciun varf (primul ales: varful 1 (4))"},
    // As heaptree-record writes them: presses on the tool buttons, a double click that picks once.
    {"RecordedPressesAndADoubleClick", sample,
     "click 1044 85\ndblclick 260 150\nclick 740 150 # expect not-parent-child\n",
     "varfurile 2 si 3 nu sunt tata si fiu"},
    {"ARightPressOnASwapButtonLeavesTheToolAsItWas", sample, "rclick 1044 85\nclick 700 500\n",
     nullptr},
};

class ReviewPlanted : public testing::TestWithParam<Planted> {};

TEST_P(ReviewPlanted, NamesExactlyThePlantedMistakes) {
    const Planted& p = GetParam();
    // Tree line plus session lines, numbered from 1 in the same way the review numbers them.
    const std::string scenario = std::string(p.tree) + p.session;
    std::vector<std::string> expected;
    const std::vector<std::string> lines = Lines(scenario);
    // Each line with a mark gives its 1-based number, a tab and the text after the 9 characters of
    // "# expect ": at index 3, "click 740 150 # expect not-parent-child" gives
    // "4\tnot-parent-child".
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t mark = lines[i].find("# expect ");
        if (mark != std::string::npos)
            expected.push_back(std::to_string(i + 1) + "\t" + lines[i].substr(mark + 9));
    }
    // Tsv puts each mistake on its own line as file, line, kind, details, which the loop below
    // takes apart.
    const Outcome r = ReviewSession("s.scenario", scenario, "--format tsv");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::vector<std::string> named;
    std::string firstWhy;
    for (const std::string& line : Lines(r.out)) {
        const std::vector<std::string> f = Fields(line);
        // Both mistake lines and the summary line have at least four fields; fewer means the
        // output broke its layout.
        ASSERT_GE(f.size(), 4u) << line;
        EXPECT_EQ(f[0], "s.scenario");
        // The summary carries complete=, ascending= and counts rather than a line and a kind, so
        // it is checked only through its mistakes count below.
        if (f[1] == "summary") continue;
        // The same "line\tkind" shape as the expected marks, so the two vectors compare directly,
        // order included.
        named.push_back(f[1] + "\t" + f[2]);
        if (firstWhy.empty()) firstWhy = f[3];
    }
    EXPECT_EQ(named, expected) << r.out;
    // Cases without a planted mistake have no details to compare; the empty named list and
    // mistakes=0 check them instead.
    if (p.why) {
        EXPECT_EQ(firstWhy, p.why);
    }
    const std::vector<std::string> out = Lines(r.out);
    ASSERT_FALSE(out.empty());
    // The summary is the last line, and its count must equal the number of marks, so an unmarked
    // mistake fails here as well as above.
    EXPECT_NE(out.back().find("\tmistakes=" + std::to_string(expected.size())), std::string::npos)
        << out.back();
}

// The lambda names each instance after Planted::name, so the gtest name shows the kind that
// failed.
INSTANTIATE_TEST_SUITE_P(Kinds, ReviewPlanted, testing::ValuesIn(planted),
                         [](const testing::TestParamInfo<Planted>& i) { return i.param.name; });

// The same session in text: a line for each thing done, the mistakes named, then the summary.
TEST(Review, InTextEachLineSaysWhatWasDoneAndNamesTheMistake) {
    const Outcome r = ReviewSession("ana.scenario",
                                    std::string(heap) +
                                        "verify\nok\nrecord\nok\ntool swap\nclick 500 50\n"
                                        "click 380 250\ntool remove\nclick 500 50\nok\n"
                                        "click 380 250\ntool swap\nclick 500 50\nclick 260 150\n",
                                    "");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "linia 2: verifica: arborele este ansamblu\n"
              "linia 4: memoreaza radacina 9 a arborelui cu 5 varfuri\n"
              "linia 8: interschimba varful 1 (9) cu varful 5 (2): radacina memorata trece la "
              "sfarsit\n"
              "linia 10: eliminare refuzata -- greseala wrong-leaf: apasare pe varful 1 (2), nu pe "
              "ultima frunza, varful 5\n"
              "linia 12: elimina ultima frunza, varful 5 (9)\n"
              "linia 15: interschimba varful 1 (2) cu varful 2 (5) -- greseala smaller-child: "
              "fratele varful 3 (8) este mai mare decat fiul varful 2 (5): tatal se schimba cu "
              "fiul cel mai mare\n"
              "ana.scenario: sortare completa nu, rezultat crescator da, interschimbari 2 "
              "(raspunsul model " +
                  std::to_string(TextbookExchanges({9, 5, 8, 1, 2})) + "), greseli 2\n");
}

// Emptied, but one value removed without its record and another recorded twice: not sorted.
TEST(Review, ATreeEmptiedWithoutEveryValueRecordedOnceIsNotComplete) {
    const Outcome r = ReviewSession("s.scenario",
                                    "file 2 1\nrecord\nok\ntool remove\nclick 260 150\n"
                                    "tool none\nrecord\nok\ntool remove\nclick 500 50\n",
                                    "--format tsv");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "s.scenario\t5\tremove-not-max\tultima frunza nu tine valoarea memorata 2 "
              "(radacina nu a fost schimbata cu ea), asa ca 1 se pierde din sortare\n" +
                  Summary("s.scenario", false, true, 0, TextbookExchanges({2, 1}), 1) + "\n");
}

// --- the model answer, whole and cut short
// --------------------------------------------------------

std::vector<int> RandomTree(int count, unsigned seed) {
    // Seeded, so each count rebuilds the same tree on every run.
    std::mt19937 rng(seed);
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(static_cast<int>(rng() % 41) - 20);  // duplicates and negatives
    return values;
}

// Blank-separated with a trailing blank, {9, 5} giving "9 5 \n"; this is a tree file for
// heaptree-solve, not a scenario.
std::string TreeFile(const std::vector<int>& values) {
    std::string text;
    for (int v : values)
        text += std::to_string(v) + " ";
    return text + "\n";
}

// The tree goes into tree.txt in the same folder the answer is later reviewed in; the check is
// EXPECT, so a failed run still returns its output and the caller goes on.
std::string ModelAnswer(const TempFolder& folder, const std::vector<int>& values) {
    tools_test::WriteFile(folder / "tree.txt", TreeFile(values));
    const Outcome answer = tools_test::Run(std::string(SOLVE_BINARY) + " tree.txt", folder.path());
    EXPECT_EQ(answer.code, 0) << answer.err;
    return answer.out;
}

// Every count from 1 to 63 with its own seed: the model answer must sort fully, ascending, with
// heapsort's exact exchange count and no mistake, and the summary must be the only line printed.
TEST(Review, TheModelAnswerHasNoMistakeOnAnyTreeSize) {
    for (int count = 1; count <= 63; ++count) {
        SCOPED_TRACE("nodes " + std::to_string(count));
        const std::vector<int> values = RandomTree(count, 77u * count);
        TempFolder folder;
        tools_test::WriteFile(folder / "model.scenario", ModelAnswer(folder, values));
        const Outcome r = Review(folder, "--format tsv model.scenario");
        ASSERT_EQ(r.code, 0) << r.err;
        const int exchanges = TextbookExchanges(values);
        EXPECT_EQ(r.out, Summary("model.scenario", true, true, exchanges, exchanges, 0) + "\n");
    }
}

// The model answer up to (not including) the n-th line that starts with this command.
std::string CutBefore(const std::string& answer, const std::string& command, int n) {
    // The && evaluates ++seen only on lines equal to the command, so n = 4 keeps everything
    // through the third "record" and stops at the fourth; with fewer than n such lines the whole
    // answer is kept.
    std::string kept;
    int seen = 0;
    for (const std::string& line : Lines(answer)) {
        if (line == command && ++seen == n) break;
        kept += line + "\n";
    }
    return kept;
}

// Twenty values with seed 5, cut at two points of the same model answer.
TEST(Review, ASessionThatStopsHalfwayIsIncompleteWithoutMistakes) {
    const std::vector<int> values = RandomTree(20, 5);
    const int building = TextbookExchanges(values, true);
    const int model = TextbookExchanges(values);
    TempFolder folder;
    const std::string answer = ModelAnswer(folder, values);
    // Before the first record: the heap is built and nothing is recorded.
    tools_test::WriteFile(folder / "built.scenario", CutBefore(answer, "record", 1));
    // Before the fourth record: three values recorded, the largest, in ascending order.
    tools_test::WriteFile(folder / "three.scenario", CutBefore(answer, "record", 4));
    Outcome r = Review(folder, "--format tsv built.scenario");
    ASSERT_EQ(r.code, 0) << r.err;
    // With the heap built and nothing recorded, ascending is no and the exchanges are exactly the
    // building ones.
    EXPECT_EQ(r.out, Summary("built.scenario", false, false, building, model, 0) + "\n");

    r = Review(folder, "--format tsv three.scenario");
    ASSERT_EQ(r.code, 0) << r.err;
    // The last character, the newline, is dropped before splitting, so the summary splits into
    // exactly seven fields.
    const std::vector<std::string> f = Fields(r.out.substr(0, r.out.size() - 1));
    ASSERT_EQ(f.size(), 7u) << r.out;
    EXPECT_EQ(f[2], "complete=no");
    EXPECT_EQ(f[3], "ascending=yes");
    EXPECT_EQ(f[6], "mistakes=0");
    // Three roots went to the end; the sifts after them are not all done yet.
    const int done = std::stoi(f[4].substr(10));
    // More than the building exchanges plus the three roots moved to the end, yet fewer than the
    // whole answer.
    EXPECT_GT(done, building + 3);
    EXPECT_LT(done, model);
}

// --- a class at a glance
// --------------------------------------------------------------------------

TEST(Review, SeveralStudentsGiveOneSummaryLineEach) {
    const std::vector<int> values = {4, 10, 3, 5, 1, 8, 14, 2, 9, 7, 12, 6};
    const int model = TextbookExchanges(values);
    TempFolder folder;
    const std::string answer = ModelAnswer(folder, values);
    tools_test::WriteFile(folder / "ana.scenario", answer);
    tools_test::WriteFile(folder / "bogdan.scenario",
                          std::string(sample) +
                              "record\nok\ntool swap\nclick 260 150\nclick "
                              "740 150\nclick 380 250\nclick 320 350\n");
    // Stops before the first record, so only building exchanges and no mistake.
    tools_test::WriteFile(folder / "cris.scenario", CutBefore(answer, "record", 1));
    const std::string files = "ana.scenario bogdan.scenario cris.scenario";

    // Tsv keeps the argument order: each file's mistakes, then its summary line.
    Outcome r = Review(folder, "--format tsv " + files);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, Summary("ana.scenario", true, true, model, model, 0) + "\n" +
                         "bogdan.scenario\t2\trecord-not-heap\tarborele nu este ansamblu: fiul "
                         "varful 2 (10) este mai mare decat tatal varful 1 (4)\n"
                         "bogdan.scenario\t6\tnot-parent-child\tvarfurile 2 si 3 nu sunt tata si "
                         "fiu\n"
                         "bogdan.scenario\t8\tsmaller-child\tfratele varful 11 (12) este mai mare "
                         "decat fiul varful 10 (7): tatal se schimba cu fiul cel mai mare\n" +
                         Summary("bogdan.scenario", false, false, 2, model, 3) + "\n" +
                         Summary("cris.scenario", false, false, TextbookExchanges(values, true),
                                 model, 0) +
                         "\n");

    // In text, several files give only one summary line each; the three-line assertion proves that
    // no step lines are printed.
    r = Review(folder, files);
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 3u) << r.out;
    EXPECT_EQ(lines[0],
              "ana.scenario: sortare completa da, rezultat crescator da, interschimbari " +
                  std::to_string(model) + " (raspunsul model " + std::to_string(model) +
                  "), greseli 0");
    // rfind with position 0 is a starts-with check.
    EXPECT_EQ(lines[1].rfind("bogdan.scenario: sortare completa nu, ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("cris.scenario: sortare completa nu, ", 0), 0u) << lines[2];
}

// --- what it refuses
// ------------------------------------------------------------------------------

TEST(Review, AFileThatCannotBeReviewedIsNamedAndTheOthersStillAre) {
    TempFolder folder;
    // A heap with one root recorded: not complete but ascending, and still reviewed despite the
    // failures around it.
    tools_test::WriteFile(folder / "good.scenario", std::string(heap) + "record\nok\n");
    tools_test::WriteFile(folder / "bad.scenario", "file 1 2\nclick 1\n");
    std::string tall = "file";
    for (int i = 0; i < 64; ++i)
        tall += " 1";
    // 64 values, one more than the program can show.
    tools_test::WriteFile(folder / "tall.scenario", tall + "\n");
    const Outcome r =
        Review(folder, "--format tsv bad.scenario missing.scenario . tall.scenario good.scenario");
    // Any refused file makes the exit code 2, while the readable files are still reviewed on
    // standard output.
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(
        r.out,
        Summary("good.scenario", false, true, 0, TextbookExchanges({9, 5, 8, 1, 2}), 0) + "\n");
    // Errors come in argument order on standard error, one per refused file.
    EXPECT_EQ(r.err,
              "heaptree-review: bad.scenario:2: expected two coordinates from 0 to 65535\n"
              "heaptree-review: cannot read missing.scenario\n"
              "heaptree-review: cannot read .\n"
              "heaptree-review: tall.scenario: the tree has more than 63 values; the program "
              "cannot show it, so there is no session to review\n");
}

const tools_test::Refusal refusals[] = {
    {"NoScenario", "", "Usage: heaptree-review [--format text|tsv] SCENARIO...\n"},
    {"UnknownFormat", "--format xml s.scenario",
     "Usage: heaptree-review [--format text|tsv] SCENARIO...\n"},
    {"FormatWithoutItsValue", "s.scenario --format",
     "Usage: heaptree-review [--format text|tsv] SCENARIO...\n"},
    {"UnknownOption", "--gif s.scenario",
     "Usage: heaptree-review [--format text|tsv] SCENARIO...\n"},
};

class ReviewRefuses : public testing::TestWithParam<tools_test::Refusal> {};

TEST_P(ReviewRefuses, WithUsage) {
    TempFolder folder;
    // The session exists, so each refusal comes from the arguments alone and not from a missing
    // file.
    tools_test::WriteFile(folder / "s.scenario", std::string(heap));
    tools_test::ExpectRefused(Review(folder, GetParam().arguments), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Arguments, ReviewRefuses, testing::ValuesIn(refusals),
                         tools_test::RefusalName);

}  // namespace
