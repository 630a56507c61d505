// heaptree-review's exact bytes on a class of sessions, as the tool printed them when they were
// recorded (review_class/expected/): standard output in text and in tsv, standard error and the
// exit code, for sessions complete, cut short, with every kind of mistake, as heaptree-record
// writes them, without a tree, empty, and files that cannot be read, parsed or shown. Whatever
// makes the review faster must leave every byte as it was.
//
// After a deliberate change of what the review prints, record them again and read the difference
// before committing it:
//
//     HEAPTREE_RECORD_EXPECTED=1 build/tests/tools/review_tests --gtest_filter='ReviewClass*'

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/tools/tool_process.h"

namespace {

using tools_test::Outcome;
using tools_test::TempFolder;

const std::string classFolder = REVIEW_CLASS;
const std::string expectedFolder = classFolder + "/expected";

// A copy of mistakes.scenario under a name with a tab, a backslash and a line break, which the
// tsv escapes and the text prints as it stands.
const std::string oddName = "ana\tb\\c\nd.scenario";

// The class in the order the teacher names the files: "." is a folder, missing.scenario is not
// there.
const std::vector<std::string> classFiles = {
    "complete-63.scenario",   "mistakes.scenario",
    "missing.scenario",       "cut-short.scenario",
    "bad-line.scenario",      oddName,
    "heap-mistakes.scenario", ".",
    "recorded.scenario",      "tall-64.scenario",
    "no-tree.scenario",       "empty.scenario",
    "tall-120.scenario",      "closed.scenario",
};

// Each session that can be reviewed, alone: the text then names every step.
const std::vector<std::string> singleFiles = {
    "complete-63.scenario", "cut-short.scenario", "mistakes.scenario", "heap-mistakes.scenario",
    "recorded.scenario",    "no-tree.scenario",   "empty.scenario",    "closed.scenario",
};

std::string Quoted(const std::string& name) {
    return "'" + name + "'";
}

std::string Arguments(const std::vector<std::string>& files) {
    std::string arguments;
    for (const std::string& file : files)
        arguments += " " + Quoted(file);
    return arguments;
}

bool Recording() {
    const char* record = std::getenv("HEAPTREE_RECORD_EXPECTED");
    return record && *record && std::string(record) != "0";
}

// The class's files copied into a fresh folder, where the review runs with names as given.
class ReviewClass : public testing::Test {
  protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        for (const fs::directory_entry& entry : fs::directory_iterator(classFolder))
            if (entry.path().extension() == ".scenario")
                fs::copy_file(entry.path(), folder_ / entry.path().filename().string());
        fs::copy_file(classFolder + "/mistakes.scenario", folder_ / oddName);
    }

    Outcome Review(const std::string& arguments) const {
        return tools_test::Run(std::string(REVIEW_BINARY) + arguments, folder_.path());
    }

    // Compares with the kept file, or keeps the output when recording.
    static void ExpectKept(const std::string& name, const std::string& actual) {
        const std::string path = expectedFolder + "/" + name;
        if (Recording()) {
            std::filesystem::create_directories(expectedFolder);
            tools_test::WriteFile(path, actual);
            return;
        }
        ASSERT_TRUE(std::filesystem::is_regular_file(path)) << path << " was never recorded";
        EXPECT_EQ(actual, tools_test::Slurp(path)) << "differs from " << path;
    }

    TempFolder folder_;
};

TEST_F(ReviewClass, TsvOfTheWholeClass) {
    const Outcome r = Review(" --format tsv" + Arguments(classFiles));
    EXPECT_EQ(r.code, 2);
    ExpectKept("class.tsv", r.out);
    ExpectKept("class.err", r.err);
}

TEST_F(ReviewClass, TextOfTheWholeClass) {
    const Outcome r = Review(Arguments(classFiles));
    EXPECT_EQ(r.code, 2);
    ExpectKept("class.txt", r.out);
    ExpectKept("class.err", r.err);
}

TEST_F(ReviewClass, TextOfEachSessionAlone) {
    for (const std::string& file : singleFiles) {
        SCOPED_TRACE(file);
        const Outcome r = Review(" " + Quoted(file));
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.err, "");
        ExpectKept(std::filesystem::path(file).stem().string() + ".txt", r.out);
    }
}

}  // namespace
