// heaptree-replay as a teacher runs it: scenario files in, transcripts and screenshots out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/tools/gif_reader.h"
#include "tests/tools/tool_process.h"

namespace {

using tools_test::Outcome;
using tools_test::Slurp;

// Writes the scenario text as s.scenario in a fresh temporary folder and runs the binary there
// with that name, so relative paths in extra (such as a --gif file) land in the same folder; an
// empty extra only leaves a trailing space on the command line.
Outcome Replay(const std::string& scenarioText, const std::string& extra = "") {
    tools_test::TempFolder folder;
    tools_test::WriteFile(folder / "s.scenario", scenarioText);
    return tools_test::Run(std::string(REPLAY_BINARY) + " s.scenario " + extra, folder.path());
}

TEST(Replay, ACompleteHeapsortGivesItsTranscript) {
    std::string scenario = Slurp(std::string(SCENARIOS) + "/heapsort.scenario");
    std::string expected = Slurp(std::string(SCENARIOS) + "/heapsort.transcript");
    Outcome r = Replay(scenario);
    EXPECT_EQ(r.code, 0);
    // The whole standard output must match the stored transcript byte for byte, so any change in
    // the wording or order of the transcript lines means updating heapsort.transcript.
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.err, "");
}

TEST(Replay, ABadLineStopsTheRunBeforeItStarts) {
    Outcome r = Replay("file 5 3 8\nverify\nclick 1\nstate\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    // The message must name the scenario file and the line number, as in s.scenario:3:.
    EXPECT_NE(r.err.find("s.scenario:3:"), std::string::npos) << r.err;
}

// A folder opens like a file; its first read fails, and that must not end the run by a throw.
TEST(Replay, AFolderGivenAsTheScenarioCannotBeRead) {
    tools_test::TempFolder folder;
    // The folder is given by its full path, which is why the expected message repeats
    // folder.path() exactly.
    Outcome r = tools_test::Run(std::string(REPLAY_BINARY) + " " + folder.path(), folder.path());
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "heaptree-replay: cannot read " + folder.path() + "\n");
}

TEST(Replay, ATreeTooTallEndsTheProgramWithItsExitLine) {
    std::string numbers;
    // Sixty-four values of 1 make the tree too tall; the run still exits 0, and the state line
    // adds nothing to the transcript after the exit line.
    for (int i = 0; i < 64; ++i)
        numbers += " 1";
    Outcome r = Replay("file" + numbers + "\nstate\n");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out,
              "prompt \" Exercitiu de sortare prin ansamblu (heapsort) - echipa heaptree\"\n"
              "exit 0\n");
}

TEST(Replay, ScreenshotsGoIntoTheOutputFolder) {
    tools_test::TempFolder folder;
    // The pictures subfolder does not exist before the run, so the test also requires --out to
    // create it.
    Outcome r = Replay("file 1 2 3\nshot tree.png\n", "--out " + (folder / "pictures"));
    EXPECT_EQ(r.code, 0);
    std::string png = Slurp(folder / "pictures/tree.png");
    // A PNG file starts with an 8-byte signature whose bytes 1 to 3 spell PNG, so anything no
    // longer than that cannot be a picture.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

// Every shot says why it is missing, and the run as a whole fails.
TEST(Replay, AScreenshotThatCannotBeWrittenFailsTheRun) {
    // /dev/full is a device and not a folder, so no path under it can be created; both shots are
    // still tried, each failure gets its own line, and the transcript still ends with exit 1.
    Outcome r = Replay("file 1 2 3\nshot a.png\nshot b.png\n", "--out /dev/full");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err,
              "heaptree-replay: cannot write /dev/full/a.png\n"
              "heaptree-replay: cannot write /dev/full/b.png\n");
    EXPECT_NE(r.out.find("exit 1\n"), std::string::npos) << r.out;
}

// fontconfig with an empty configuration knows no font at all.
TEST(Replay, WithoutFontsOneLineNamesThePackagesAndTheRunFails) {
    tools_test::TempFolder folder;
    tools_test::WriteFile(folder / "fonts.conf",
                          "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
    tools_test::WriteFile(folder / "s.scenario", "file 1 2 3\nstate\n");
    // The leading FONTCONFIG_FILE= assignment sets the variable for this one command, pointing
    // fontconfig at the empty configuration written above.
    Outcome r = tools_test::Run("FONTCONFIG_FILE=" + (folder / "fonts.conf") + " " +
                                    std::string(REPLAY_BINARY) + " s.scenario",
                                folder.path());
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "exit 1\n");
    EXPECT_EQ(r.err,
              "win32: no usable fonts: DejaVu Sans and Liberation Sans (for Arial) come with the "
              "Debian packages fonts-dejavu-core and fonts-liberation2\n");
}

TEST(Replay, AMissingTreeFileGivesOneNodeOfZero) {
    // With no file line at all, the state line must still report one node holding 0, no tool and
    // an empty result.
    Outcome r = Replay("state\n");
    EXPECT_NE(r.out.find("state tool=none buttons=on nodes=1 values=0 pick=0 result=\"\"\n"),
              std::string::npos)
        << r.out;
}

// Saved by a Windows editor: a byte-order mark, then the numbers on lines ending in CR LF.
TEST(Replay, ATreeFileWithAByteOrderMarkGivesItsTree) {
    // The literal is split after \xBF because a hex escape takes every hex digit that follows it,
    // so writing 4 straight after it would fold the 4 into the escape; the two file-raw lines
    // together give the five values of one tree.
    Outcome r = Replay(
        "file-raw \xEF\xBB\xBF"
        "4 10 3\r\nfile-raw 5 1\r\nstate\n");
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("state tool=none buttons=on nodes=5 values=4,10,3,5,1 pick=0"),
              std::string::npos)
        << r.out;
}

TEST(Replay, AClickDuringAnOpenBoxGoesNowhere) {
    // After both clicks and ok, the values are still 5,3,8 with nothing picked, so neither click
    // reached the tree.
    Outcome r = Replay("file 5 3 8\ntool swap\nclick 600 500\nclick 500 50\nok\nstate\n");
    EXPECT_NE(r.out.find("state tool=swap buttons=off nodes=3 values=5,3,8 pick=0"),
              std::string::npos)
        << r.out;
}

}  // namespace

// --- the animation ------------------------------------------------------------------------------

namespace {

// Pixels are compared as 0xRRGGBB values with no alpha, so this must match the drawn colour
// exactly.
constexpr std::uint32_t captionColour = 0x99B4D1;  // the active title bar of the message box

// The pictures a viewer stops at: each image shown longer than a blink, with how long it stays.
std::vector<const tools_test::ShownPicture*> Steps(const tools_test::Animation& a,
                                                   std::vector<int>& hundredths) {
    // A picture of 2 hundredths or less is not kept; its time goes to the next kept picture, so
    // durations 2, 98, 400 give two steps of 100 and 400, and the last picture is kept however
    // short it is.
    std::vector<const tools_test::ShownPicture*> steps;
    int time = 0;
    for (std::size_t i = 0; i < a.pictures.size(); ++i) {
        time += a.pictures[i].hundredths;
        if (a.pictures[i].hundredths <= 2 && i + 1 < a.pictures.size()) continue;
        steps.push_back(&a.pictures[i]);
        hundredths.push_back(time);
        time = 0;
    }
    return steps;
}

int Count(const std::vector<std::uint32_t>& pixels, std::uint32_t colour) {
    // Counts exact matches only, so a shade that differs by one unit is not counted.
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour));
}

TEST(ReplayAnimation, ShowsWhatTheStudentSeesAfterEachInputLine) {
    tools_test::TempFolder folder;
    tools_test::WriteFile(folder / "s.scenario",
                          "file 5 3 8\nverify\nok\ntool swap\nclick 500 50\nwait 3000\n"
                          "click 740 150\nstate\nshot end.png\n");
    // A delay of 1000 milliseconds is 100 hundredths, the time each step is expected to stay on
    // screen below.
    Outcome r = tools_test::Run(
        std::string(REPLAY_BINARY) + " s.scenario --gif a.gif --delay 1000 --out shots",
        folder.path());
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const tools_test::Animation a = tools_test::ReadAnimation(folder / "a.gif");
    ASSERT_EQ(a.error, "");
    // The GIF has the size of the main window, and the screenshot below must have the same size.
    EXPECT_EQ(a.width, 1214);
    EXPECT_EQ(a.height, 635);

    // The start and five input lines, each seen for a second; the last held for four.
    std::vector<int> hundredths;
    const auto steps = Steps(a, hundredths);
    EXPECT_EQ(hundredths, (std::vector<int>{100, 100, 100, 100, 100, 400}));
    ASSERT_EQ(steps.size(), 6u);

    // The box over the main window, with its title bar, only while it is open.
    EXPECT_EQ(Count(steps[0]->pixels, captionColour), 0);
    // More than 3000 caption pixels, the area of a bar 200 by 15, is the test that the box is open
    // in the picture after verify.
    EXPECT_GT(Count(steps[1]->pixels, captionColour), 200 * 15);
    EXPECT_EQ(Count(steps[2]->pixels, captionColour), 0);

    int width = 0;
    int height = 0;
    const std::vector<std::uint32_t> end =
        tools_test::ReadPng(folder / "shots/end.png", width, height);
    ASSERT_EQ(width, a.width);
    ASSERT_EQ(height, a.height);
    // The pixel vectors are compared whole, so the last step must equal the screenshot in every
    // pixel.
    EXPECT_TRUE(steps.back()->pixels == end) << "the last picture is what the screenshot shows";
    // Each kept step must differ from the one before, so no input line yields a step that shows no
    // change.
    for (std::size_t i = 1; i < steps.size(); ++i)
        EXPECT_FALSE(steps[i]->pixels == steps[i - 1]->pixels) << "step " << i;
}

TEST(ReplayAnimation, ATreeTooTallEndsWithItsRefusalOnTheLastPicture) {
    std::string numbers;
    for (int i = 0; i < 64; ++i)
        numbers += " 1";
    tools_test::TempFolder folder;
    tools_test::WriteFile(folder / "s.scenario", "file" + numbers + "\nverify\n");
    Outcome r =
        tools_test::Run(std::string(REPLAY_BINARY) + " s.scenario --gif a.gif", folder.path());
    EXPECT_EQ(r.code, 0);
    const tools_test::Animation a = tools_test::ReadAnimation(folder / "a.gif");
    ASSERT_EQ(a.error, "");
    // The refused tree gives a single picture, and verify adds none after it.
    ASSERT_EQ(a.pictures.size(), 1u);
    // The refusal's black text on the grey of the erased window.
    EXPECT_GT(Count(a.pictures[0].pixels, 0x000000), 500);
}

// Each row gives a case name, the arguments added after s.scenario, and the one message expected;
// --delay is only accepted after --gif, and 5s is refused with the same message as a value below
// 30.
const tools_test::Refusal badAnimations[] = {
    {"DelayWithoutGif", "--delay 500",
     "Usage: heaptree-replay SCENARIO [--out DIR] [--gif FILE [--delay MS]]\n"},
    {"DelayTooShort", "--gif a.gif --delay 5",
     "heaptree-replay: --delay takes milliseconds from 30 to 60000\n"},
    {"DelayNotANumber", "--gif a.gif --delay 5s",
     "heaptree-replay: --delay takes milliseconds from 30 to 60000\n"},
    {"GifWithoutFile", "--gif",
     "Usage: heaptree-replay SCENARIO [--out DIR] [--gif FILE [--delay MS]]\n"},
    {"GifInAMissingFolder", "--gif missing/a.gif",
     "heaptree-replay: cannot write missing/a.gif: No such file or directory\n"},
};

class ReplayAnimationRefuses : public testing::TestWithParam<tools_test::Refusal> {};

TEST_P(ReplayAnimationRefuses, BeforeTheProgramStarts) {
    tools_test::TempFolder folder;
    // A valid scenario, so the arguments are the only reason for the refusal.
    tools_test::WriteFile(folder / "s.scenario", "file 5 3 8\nverify\n");
    tools_test::ExpectRefused(
        tools_test::Run(std::string(REPLAY_BINARY) + " s.scenario " + GetParam().arguments,
                        folder.path()),
        GetParam());
}

// Each row of badAnimations becomes one case of BeforeTheProgramStarts, named by
// tools_test::RefusalName.
INSTANTIATE_TEST_SUITE_P(Cases, ReplayAnimationRefuses, testing::ValuesIn(badAnimations),
                         tools_test::RefusalName);

}  // namespace
