// The controls' look, pixel by pixel where it matters: what a group box leaves to its parent,
// the marks of radio buttons, the edges of push buttons, the status bar's parts and grip, the
// message box. Each test also writes a screenshot next to the test binary for a person to see.

#include <gtest/gtest.h>

#include "harness.h"
#include "win32/testing/session.h"

using namespace controls_test;
using w32::testing::Session;

namespace {

// Packs a colour as 0xRRGGBB; for example, rgb(200, 200, 200) is 0xC8C8C8.
constexpr w32::Pixel rgb(int r, int g, int b) {
    return static_cast<w32::Pixel>((r << 16) | (g << 8) | b);
}

constexpr w32::Pixel kBackground = rgb(200, 200, 200);  // the main window's class brush
constexpr w32::Pixel kFace = rgb(240, 240, 240);
constexpr w32::Pixel kShadow = rgb(160, 160, 160);
constexpr w32::Pixel kHighlight = rgb(255, 255, 255);
constexpr w32::Pixel kDarkShadow = rgb(105, 105, 105);
constexpr w32::Pixel kText = rgb(0, 0, 0);
constexpr w32::Pixel kGrayText = rgb(109, 109, 109);
constexpr w32::Pixel kWhite = rgb(255, 255, 255);

// How many pixels of a colour lie in a rectangle of the main window's client area.
int count(HWND top, RECT r, w32::Pixel colour) {
    // The rectangle is half-open: {1060, 229, 1152, 246} scans 92 by 17, which is 1564 pixels.
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += Session::pixel(top, x, y) == colour ? 1 : 0;
    return n;
}

struct PixelCase {
    const char* name;
    POINT at;  // main window client coordinates
    w32::Pixel expected;
};

class PanelPixel : public testing::TestWithParam<PixelCase> {};

// The table's coordinates follow from its comment: the frame top at 15 + 13 / 2 = 21 is shadow,
// with highlight one row below at 22. The bottom edge 15 + 164 = 179 gives shadow at 177 and
// highlight at 178. A mark's centre is the row top plus 3 plus 6, so the row at 55 puts it at y
// 64, x 1036.
TEST_P(PanelPixel, Table) {
    const PixelCase& c = GetParam();
    Session s;
    s.then([&](Session&) {
        EXPECT_EQ(Session::pixel(mainWindow(), c.at.x, c.at.y), c.expected) << std::hex;
    });
    // The scene is set after the check is queued; s.run then builds the panel and plays the queued
    // steps.
    Scene scene;
    scene.build = buildPanel;
    setScene(scene);
    s.run(testWinMain);
}

// The group box "Actiuni:" lies at (1026, 15), 150 x 164; its frame's top is half the 13-pixel
// font cell down. The radio buttons' marks are 13 pixels round at the left of 20-pixel rows.
INSTANTIATE_TEST_SUITE_P(
    Table, PanelPixel,
    testing::Values(PixelCase{"GroupBoxInsideIsTheParents", {1100, 150}, kBackground},
                    PixelCase{"GroupBoxFrameShadow", {1150, 21}, kShadow},
                    PixelCase{"GroupBoxFrameHighlight", {1150, 22}, kHighlight},
                    PixelCase{"GroupBoxLeftShadow", {1026, 140}, kShadow},
                    PixelCase{"GroupBoxLeftHighlight", {1027, 140}, kHighlight},
                    PixelCase{"GroupBoxBottomShadow", {1100, 177}, kShadow},
                    PixelCase{"GroupBoxBottomHighlight", {1100, 178}, kHighlight},
                    PixelCase{"GroupBoxCaptionCell", {1033, 21}, kFace},
                    PixelCase{"RadioRowFace", {1160, 65}, kFace},
                    PixelCase{"UncheckedMarkIsWhite", {1030 + 6, 55 + 3 + 6}, kWhite},
                    PixelCase{"CheckedMarkHasADot", {1030 + 6, 95 + 3 + 6}, kText},
                    PixelCase{"CheckedMarkAroundTheDot", {1030 + 6, 95 + 3 + 2}, kWhite},
                    PixelCase{"PushButtonFace", {1060, 240}, kFace},
                    PixelCase{"PushButtonTopLeftHighlight", {1056, 225}, kHighlight},
                    PixelCase{"PushButtonBottomDarkShadow", {1100, 249}, kDarkShadow},
                    PixelCase{"PushButtonInnerShadow", {1100, 248}, kShadow},
                    PixelCase{"StatusBarGap", {100, 616}, kFace},
                    PixelCase{"StatusPartFrameTop", {100, 617}, kShadow},
                    PixelCase{"StatusPartFrameBottom", {100, 634}, kHighlight},
                    PixelCase{"StatusPartGap", {199, 625}, kFace},
                    PixelCase{"StatusGripCornerIsFace", {1213, 634}, kFace},
                    PixelCase{"StatusGripShadow", {1212, 634}, kShadow},
                    PixelCase{"StatusGripHighlight", {1210, 634}, kHighlight}),
    [](const testing::TestParamInfo<PixelCase>& info) { return info.param.name; });

TEST(Look, TextsAreDrawnInTheirColours) {
    Session s;
    s.then([&](Session&) {
        HWND top = mainWindow();
        // Disabling button 1 before the first screenshot lets the second screenshot and the checks
        // show its grayed text.
        EnableWindow(panel().buttons[1], FALSE);
        Session::screenshot(top, "controls_look_panel.png");
    });
    s.click(500, 300);  // time to paint the disabled look
    s.then([&](Session&) {
        HWND top = mainWindow();
        Session::screenshot(top, "controls_look_panel_disabled.png");
        // Each rectangle covers the text of one button: button 0 enabled, and button 1 disabled,
        // 35 rows lower.
        RECT enabledText{1060, 229, 1152, 246};
        RECT disabledText{1060, 264, 1152, 281};
        // More than 20 pixels is taken as text being drawn; an exact 0 of the other colour shows
        // that only one colour is used.
        EXPECT_GT(count(top, enabledText, kText), 20);
        EXPECT_EQ(count(top, enabledText, kGrayText), 0);
        EXPECT_GT(count(top, disabledText, kGrayText), 20);
        EXPECT_EQ(count(top, disabledText, kText), 0);
        EXPECT_GT(count(top, {1034, 15, 1090, 28}, kText), 20) << "group box caption";
        EXPECT_GT(count(top, {1048, 57, 1170, 73}, kText), 20) << "radio button text";
        EXPECT_GT(count(top, {3, 619, 196, 633}, kText), 20) << "first status part";
        // The second status part is checked with a lower threshold of 10 pixels.
        EXPECT_GT(count(top, {203, 619, 300, 633}, kText), 10) << "second status part";
    });
    Scene scene;
    scene.build = buildPanel;
    setScene(scene);
    s.run(testWinMain);
}

TEST(Look, APushedButtonIsSunken) {
    Session s;
    // Holding the button down without releasing it leaves it drawn pushed while the check runs.
    s.press(kButtonCentre[0].x, kButtonCentre[0].y);
    s.then([&](Session&) {
        HWND top = mainWindow();
        Session::screenshot(top, "controls_look_pushed.png");
        // These are the pixels the table expects as highlight and dark shadow on a raised button,
        // now swapped, which shows the edges are inverted.
        EXPECT_EQ(Session::pixel(top, 1056, 225), kDarkShadow);
        EXPECT_EQ(Session::pixel(top, 1100, 249), kHighlight);
    });
    // Released only after the check, so the pushed look is what gets measured.
    s.release(kButtonCentre[0].x, kButtonCentre[0].y);
    Scene scene;
    scene.build = buildPanel;
    setScene(scene);
    s.run(testWinMain);
}

TEST(Look, MessageBox) {
    Session s;
    s.then([&](Session& session) {
        // The box shown by the scene's afterShow hook.
        HWND box = session.messageBox();
        Session::screenshot(box, "controls_look_message_box.png");
        RECT client;
        GetClientRect(box, &client);
        // Both corners, two pixels in, are face colour, so the box's whole client area is filled.
        EXPECT_EQ(Session::pixel(box, 2, 2), kFace);
        EXPECT_EQ(Session::pixel(box, client.right - 2, client.bottom - 2), kFace);
        // Two 13-pixel bands from y 12 and y 25 must each hold text, one for each line of the
        // message split at the newline.
        EXPECT_GT(count(box, {12, 12, client.right - 12, 25}, kText), 30) << "first line";
        EXPECT_GT(count(box, {12, 25, client.right - 12, 38}, kText), 30) << "second line";
    });
    Scene scene;
    scene.build = buildPanel;
    // Opens a two-line OK box over the main window once it is shown; the box's result is returned
    // from the hook.
    scene.afterShow = [](HWND main) {
        return MessageBoxA(main, "Nodul 3 nu are proprietatea de heap.\nIncercati din nou.",
                           "Verificare", MB_OK);
    };
    setScene(scene);
    s.run(testWinMain);
}

}  // namespace
