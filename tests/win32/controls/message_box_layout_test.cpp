// The message box's layout without drawing: line breaks and wrapping over a measure where every
// character is 10 pixels wide, and the window's size and place.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/controls/message_box_layout.h"

using namespace w32;
using namespace w32::controls;

namespace {

// Every character measures 10 pixels, so a width in pixels divided by 10 is a count of characters,
// and the tables can give widths in characters.
constexpr int kCharWidth = 10;

// Measuring callback for breakLines: it ignores its first argument, which these tests pass as
// nullptr, and makes a run of count characters count * 10 pixels wide, whatever they are.
int measure(void*, const char*, int count) {
    return count * kCharWidth;
}

// Turns a width in characters into pixels (80 characters gives 800) and maps each line breakLines
// returns, a start and a length into the text, back to a substring. The blanks and line ends that
// breakLines leaves outside every line therefore never show up in the result.
std::vector<std::string> lines(const std::string& text, int maxChars) {
    MessageLines result = breakLines(text.c_str(), static_cast<int>(text.size()),
                                     maxChars * kCharWidth, measure, nullptr);
    std::vector<std::string> out;
    // Only the first result.count entries of result.lines hold lines. Reading past count would
    // pick up unused slots.
    for (int i = 0; i < result.count; ++i)
        out.push_back(text.substr(result.lines[i].start, result.lines[i].length));
    return out;
}

// name becomes the gtest case name through the lambda at the end of the instantiation, so it must
// stay a valid identifier.
struct BreakCase {
    const char* name;
    std::string text;
    int maxChars;
    std::vector<std::string> expected;
};

class BreakLines : public testing::TestWithParam<BreakCase> {};

TEST_P(BreakLines, Table) {
    const BreakCase& c = GetParam();
    // The whole vector is compared, so a missing or extra empty line at the end fails just as a
    // wrong break does.
    EXPECT_EQ(lines(c.text, c.maxChars), c.expected);
}

// Traced at 10 pixels a character. In ExactlyFits, "abcd efgh" is 90 pixels against a limit of 90
// and still fits. In BlankRightAfterTheFit, "abcd" fills 40 pixels and the blank after it is
// dropped. An empty text still gives one empty line, and a final newline gives a final empty line.
// A word with no blank, as in LongWordBroken, is cut every 4 characters.
INSTANTIATE_TEST_SUITE_P(
    Table, BreakLines,
    testing::Values(BreakCase{"OneLine", "Heap corect", 80, {"Heap corect"}},
                    BreakCase{"Empty", "", 80, {""}},
                    BreakCase{"NewLines", "a\nbb\nccc", 80, {"a", "bb", "ccc"}},
                    BreakCase{"CarriageReturnNewLine", "a\r\nb", 80, {"a", "b"}},
                    BreakCase{"EmptyLinesKept", "a\n\nb\n", 80, {"a", "", "b", ""}},
                    BreakCase{"ExactlyFits", "abcd efgh", 9, {"abcd efgh"}},
                    BreakCase{"WrapAtBlank", "abcd efgh ijkl", 9, {"abcd efgh", "ijkl"}},
                    BreakCase{"WrapEveryWord", "abcd efgh ijkl", 5, {"abcd", "efgh", "ijkl"}},
                    BreakCase{"BlankRightAfterTheFit", "abcd efgh", 4, {"abcd", "efgh"}},
                    BreakCase{"BlanksAtTheBreakDropped", "ab    cd", 4, {"ab", "cd"}},
                    BreakCase{"LongWordBroken", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
                    BreakCase{"LongWordAfterShortOne", "ab cdefghij", 4, {"ab", "cdef", "ghij"}},
                    BreakCase{"WrapThenNewLine", "abc def\ngh", 4, {"abc", "def", "gh"}}),
    [](const testing::TestParamInfo<BreakCase>& info) { return info.param.name; });

// The reported width is the widest line in pixels: "abcdef" is 6 characters, so 60, even though
// the limit is 1000.
TEST(BreakLines, WidthIsTheWidestLine) {
    std::string text = "ab\nabcdef\nabc";
    MessageLines r =
        breakLines(text.c_str(), static_cast<int>(text.size()), 1000, measure, nullptr);
    EXPECT_EQ(r.width, 6 * kCharWidth);
}

// Each line "x\n" takes 2 bytes, so line k starts at 2k. The last line kept, index
// kMaxMessageLines - 1, starts at 2 * (kMaxMessageLines - 1), and the lines after it are dropped
// rather than overflowing the array.
TEST(BreakLines, LinesBeyondCapacityAreDropped) {
    std::string text;
    for (int i = 0; i < kMaxMessageLines + 10; ++i)
        text += "x\n";
    MessageLines r =
        breakLines(text.c_str(), static_cast<int>(text.size()), 1000, measure, nullptr);
    EXPECT_EQ(r.count, kMaxMessageLines);
    EXPECT_EQ(r.lines[kMaxMessageLines - 1].start, 2 * (kMaxMessageLines - 1));
}

// With a width of 0 nothing fits, yet each line still takes one character so breaking moves on.
// "abc" gives three lines, and the third starts at 2 with length 1.
TEST(BreakLines, ATooNarrowWidthStillMovesOn) {
    std::string text = "abc";
    MessageLines r = breakLines(text.c_str(), 3, 0, measure, nullptr);
    ASSERT_EQ(r.count, 3);
    EXPECT_EQ(r.lines[2].start, 2);
    EXPECT_EQ(r.lines[2].length, 1);
}

// --- the window ----------------------------------------------------------------------------------

constexpr RECT kScreen{0, 0, 1280, 800};
// Frame sizes handed to layoutBox. The tests read them back as sideWidth, captionHeight and
// edgeHeight to turn window sizes into client sizes.
constexpr WindowFrame kFrame{3, 19, 3};

int width(const RECT& r) {
    return r.right - r.left;
}
int height(const RECT& r) {
    return r.bottom - r.top;
}

// clientWidth is the expected client width of the whole box, not of the text.
struct SizeCase {
    const char* name;
    SIZE text;
    int captionWidth;
    int clientWidth;  // what must set it: the text, the button or the caption
};

class BoxSize : public testing::TestWithParam<SizeCase> {};

// Window width is the client width plus two side widths. Client height is the window height less
// the caption and two edges. Down the client area lie the margin, the text, the gap, the button
// and the margin again.
TEST_P(BoxSize, FitsTextButtonAndCaption) {
    const SizeCase& c = GetParam();
    BoxLayout l = layoutBox(c.text, c.captionWidth, nullptr, kScreen, kFrame);
    EXPECT_EQ(width(l.window), c.clientWidth + 2 * kFrame.sideWidth);
    int clientHeight = height(l.window) - kFrame.captionHeight - 2 * kFrame.edgeHeight;
    EXPECT_EQ(l.text.top, kMessageMargin);
    EXPECT_EQ(height(l.text), c.text.cy);
    EXPECT_EQ(l.button.top, l.text.bottom + kMessageButtonGap);
    EXPECT_EQ(l.button.bottom + kMessageMargin, clientHeight);
    // left + right is twice the button's centre, so it equals the client width when the button is
    // centred. The tolerance of 1 allows for integer halving.
    EXPECT_NEAR(l.button.left + l.button.right, c.clientWidth, 1) << "centred";
}

// Whichever is widest sets the box. In WideText it is the 400-pixel text. In NarrowText it is the
// button. In LongCaption the expected width is the caption's 300 plus 3 * 19, plus two margins.
INSTANTIATE_TEST_SUITE_P(
    Table, BoxSize,
    testing::Values(SizeCase{"WideText", {400, 26}, 50, 400 + 2 * kMessageMargin},
                    SizeCase{"NarrowText", {20, 13}, 10, kMessageButtonWidth + 2 * kMessageMargin},
                    SizeCase{"LongCaption", {100, 13}, 300, 300 + 3 * 19 + 2 * kMessageMargin}),
    [](const testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

struct PlaceCase {
    const char* name;
    bool owned;
    RECT owner;
    // expectedTopLeft applies only to a 200 x 100 window.
    POINT expectedTopLeft;  // for a 200 x 100 window
};

class BoxPlace : public testing::TestWithParam<PlaceCase> {};

TEST_P(BoxPlace, CentredAndOnTheScreen) {
    const PlaceCase& c = GetParam();
    // A text that makes the window exactly 200 x 100.
    SIZE text{200 - 2 * kFrame.sideWidth - 2 * kMessageMargin,
              100 - kFrame.captionHeight - 2 * kFrame.edgeHeight - 2 * kMessageMargin -
                  kMessageButtonGap - kMessageButtonHeight};
    // The text size above inverts layoutBox's sums, making the window exactly 200 x 100. The owner
    // rectangle is passed only when owned is set.
    BoxLayout l = layoutBox(text, 0, c.owned ? &c.owner : nullptr, kScreen, kFrame);
    ASSERT_EQ(width(l.window), 200);
    ASSERT_EQ(height(l.window), 100);
    EXPECT_EQ(l.window.left, c.expectedTopLeft.x);
    EXPECT_EQ(l.window.top, c.expectedTopLeft.y);
}

// OverTheOwner: the owner's centre (300, 200) puts the window at (200, 150). With no owner, the
// screen's centre (640, 400) gives (540, 350). OwnerOffTheRight would centre at (1200, 750), which
// is pulled back to 1280 - 200 and 800 - 100, giving (1080, 700). The last two cases would start
// at negative coordinates and are clamped to (0, 0).
INSTANTIATE_TEST_SUITE_P(
    Table, BoxPlace,
    testing::Values(PlaceCase{"OverTheOwner", true, {100, 100, 500, 300}, {200, 150}},
                    PlaceCase{"NoOwnerCentresOnTheScreen", false, {}, {540, 350}},
                    PlaceCase{"OwnerOffTheRight", true, {1200, 700, 1400, 900}, {1080, 700}},
                    PlaceCase{"OwnerOffTheLeft", true, {-500, -300, -100, -100}, {0, 0}},
                    PlaceCase{"OwnerSmallerThanTheBox", true, {10, 10, 30, 30}, {0, 0}}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

// A window larger than the 1280 x 800 screen cannot fit on both sides, so its left and top edges
// are the ones kept at 0.
TEST(BoxPlace, LargerThanTheScreenKeepsItsTopLeftOnIt) {
    BoxLayout l = layoutBox({2000, 1000}, 0, nullptr, kScreen, kFrame);
    EXPECT_EQ(l.window.left, 0);
    EXPECT_EQ(l.window.top, 0);
}

}  // namespace
