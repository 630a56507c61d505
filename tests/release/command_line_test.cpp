// Every tool's command line as the GNU conventions have it: --help on standard output with exit
// status 0, --version as "NAME VERSION", an unknown option or a missing argument the usage on
// standard error with exit status 2; -- ends the options.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/tools/tool_process.h"

namespace {

using tools_test::Outcome;

struct Tool {
    const char* name;
    const char* binary;
    // Command lines that leave out a value or an operand the tool needs.
    std::vector<std::string> missing;
};

const Tool kTools[] = {
    {"heaptree-replay", REPLAY_BINARY, {"", "--out", "a.scenario --gif", "--out . --"}},
    {"heaptree-solve", SOLVE_BINARY, {}},  // no option takes a value, no operand is needed
    {"heaptree-exercise", EXERCISE_BINARY, {"--nodes", "--seed 4 --nodes"}},
    {"heaptree-record", RECORD_BINARY, {"", "--"}},
    {"heaptree-review", REVIEW_BINARY, {"", "--format", "--format tsv"}},
    {"heaptree-bake-fonts", BAKE_FONTS_BINARY, {"", "--"}},
};

std::string Identifier(const char* toolName) {
    std::string id = std::string(toolName).substr(std::string("heaptree-").size());
    for (char& c : id)
        if (c == '-') c = '_';
    return id;
}

enum class Stream { Out, Err };
enum class Answer { Help, Version, Usage };

// One command line and what must come of it.
struct Case {
    std::string label;
    const Tool* tool;
    std::string arguments;
    int code;
    Stream stream;  // where the answer goes; the other stream stays empty
    Answer answer;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.tool->name << " " << c.arguments;
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const Tool& t : kTools) {
        const std::string id = Identifier(t.name);
        cases.push_back({id + "_help", &t, "--help", 0, Stream::Out, Answer::Help});
        cases.push_back({id + "_version", &t, "--version", 0, Stream::Out, Answer::Version});
        cases.push_back(
            {id + "_unknown_option", &t, "--no-such-option", 2, Stream::Err, Answer::Usage});
        cases.push_back({id + "_unknown_short_option", &t, "-q", 2, Stream::Err, Answer::Usage});
        // The first option decides, as with getopt.
        cases.push_back({id + "_unknown_option_before_help", &t, "--no-such-option --help", 2,
                         Stream::Err, Answer::Usage});
        cases.push_back(
            {id + "_version_before_help", &t, "--version --help", 0, Stream::Out, Answer::Version});
        for (std::size_t i = 0; i < t.missing.size(); ++i) {
            cases.push_back({id + "_missing_argument_" + std::to_string(i + 1), &t, t.missing[i], 2,
                             Stream::Err, Answer::Usage});
        }
    }
    return cases;
}

std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n') + 1);
}

class CommandLine : public testing::TestWithParam<Case> {};

TEST_P(CommandLine, AnswersOnItsStreamWithItsExitStatus) {
    const Case& c = GetParam();
    tools_test::TempFolder folder;
    const Outcome r =
        tools_test::Run(std::string(c.tool->binary) + " " + c.arguments, folder.path());
    EXPECT_EQ(r.code, c.code);
    const std::string& answer = c.stream == Stream::Out ? r.out : r.err;
    const std::string& quiet = c.stream == Stream::Out ? r.err : r.out;
    EXPECT_EQ(quiet, "") << "on the stream that should stay empty";

    // The usage line is the help's first line, word for word.
    const std::string usage =
        FirstLine(tools_test::Run(std::string(c.tool->binary) + " --help", folder.path()).out);
    ASSERT_EQ(usage.rfind(std::string("Usage: ") + c.tool->name + " ", 0), 0u) << usage;
    switch (c.answer) {
        case Answer::Help:
            // What help2man makes the manual page of: a description, options, exit status.
            EXPECT_NE(answer.find("\nOptions:\n"), std::string::npos) << answer;
            EXPECT_NE(answer.find("\n  --help "), std::string::npos) << answer;
            EXPECT_NE(answer.find("\n  --version "), std::string::npos) << answer;
            EXPECT_NE(answer.find("\nExit status:\n"), std::string::npos) << answer;
            EXPECT_EQ(answer.back(), '\n');
            break;
        case Answer::Version:
            EXPECT_EQ(answer, std::string(c.tool->name) + " " + HEAPTREE_VERSION + "\n");
            break;
        case Answer::Usage:
            EXPECT_EQ(answer, usage);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, CommandLine, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.label; });

// An answer that cannot be written (a full disk) is an error, as for any output.
class FullOutput : public testing::TestWithParam<Tool> {};

TEST_P(FullOutput, HelpAndVersionThatCannotBeWrittenFail) {
    const Tool& t = GetParam();
    tools_test::TempFolder folder;
    for (const char* option : {"--help", "--version"}) {
        // In a subshell: Run's own redirection of standard output would come after this one.
        const Outcome r = tools_test::Run(
            "(" + std::string(t.binary) + " " + option + " >/dev/full)", folder.path());
        EXPECT_EQ(r.code, 1) << option;
        EXPECT_EQ(r.err, std::string(t.name) + ": cannot write to standard output\n") << option;
    }
}

void PrintTo(const Tool& t, std::ostream* os) {
    *os << t.name;
}

INSTANTIATE_TEST_SUITE_P(Tools, FullOutput, testing::ValuesIn(kTools),
                         [](const testing::TestParamInfo<Tool>& info) {
                             return Identifier(info.param.name);
                         });

// After --, a file whose name starts with a dash is a file like any other.
struct DashFile {
    const char* label;
    const char* binary;
    const char* file;
    const char* contents;
    const char* arguments;
    const char* outputStart;
};

class OptionsEnd : public testing::TestWithParam<DashFile> {};

TEST_P(OptionsEnd, TakesADashNamedFile) {
    const DashFile& d = GetParam();
    tools_test::TempFolder folder;
    tools_test::WriteFile(folder / d.file, d.contents);
    const Outcome without =
        tools_test::Run(std::string(d.binary) + " " + d.arguments + " " + d.file, folder.path());
    EXPECT_EQ(without.code, 2) << "without --, the name is an unknown option";
    const Outcome with =
        tools_test::Run(std::string(d.binary) + " " + d.arguments + " -- " + d.file, folder.path());
    EXPECT_EQ(with.code, 0) << with.err;
    EXPECT_EQ(with.out.rfind(d.outputStart, 0), 0u) << with.out;
}

INSTANTIATE_TEST_SUITE_P(
    Tools, OptionsEnd,
    testing::Values(DashFile{"solve", SOLVE_BINARY, "-tree.in", "2 1\n", "", "# "},
                    DashFile{"replay", REPLAY_BINARY, "-a.scenario", "file 2 1\nstate\n", "--out .",
                             "prompt "},
                    DashFile{"review", REVIEW_BINARY, "-a.scenario", "file 2 1\nverify\nok\n",
                             "--format tsv", "-a.scenario\tsummary\t"}),
    [](const testing::TestParamInfo<DashFile>& info) { return std::string(info.param.label); });

}  // namespace
