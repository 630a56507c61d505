// The animation's writer on pictures made to order: what a viewer shows must be each picture
// exactly, for as long as it was meant to be seen, stored as little as the change.

#include "tools/replay/gif_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/tools/gif_reader.h"
#include "tests/tools/tool_process.h"

namespace {

using tools_test::Animation;

constexpr int width = 120;
constexpr int height = 90;
constexpr unsigned delay = 500;  // 50 hundredths
constexpr w32::Pixel white = 0xFFFFFF;
constexpr w32::Pixel black = 0x000000;
constexpr w32::Pixel red = 0xFF0000;
constexpr w32::Pixel grey = 0xC8C8C8;

using Picture = std::vector<w32::Pixel>;

void Fill(Picture& p, int left, int top, int right, int bottom, w32::Pixel colour) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            p[y * width + x] = colour;
}

Picture Plain(w32::Pixel colour) {
    return Picture(width * height, colour);
}

struct WriterCase {
    const char* name;
    std::vector<Picture> pictures;
    // What the viewer should show: each picture once, for this many hundredths in all.
    std::vector<int> shownFor;
    int maxImagesPerStep;  // the frames one step may take
    int maxStoredArea;     // pixels of all images after the first, together
    unsigned delay = 500;  // milliseconds
};

void PrintTo(const WriterCase& c, std::ostream* os) {
    *os << c.name;
}

Picture Sample() {
    Picture p = Plain(grey);
    Fill(p, 10, 10, 30, 30, white);
    Fill(p, 14, 14, 18, 26, black);
    return p;
}

Picture TopAndBottomChanged() {
    Picture p = Sample();
    Fill(p, 14, 14, 18, 26, red);     // a label near the top
    Fill(p, 90, 84, 110, 88, black);  // the prompt at the bottom
    return p;
}

// Two colours in each of 300 one-pixel rows: more than a palette holds.
Picture ManyColours() {
    Picture p = Plain(grey);
    for (int i = 0; i < 300; ++i)
        p[i] = static_cast<w32::Pixel>(i * 0x010203);
    return p;
}

Picture NewColourInBlack() {
    Picture p = Sample();
    Fill(p, 40, 40, 58, 50, 0x3366CC);  // a colour the first picture lacks
    Fill(p, 60, 40, 70, 50, black);     // and black, which must never read as transparent
    return p;
}

Picture ScatteredRows() {
    Picture p = Sample();
    for (int y = 0; y < height; y += 18)
        Fill(p, 50, y, 52, y + 1, red);
    return p;
}

std::vector<WriterCase> Cases() {
    return {
        {"OnePictureIsHeldAtTheEnd", {Sample()}, {200}, 1, 0},
        {"AnUnchangedPictureHoldsTheOneBefore",
         {Sample(), Sample(), TopAndBottomChanged()},
         {100, 200},
         2,
         4 * 12 + 20 * 4},
        {"TwoDistantChangesAreTwoSmallImages",
         {Sample(), TopAndBottomChanged()},
         {50, 200},
         2,
         4 * 12 + 20 * 4},
        {"NewColoursAndBlackStayExact",
         {Sample(), NewColourInBlack(), Sample()},
         {50, 50, 200},
         1,
         2 * 30 * 10},
        {"ScatteredRowsTakeAtMostFourImages",
         {Sample(), ScatteredRows(), Sample()},
         {50, 50, 200},
         4,
         2 * 2 * height},
        {"ADelayShorterThanItsBlinksShowsEachBandForABlink",
         {Sample(), ScatteredRows(), Sample()},
         {5, 9, 24},
         4,
         2 * 2 * height,
         50},
    };
}

class GifWriterCases : public testing::TestWithParam<WriterCase> {};

TEST_P(GifWriterCases, AViewerShowsEachPictureExactlyAndForItsTime) {
    const WriterCase& c = GetParam();
    tools_test::TempFolder folder;
    const std::string path = folder / "a.gif";
    replay::GifWriter writer;
    ASSERT_TRUE(writer.open(path.c_str(), c.delay)) << writer.error();
    for (const Picture& p : c.pictures)
        writer.add({const_cast<w32::Pixel*>(p.data()), width, height, width});
    ASSERT_TRUE(writer.close()) << writer.error();

    const Animation a = tools_test::ReadAnimation(path);
    ASSERT_EQ(a.error, "");
    EXPECT_EQ(a.width, width);
    EXPECT_EQ(a.height, height);
    EXPECT_TRUE(a.loops);

    // Images shown for a blink lead into the next; a picture is what stands after the last.
    std::vector<int> shownFor;
    std::size_t picture = 0;
    int time = 0;
    int images = 0;
    int storedArea = 0;
    for (std::size_t i = 0; i < a.pictures.size(); ++i) {
        const tools_test::ShownPicture& shown = a.pictures[i];
        if (i > 0) storedArea += shown.width * shown.height;
        time += shown.hundredths;
        ++images;
        if (shown.hundredths <= 2 && i + 1 < a.pictures.size()) continue;
        EXPECT_LE(images, c.maxImagesPerStep) << "picture " << picture;
        images = 0;
        shownFor.push_back(time);
        time = 0;
        // Unchanged pictures in a row are one: find the next that differs.
        while (picture + 1 < c.pictures.size() && c.pictures[picture + 1] == c.pictures[picture])
            ++picture;
        ASSERT_LT(picture, c.pictures.size());
        EXPECT_TRUE(shown.pixels == c.pictures[picture]) << "picture " << picture;
        ++picture;
    }
    EXPECT_EQ(shownFor, c.shownFor);
    EXPECT_LE(storedArea, c.maxStoredArea);
}

INSTANTIATE_TEST_SUITE_P(Cases, GifWriterCases, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<WriterCase>& p) { return p.param.name; });

// More colours than a palette holds still make a picture, each colour as near as the few
// steps of red, green and blue allow.
TEST(GifWriter, MoreColoursThanAPaletteAreApproximated) {
    tools_test::TempFolder folder;
    const std::string path = folder / "a.gif";
    replay::GifWriter writer;
    ASSERT_TRUE(writer.open(path.c_str(), delay));
    const Picture many = ManyColours();
    writer.add({const_cast<w32::Pixel*>(many.data()), width, height, width});
    ASSERT_TRUE(writer.close());
    const Animation a = tools_test::ReadAnimation(path);
    ASSERT_EQ(a.error, "");
    ASSERT_EQ(a.pictures.size(), 1u);
    for (std::size_t i = 0; i < many.size(); ++i) {
        const int shift[] = {16, 8, 0};
        const int step[] = {37, 37, 86};  // half of 255/7, 255/7, 255/3, rounded up
        for (int k = 0; k < 3; ++k) {
            const int want = (many[i] >> shift[k]) & 0xFF;
            const int got = (a.pictures[0].pixels[i] >> shift[k]) & 0xFF;
            ASSERT_LE(std::abs(want - got), step[k] / 2 + 1) << "pixel " << i;
        }
    }
}

TEST(GifWriter, AFileThatCannotBeMadeIsSaidSo) {
    replay::GifWriter writer;
    EXPECT_FALSE(writer.open("/nonexistent-folder/a.gif", delay));
    EXPECT_NE(writer.error().find("cannot write /nonexistent-folder/a.gif"), std::string::npos)
        << writer.error();
}

}  // namespace
