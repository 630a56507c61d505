// heaptree-solve: its answer, played through the real program, sorts any tree the program can
// show, with exactly the exchanges of heapsort; and it reads trees as the program does.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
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

// The most values the program shows; the read cases refuse 64.
constexpr int tallestTree = 63;

// Counts whole lines equal to wanted, not lines containing it.
int CountLines(const std::vector<std::string>& lines, const std::string& wanted) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), wanted));
}

// Sorted ascending, each value followed by ", ", the last one included: {3, 1} gives "1, 3, ",
// which is how the final box text is compared.
std::string ResultText(std::vector<int> values) {
    std::sort(values.begin(), values.end());
    std::string text;
    for (int v : values)
        text += std::to_string(v) + ", ";
    return text;
}

// --- every tree the program can show ------------------------------------------------------------

enum class Values { OneDigit, Wide, FewDistinct, Extremes, Negative };

// Gives each instance of the suite a readable name.
const char* Name(Values kind) {
    switch (kind) {
        case Values::OneDigit:
            return "OneDigit";
        case Values::Wide:
            return "Wide";
        case Values::FewDistinct:
            return "FewDistinct";
        case Values::Extremes:
            return "Extremes";
        case Values::Negative:
            return "Negative";
    }
    return "?";
}

// The span is computed in 64 bits so that INT_MIN to INT_MAX, 2^32 values, does not overflow; two
// 32-bit draws make one 64-bit number, and low plus its remainder stays within [low, high]: for -9
// to 9, the span is 19 and the result is -9 + r % 19.
int Draw(std::mt19937& rng, long long low, long long high) {
    const std::uint64_t span = static_cast<std::uint64_t>(high - low) + 1;
    const std::uint64_t r = (static_cast<std::uint64_t>(rng()) << 32) | rng();
    return static_cast<int>(low + static_cast<long long>(r % span));
}

std::vector<int> RandomValues(Values kind, int count, unsigned seed) {
    std::mt19937 rng(seed);
    // Drawn before the loop for every kind, so FewDistinct uses at most three values, and every
    // kind's loop starts after three draws.
    const int few[] = {Draw(rng, -50, 50), Draw(rng, -50, 50), Draw(rng, -50, 50)};
    const int extremes[] = {INT_MIN, INT_MAX, -1, 0, 1};
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        switch (kind) {
            case Values::OneDigit:
                values.push_back(Draw(rng, -9, 9));
                break;
            case Values::Wide:
                values.push_back(Draw(rng, -99999, 999999));
                break;
            case Values::FewDistinct:
                values.push_back(few[rng() % 3]);
                break;
            case Values::Extremes:
                // Half the values come from the five extremes, the rest from the whole int range.
                values.push_back(rng() % 2 ? extremes[rng() % 5] : Draw(rng, INT_MIN, INT_MAX));
                break;
            case Values::Negative:
                values.push_back(Draw(rng, -1000, -1));
                break;
        }
    }
    return values;
}

// The answer, played through the program, for every count from 1 to 63 in each kind of values.
class SolveEveryTree : public testing::TestWithParam<Values> {};

TEST_P(SolveEveryTree, ReplayedItSortsWithHeapsortsExchangesAndNoMistake) {
    for (int count = 1; count <= tallestTree; ++count) {
        SCOPED_TRACE("nodes " + std::to_string(count));
        const std::vector<int> values = RandomValues(GetParam(), count, 1000u * count + 7);
        std::string file;
        for (int i = 0; i < count; ++i)
            file += std::to_string(values[i]) + (i % 10 == 9 ? "\n" : " ");
        TempFolder folder;
        tools_test::WriteFile(folder / "tree.txt", file);

        Outcome answer = tools_test::Run(std::string(SOLVE_BINARY) + " tree.txt", folder.path());
        ASSERT_EQ(answer.code, 0) << answer.err;
        tools_test::WriteFile(folder / "answer.scenario", answer.out);
        Outcome replay =
            tools_test::Run(std::string(REPLAY_BINARY) + " answer.scenario", folder.path());
        ASSERT_EQ(replay.code, 0) << replay.err;
        EXPECT_EQ(replay.err, "");

        const std::vector<std::string> seen = Lines(replay.out);
        std::vector<std::string> boxes;
        for (const std::string& line : seen)
            if (line.rfind("box ", 0) == 0) boxes.push_back(line);
        const std::string heap = "box \"Verificare proprietate\" \"Arborele este ansamblu (heap)\"";
        const std::string recorded =
            "box \"Memorare informatie\" \"S-a memorat informatia radacinii\"";
        const std::string final = "box \"Rezultat final\" \"" + ResultText(values) + "\"";
        // One verify box, one record box per value and the final result, count + 2 in all, so any
        // extra box, such as a refusal, breaks the total.
        EXPECT_EQ(CountLines(seen, "beep"), 0) << replay.out;
        EXPECT_EQ(CountLines(boxes, heap), 1) << replay.out;
        EXPECT_EQ(CountLines(boxes, recorded), count) << replay.out;
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back(), final);
        EXPECT_EQ(static_cast<int>(boxes.size()), count + 2) << "a box that refuses something";

        // The program prompts for a first node again after every exchange it carried out.
        const int exchanges = CountLines(seen, "prompt \" Selectati primul varf\"");
        // Counted from the prompts that follow each exchange, this must equal heapsort's exchanges
        // on the same values.
        EXPECT_EQ(exchanges,
                  static_cast<int>(tools_test::TextbookHeapsort(values).exchanges.size()));
        EXPECT_EQ(seen.back(), "exit 0");
    }
}

INSTANTIATE_TEST_SUITE_P(Values, SolveEveryTree,
                         testing::Values(Values::OneDigit, Values::Wide, Values::FewDistinct,
                                         Values::Extremes, Values::Negative),
                         [](const testing::TestParamInfo<Values>& p) { return Name(p.param); });

// --- reading the tree as the program does -------------------------------------------------------

struct ReadCase {
    const char* name;
    // Whether the tree file is written at all, to test the missing-file cases.
    bool hasFile;
    const char* fileText;
    const char* arguments;  // after the program's name; the tree file is "Pemrak.in" or "t.in"
    // The expected exit code; anything other than 0 switches the check to standard error.
    int code;
    const char* fileLines;  // the answer's "file" lines, or what standard error holds
};

// Copies joined by single blanks with no trailing blank: Repeat("7", 3) gives "7 7 7".
std::string Repeat(const char* value, int times) {
    std::string s;
    for (int i = 0; i < times; ++i)
        s += std::string(i ? " " : "") + value;
    return s;
}

const std::string sixtyThree = Repeat("7", 63);
const std::string sixtyFour = Repeat("7", 64);
// The answer writes the 63 values as file lines of 16, 16, 16 and 15.
const std::string sixtyThreeLines = "file " + Repeat("7", 16) + "\nfile " + Repeat("7", 16) +
                                    "\nfile " + Repeat("7", 16) + "\nfile " + Repeat("7", 15) +
                                    "\n";

// A missing, empty or blank file reads as one node holding 0; reading stops at the first word or
// at 2147483648, one past INT_MAX, keeping the values before it; signs and leading zeros are
// normalised; 64 values exit 1 and bad arguments exit 2.
const ReadCase readCases[] = {
    {"MissingFileIsOneNodeOfZero", false, "", "", 0, "file 0\n"},
    {"EmptyFileIsOneNodeOfZero", true, "", "", 0, "file 0\n"},
    {"OnlyBlanksIsOneNodeOfZero", true, " \n\t ", "", 0, "file 0\n"},
    {"DefaultIsPemrakInTheCurrentFolder", true, "5 3 8", "", 0, "file 5 3 8\n"},
    {"NamedFile", true, "5 3 8", "t.in", 0, "file 5 3 8\n"},
    {"NamedFileMissing", false, "", "t.in", 0, "file 0\n"},
    {"ReadingStopsAtAWord", true, "5 3 x 8", "", 0, "file 5 3\n"},
    {"ReadingStopsOutOfRange", true, "5 3 2147483648 8", "", 0, "file 5 3\n"},
    {"SignsAndLeadingZeros", true, "+05 -007 0", "", 0, "file 5 -7 0\n"},
    {"SixtyThreeNodesFit", true, sixtyThree.c_str(), "", 0, sixtyThreeLines.c_str()},
    {"SixtyFourNodesAreRefused", true, sixtyFour.c_str(), "", 1,
     "heaptree-solve: Pemrak.in holds more than 63 values; the program cannot show a tree that "
     "tall\n"},
    {"UnknownOptionIsRefused", true, "5", "--gif", 2,
     "Usage: heaptree-solve [TREEFILE] [--shots]\n"},
    {"TwoTreeFilesAreRefused", true, "5", "t.in t.in", 2,
     "Usage: heaptree-solve [TREEFILE] [--shots]\n"},
};

class SolveReads : public testing::TestWithParam<ReadCase> {};

TEST_P(SolveReads, AsTheProgramDoes) {
    const ReadCase& c = GetParam();
    TempFolder folder;
    // A starts-with check: arguments beginning with "t.in" use that name, and every other case
    // uses the default Pemrak.in.
    const std::string treeName = std::string(c.arguments).find("t.in") == 0 ? "t.in" : "Pemrak.in";
    if (c.hasFile) tools_test::WriteFile(folder / treeName, c.fileText);
    Outcome r = tools_test::Run(std::string(SOLVE_BINARY) + " " + c.arguments, folder.path());
    EXPECT_EQ(r.code, c.code);
    // A refused run must print nothing to standard output.
    if (c.code != 0) {
        EXPECT_EQ(r.err, c.fileLines);
        EXPECT_EQ(r.out, "");
        return;
    }
    EXPECT_EQ(r.err, "");
    std::string fileLines;
    // Only the answer's "file " lines are compared; the other lines vary with the tree.
    for (const std::string& line : Lines(r.out))
        if (line.rfind("file ", 0) == 0) fileLines += line + "\n";
    EXPECT_EQ(fileLines, c.fileLines);
}

// Whatever the file is called, the answer stays a scenario: its name goes into a comment.
TEST(SolveReadsFile, WithALineBreakInItsName) {
    TempFolder folder;
    // A file name holding a line break, whose second half reads as the scenario command "close".
    tools_test::WriteFile(folder / "a\nclose", "5 3 8");
    Outcome r = tools_test::Run(std::string(SOLVE_BINARY) + " 'a\nclose'", folder.path());
    ASSERT_EQ(r.code, 0);
    // The name goes into the first line's comment with the break shown as "?", and no line is
    // exactly "close", so the name did not split the scenario.
    EXPECT_EQ(Lines(r.out)[0].find("# Raspunsul model:"), 0u);
    EXPECT_NE(Lines(r.out)[0].find("a?close"), std::string::npos) << r.out;
    EXPECT_EQ(CountLines(Lines(r.out), "close"), 0);
    EXPECT_NE(r.out.find("\nfile 5 3 8\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, SolveReads, testing::ValuesIn(readCases),
                         [](const testing::TestParamInfo<ReadCase>& p) { return p.param.name; });

// --- the answer as a worked solution
// --------------------------------------------------------------

// The sample tree: every step is explained before its presses, and with --shots each step that
// presses anything is followed by its own picture, numbered in order.
TEST(SolveAnswer, EachStepIsExplainedAndWithShotsPhotographed) {
    TempFolder folder;
    // The sample tree under the default name, so only --shots is given.
    tools_test::WriteFile(folder / "Pemrak.in", "4 10 3 5 1 8 14 2 9 7 12 6");
    Outcome r = tools_test::Run(std::string(SOLVE_BINARY) + " --shots", folder.path());
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    // Walks the answer as a small state machine: a comment longer than two characters explains a
    // step, presses need an explanation, and each step's presses must be followed by their shot
    // before the next comment.
    int shots = 0;
    bool explained = false;
    bool pressed = false;
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        if (line.rfind("#", 0) == 0) {
            EXPECT_FALSE(pressed) << "a step without its picture";
            explained = line.size() > 2;
            continue;
        }
        if (line.rfind("file ", 0) == 0) continue;
        if (line.rfind("shot ", 0) == 0) {
            char expected[32];
            // Shots are numbered from 1 in order: the first must read "shot step-001.png".
            std::snprintf(expected, sizeof expected, "shot step-%03d.png", ++shots);
            EXPECT_EQ(line, expected);
            EXPECT_TRUE(pressed);
            pressed = false;
            continue;
        }
        EXPECT_TRUE(explained) << "presses before any explanation";
        for (char c : line)
            EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "no diacritics, no control characters";
        pressed = true;
    }
    // The last step's presses must be photographed too.
    EXPECT_FALSE(pressed);
    // The first exchange of the build, in the words of a worked solution.
    EXPECT_NE(r.out.find("# Varful 5 (1) coboara: fiul drept 12 este mai mare\ntool swap\n"
                         "click 380 250\nclick 440 350\n"),
              std::string::npos)
        << r.out;

    tools_test::WriteFile(folder / "answer.scenario", r.out);
    // The replay writes the pictures into the pictures folder, and the last one must exist under
    // the number of the last shot.
    Outcome replay = tools_test::Run(std::string(REPLAY_BINARY) + " answer.scenario --out pictures",
                                     folder.path());
    EXPECT_EQ(replay.code, 0);
    char last[64];
    std::snprintf(last, sizeof last, "pictures/step-%03d.png", shots);
    // Bytes 1 to 3 of the PNG signature spell "PNG".
    EXPECT_EQ(tools_test::Slurp(folder / last).substr(1, 3), "PNG");
}

}  // namespace
