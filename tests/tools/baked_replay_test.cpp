// The baked glyph tables are in step with the fonts the program creates: heaptree-replay built
// with the web build's font source plays the demo, the tools' scenarios and a tree too tall to
// draw exactly as heaptree-replay with the font files does, transcript, screenshots and every
// picture of the animation (title bars included). A font created but not baked is missing from
// the baked run (CreateFontA returns NULL, or start-up fails) and shows here.

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/tools/gif_reader.h"
#include "tests/tools/tool_process.h"

namespace {

using tools_test::Outcome;

struct Played {
    Outcome outcome;
    std::vector<std::string> shots;  // file names, sorted
};

std::vector<std::string> PngsIn(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() > 4 && name.substr(name.size() - 4) == ".png") names.push_back(name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

Played Play(const char* binary, const std::string& scenario, const std::string& out) {
    tools_test::TempFolder folder;
    Played played;
    played.outcome = tools_test::Run(
        std::string(binary) + " " + scenario + " --out " + out + " --gif " + out + "/session.gif",
        folder.path());
    played.shots = PngsIn(out);
    return played;
}

// Where two pictures first differ, or empty when they are the same.
std::string FirstDifference(const std::vector<std::uint32_t>& a,
                            const std::vector<std::uint32_t>& b, int width) {
    if (a.size() != b.size()) return "sizes differ";
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return "pixel " + std::to_string(i % width) + "," + std::to_string(i / width);
        }
    }
    return "";
}

struct ScenarioCase {
    const char* name;
    std::string path;  // empty: text written by the test
    std::string text;
};

void PrintTo(const ScenarioCase& c, std::ostream* os) {
    *os << c.name;
}

std::string TallTree() {
    std::string line = "file";
    for (int i = 1; i <= 64; ++i)
        line += " " + std::to_string(i);
    return line + "\nstate\n";
}

const ScenarioCase kScenarios[] = {
    {"Demo", EXAMPLES "/demo.scenario", ""},
    {"Heapsort", SCENARIOS "/heapsort.scenario", ""},
    {"TallTreeRefusal", "", TallTree()},
};

class BakedReplay : public ::testing::TestWithParam<ScenarioCase> {};

TEST_P(BakedReplay, MatchesTheFontFilesPixelForPixel) {
    const ScenarioCase& c = GetParam();
    tools_test::TempFolder work;
    std::string scenario = c.path;
    if (scenario.empty()) {
        scenario = work / "case.scenario";
        tools_test::WriteFile(scenario, c.text);
    }
    const Played files = Play(REPLAY_BINARY, scenario, work / "files");
    const Played baked = Play(BAKED_REPLAY_BINARY, scenario, work / "baked");

    ASSERT_EQ(files.outcome.code, 0) << files.outcome.err;
    EXPECT_EQ(baked.outcome.code, files.outcome.code) << baked.outcome.err;
    EXPECT_EQ(baked.outcome.out, files.outcome.out);
    EXPECT_EQ(baked.outcome.err, files.outcome.err);

    ASSERT_EQ(baked.shots, files.shots);
    for (const std::string& shot : files.shots) {
        int width = 0;
        int height = 0;
        int bakedWidth = 0;
        int bakedHeight = 0;
        const auto expected = tools_test::ReadPng(work / ("files/" + shot), width, height);
        const auto actual = tools_test::ReadPng(work / ("baked/" + shot), bakedWidth, bakedHeight);
        ASSERT_FALSE(expected.empty()) << shot;
        EXPECT_EQ(bakedWidth, width) << shot;
        EXPECT_EQ(FirstDifference(actual, expected, width), "") << shot;
    }

    const auto expected = tools_test::ReadAnimation(work / "files/session.gif");
    const auto actual = tools_test::ReadAnimation(work / "baked/session.gif");
    ASSERT_EQ(expected.error, "");
    ASSERT_EQ(actual.error, "");
    ASSERT_GT(expected.pictures.size(), 0u);
    ASSERT_EQ(actual.pictures.size(), expected.pictures.size());
    for (std::size_t i = 0; i < expected.pictures.size(); ++i) {
        EXPECT_EQ(
            FirstDifference(actual.pictures[i].pixels, expected.pictures[i].pixels, expected.width),
            "")
            << "picture " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, BakedReplay, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
