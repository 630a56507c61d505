// MessageBoxA: a modal box over its owner. Every way of answering it returns IDOK; the owner is
// disabled while it is open, yet its paints go on; the box shows the caption and a copy of the
// text; it sits centred over its owner, on the screen.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "harness.h"
#include "win32/display/headless/headless_display.h"
#include "win32/testing/session.h"
#include "win32/user/window.h"

using namespace controls_test;
using w32::testing::Session;

namespace {

// A screen point over the main window. While a box is open the owner is disabled, so clicks here
// reach no control (see APressOnTheDisabledOwnerGoesNowhere). Several tests use them only as a
// further input step.
constexpr POINT kOnOwner{500, 300};

// What the next box shows; afterShow opens it over the main window.
const char* boxText = "Heap corect";
// boxText, boxCaption and boxOwner are read by openBox when the scene's afterShow runs. A test
// sets them before Session::run.
const char* boxCaption = "Verificare";
enum class Owner { Main, None, Stale };
// Main opens the box over the main window. None opens it without an owner. Stale passes a handle
// that has already been destroyed.
Owner boxOwner = Owner::Main;

// Stale creates a popup and destroys it at once, so the handle passed is no longer a window. The
// return value of MessageBoxA is what afterShowResult later reports: -1 while the box is still
// open, IDOK once it is answered, 0 when the call failed.
int openBox(HWND main) {
    HWND owner = main;
    if (boxOwner == Owner::None) owner = nullptr;
    if (boxOwner == Owner::Stale) {
        owner = CreateWindowExA(0, "Button", "gone", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
        DestroyWindow(owner);
    }
    return MessageBoxA(owner, boxText, boxCaption, MB_OK);
}

// x and y are the main window's position. The default CW_USEDEFAULT leaves the placement to the
// window manager.
void runWithBox(Session& s, int x = CW_USEDEFAULT, int y = CW_USEDEFAULT) {
    Scene scene;
    scene.build = buildPanel;
    scene.afterShow = openBox;
    scene.x = x;
    scene.y = y;
    setScene(scene);
    s.run(testWinMain);
}

// The close box of the front window, as the desktop reports it.
void pressCloseBox(HWND topLevel) {
    // Pushes a close request onto the box's own surface, the same way the desktop reports a press
    // on a close box.
    w32::InputEvent e;
    e.kind = w32::InputKind::CloseRequest;
    e.surface = w32::user::fromHandle(topLevel)->surface;
    w32::headless::push(e);
}

// A left click on a control of a box: Session::clickOn aims at the main window's surface only.
void clickInBox(HWND box, HWND control) {
    // The control's centre is taken in screen coordinates and turned into the box's client
    // coordinates, because the event is aimed at the box's surface. The press and release are
    // queued together, forming one click.
    RECT r;
    GetWindowRect(control, &r);
    POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ScreenToClient(box, &centre);
    w32::InputEvent e;
    e.surface = w32::user::fromHandle(box)->surface;
    e.at = {centre.x, centre.y};
    e.kind = w32::InputKind::ButtonDown;
    w32::headless::push(e);
    e.kind = w32::InputKind::ButtonUp;
    w32::headless::push(e);
}

// --- answering -----------------------------------------------------------------------------------

struct AnswerCase {
    const char* name;
    std::function<void(Session&)> answer;
};

class BoxAnswer : public testing::TestWithParam<AnswerCase> {};

TEST_P(BoxAnswer, ReturnsOkAndEnablesTheOwnerAgain) {
    Session s;
    HWND box = nullptr;
    bool open = false;
    bool closed = false;
    // This step runs while the box's modal loop is running. MessageBoxA has not returned yet, the
    // owner is disabled and the box has the focus.
    s.then([&](Session& session) {
        open = true;
        box = session.messageBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(afterShowResult(), -1) << "MessageBoxA has not returned yet";
        EXPECT_FALSE(Session::enabled(mainWindow()));
        EXPECT_EQ(GetParent(box), mainWindow()) << "owned by it";
        EXPECT_EQ(GetFocus(), box);
    });
    // The answer adds its own steps between the check on the open box and the check after it
    // closes.
    GetParam().answer(s);
    // After the answer, the box window is gone, MessageBoxA has returned IDOK and the owner is
    // enabled again.
    s.then([&](Session& session) {
        closed = true;
        EXPECT_EQ(afterShowResult(), IDOK);
        EXPECT_FALSE(IsWindow(box));
        EXPECT_EQ(session.messageBox(), nullptr);
        EXPECT_TRUE(Session::enabled(mainWindow()));
    });
    runWithBox(s);
    EXPECT_TRUE(open);
    EXPECT_TRUE(closed);
}

// OkButton and CloseBox queue their events onto the box's surface from inside a step and then add
// a click on the disabled owner. EnterWhileTheButtonHasTheFocus checks that Enter closes the box
// even when the OK button, not the box, has the focus.
INSTANTIATE_TEST_SUITE_P(Table, BoxAnswer,
                         testing::Values(AnswerCase{"Enter", [](Session& s) { s.key(VK_RETURN); }},
                                         AnswerCase{"Space", [](Session& s) { s.key(VK_SPACE); }},
                                         AnswerCase{"Escape", [](Session& s) { s.key(VK_ESCAPE); }},
                                         AnswerCase{"OkButton",
                                                    [](Session& s) {
                                                        s.then([](Session& session) {
                                                            HWND box = session.messageBox();
                                                            clickInBox(box, GetDlgItem(box, IDOK));
                                                        });
                                                        s.click(kOnOwner.x, kOnOwner.y);
                                                    }},
                                         AnswerCase{"CloseBox",
                                                    [](Session& s) {
                                                        s.then([](Session& session) {
                                                            pressCloseBox(session.messageBox());
                                                        });
                                                        s.click(kOnOwner.x, kOnOwner.y);
                                                    }},
                                         AnswerCase{"EnterWhileTheButtonHasTheFocus",
                                                    [](Session& s) {
                                                        s.then([](Session& session) {
                                                            SetFocus(GetDlgItem(
                                                                session.messageBox(), IDOK));
                                                        });
                                                        s.key(VK_RETURN);
                                                    }}),
                         [](const testing::TestParamInfo<AnswerCase>& info) {
                             return info.param.name;
                         });

// 'A' and the key code right after Escape are not answers. The box stays open and MessageBoxA has
// not returned.
TEST(MessageBox, OtherKeysLeaveItOpen) {
    Session s;
    s.key('A');
    s.key(VK_ESCAPE + 1);
    s.then([&](Session& session) {
        EXPECT_NE(session.messageBox(), nullptr);
        EXPECT_EQ(afterShowResult(), -1);
    });
    runWithBox(s);
}

// --- the owner while it is open ------------------------------------------------------------------

TEST(MessageBox, APressOnTheDisabledOwnerGoesNowhere) {
    // The log is cleared only once the box is open, so only these two clicks are checked: one on
    // the owner and one on its first button. Neither may deliver a press, a release or a
    // WM_COMMAND.
    Session s;
    s.then([](Session&) { clearLog(); });
    s.click(kOnOwner.x, kOnOwner.y);
    s.click(kButtonCentre[0].x, kButtonCentre[0].y);
    s.then([&](Session&) {
        for (int i = 0; i < logSize(); ++i) {
            UINT m = logAt(i).message;
            EXPECT_TRUE(m != WM_LBUTTONDOWN && m != WM_LBUTTONUP && m != WM_COMMAND)
                << "message " << m;
        }
    });
    runWithBox(s);
}

// paintedBefore starts true and is overwritten by the first step. The first step asks whether the
// owner had been painted while the box's loop ran. After the invalidation and one click, the owner
// must have had exactly one WM_PAINT, with the box still open.
TEST(MessageBox, TheOwnersPaintsGoOn) {
    Session s;
    bool paintedBefore = true;
    bool repainted = false;
    s.then([&](Session& session) {
        ASSERT_NE(session.messageBox(), nullptr);
        // The owner was shown just before the box opened: its first paint came in the box's loop.
        paintedBefore = countOf(mainWindow(), WM_PAINT) > 0;
        clearLog();
        InvalidateRect(mainWindow(), nullptr, TRUE);
    });
    s.click(kOnOwner.x, kOnOwner.y);  // some input, so the program gets to paint
    s.then([&](Session& session) {
        ASSERT_NE(session.messageBox(), nullptr);
        repainted = countOf(mainWindow(), WM_PAINT) == 1;
    });
    runWithBox(s);
    EXPECT_TRUE(paintedBefore);
    EXPECT_TRUE(repainted);
}

// --- what it shows -------------------------------------------------------------------------------

struct ShowCase {
    const char* name;
    const char* caption;
    const char* text;
    const char* shownCaption;
};

// seen gains one caption and text pair each time a box opens. AStaleOwnerFails expects it to stay
// empty.
struct BoxWatcher : w32::Observer {
    std::vector<std::string> seen;  // caption, text, caption, text, ...
    void messageBoxOpened(const char* caption, const char* text) override {
        seen.push_back(caption);
        seen.push_back(text);
    }
};

class BoxShows : public testing::TestWithParam<ShowCase> {};

// The globals are set before the session runs because openBox reads them. A null text shows up as
// an empty string both to the observer and in the surface description.
TEST_P(BoxShows, CaptionAndText) {
    const ShowCase& c = GetParam();
    boxCaption = c.caption;
    boxText = c.text;
    Session s;
    BoxWatcher watcher;
    s.watch(&watcher);
    s.then([&](Session& session) {
        EXPECT_EQ(Session::text(session.messageBox()), c.shownCaption);
        EXPECT_EQ(watcher.seen, (std::vector<std::string>{c.shownCaption, c.text ? c.text : ""}));
        // What a screen reader reads beside the caption.
        const w32::user::Window* box = w32::user::fromHandle(session.messageBox());
        ASSERT_NE(box, nullptr);
        const w32::headless::SurfaceInfo* surface = w32::headless::surfaceInfo(box->surface);
        ASSERT_NE(surface, nullptr);
        EXPECT_STREQ(surface->description, c.text ? c.text : "");
    });
    runWithBox(s);
}

// A null caption is shown as "Error", while an empty caption stays empty. Newlines in the text are
// passed through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, BoxShows,
    testing::Values(ShowCase{"Caption", "Verificare", "Heap corect", "Verificare"},
                    ShowCase{"NullCaption", nullptr, "Heap corect", "Error"},
                    ShowCase{"EmptyCaption", "", "Heap corect", ""},
                    ShowCase{"NullText", "Verificare", nullptr, "Verificare"},
                    ShowCase{"Lines", "Verificare", "Nodul 3\nnu are\nproprietatea", "Verificare"}),
    [](const testing::TestParamInfo<ShowCase>& info) { return info.param.name; });

// Collects the box's client pixels row by row, width pixels per row. Two captures compare equal
// only if every pixel matches.
std::vector<w32::Pixel> clientPixels(HWND box) {
    w32::Canvas c = Session::canvas(box);
    std::vector<w32::Pixel> pixels;
    for (int y = 0; y < c.height; ++y)
        pixels.insert(pixels.end(), c.row(y), c.row(y) + c.width);
    return pixels;
}

// A writable array, so the test can overwrite the caller's text while the box is open.
char callersText[] = "Radacina 17 inregistrata";

// More than 50 black pixels are taken as proof that the text was drawn. The caller's buffer is
// then filled with 'W' and the box is repainted. The pixels must not change, so the box draws from
// a copy it took when it opened.
TEST(MessageBox, ShowsItsOwnCopyOfTheText) {
    boxText = callersText;
    Session s;
    std::vector<w32::Pixel> before;
    s.then([&](Session& session) {
        before = clientPixels(session.messageBox());
        int ink = 0;
        for (w32::Pixel p : before)
            ink += p == 0x000000 ? 1 : 0;
        EXPECT_GT(ink, 50) << "the text is drawn in black";
        // std::end - 1 spares the terminating null, so the buffer stays a string of the same
        // length.
        std::fill(std::begin(callersText), std::end(callersText) - 1, 'W');
        InvalidateRect(session.messageBox(), nullptr, TRUE);
    });
    s.click(kOnOwner.x, kOnOwner.y);
    s.then([&](Session& session) { EXPECT_TRUE(clientPixels(session.messageBox()) == before); });
    runWithBox(s);
}

// --- where it goes -------------------------------------------------------------------------------

enum class Placed { Centred, AtBottomRight, AtTopLeft };

struct PlaceCase {
    const char* name;
    int ownerX, ownerY;
    Placed expected;
};

class BoxPlacement : public testing::TestWithParam<PlaceCase> {};

// The screen rectangle comes from the system metrics, not from a constant. Centred compares sums
// of opposite edges, that is twice the centres, within 1 for rounding.
TEST_P(BoxPlacement, CentredOverTheOwnerAndOnTheScreen) {
    const PlaceCase& c = GetParam();
    Session s;
    s.then([&](Session& session) {
        RECT owner, box;
        GetWindowRect(mainWindow(), &owner);
        GetWindowRect(session.messageBox(), &box);
        const RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        switch (c.expected) {
            case Placed::Centred:
                EXPECT_NEAR(box.left + box.right, owner.left + owner.right, 1);
                EXPECT_NEAR(box.top + box.bottom, owner.top + owner.bottom, 1);
                break;
            case Placed::AtBottomRight:
                EXPECT_EQ(box.right, screen.right);
                EXPECT_EQ(box.bottom, screen.bottom);
                break;
            case Placed::AtTopLeft:
                EXPECT_EQ(box.left, screen.left);
                EXPECT_EQ(box.top, screen.top);
                break;
        }
    });
    runWithBox(s, c.ownerX, c.ownerY);
}

// An owner at (1000, 700) hangs off the bottom right, so the box is pushed back against that
// corner. An owner at (-1100, -600) hangs off the top left, so the box is pushed against the
// origin.
INSTANTIATE_TEST_SUITE_P(
    Table, BoxPlacement,
    testing::Values(PlaceCase{"DefaultPlace", CW_USEDEFAULT, CW_USEDEFAULT, Placed::Centred},
                    PlaceCase{"Elsewhere", 40, 100, Placed::Centred},
                    PlaceCase{"OwnerOffBottomRight", 1000, 700, Placed::AtBottomRight},
                    PlaceCase{"OwnerOffTopLeft", -1100, -600, Placed::AtTopLeft}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

// 2 * x + width is twice the button's centre. It equals the client width when the button is
// centred. The button must begin at least two 13-pixel lines down and end above the client's
// bottom.
TEST(MessageBox, TheButtonSitsCentredBelowTheText) {
    boxText = "Nodul 3\nnu are proprietatea de heap";
    Session s;
    s.then([&](Session& session) {
        HWND box = session.messageBox();
        HWND ok = GetDlgItem(box, IDOK);
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(Session::text(ok), "OK");
        RECT client, button;
        GetClientRect(box, &client);
        GetWindowRect(ok, &button);
        POINT corner{button.left, button.top};
        ScreenToClient(box, &corner);
        int width = button.right - button.left;
        EXPECT_NEAR(2 * corner.x + width, client.right, 1);
        EXPECT_GE(corner.y, 2 * 13) << "below two lines of text";
        EXPECT_LT(corner.y + (button.bottom - button.top), client.bottom);
    });
    runWithBox(s);
}

// Sixty repeats of "cuvant " give one line of 420 characters. The string is static so that the
// pointer stored in boxText stays valid until the box reads it. The client width may exceed five
// eighths of the screen by at most 2 * 12, and must be more than half that limit.
TEST(MessageBox, ALongLineWrapsWithinFiveEighthsOfTheScreen) {
    static std::string longLine;
    for (int i = 0; i < 60; ++i)
        longLine += "cuvant ";
    boxText = longLine.c_str();
    Session s;
    s.then([&](Session& session) {
        RECT client;
        GetClientRect(session.messageBox(), &client);
        int limit = GetSystemMetrics(SM_CXSCREEN) * 5 / 8;
        EXPECT_LE(client.right, limit + 2 * 12);
        EXPECT_GT(client.right, limit / 2) << "filled before wrapping";
        RECT button;
        GetWindowRect(GetDlgItem(session.messageBox(), IDOK), &button);
        POINT corner{button.left, button.top};
        ScreenToClient(session.messageBox(), &corner);
        EXPECT_GE(corner.y, 3 * 13) << "below at least three lines";
    });
    runWithBox(s);
}

// --- without an owner, with a bad one, inside another box ----------------------------------------

TEST(MessageBox, WithoutAnOwnerDisablesNothing) {
    // Without an owner the box has no parent and the main window stays enabled. The box is
    // therefore looked up by its caption rather than through messageBox.
    boxOwner = Owner::None;
    boxCaption = "Fara proprietar";
    Session s;
    s.then([&](Session& session) {
        HWND box = session.find("Fara proprietar");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(GetParent(box), nullptr);
        EXPECT_TRUE(Session::enabled(mainWindow()));
    });
    s.key(VK_RETURN);
    s.then([&](Session& session) {
        EXPECT_EQ(session.find("Fara proprietar"), nullptr);
        EXPECT_EQ(afterShowResult(), IDOK);
    });
    runWithBox(s);
}

// With a destroyed owner, MessageBoxA returns 0 without opening anything. No window with the
// caption appears and the observer hears nothing.
TEST(MessageBox, AStaleOwnerFails) {
    boxOwner = Owner::Stale;
    Session s;
    BoxWatcher watcher;
    s.watch(&watcher);
    s.then([&](Session& session) {
        EXPECT_EQ(afterShowResult(), 0);
        EXPECT_EQ(session.find(boxCaption), nullptr);
        EXPECT_TRUE(watcher.seen.empty());
    });
    runWithBox(s);
}

// A quit posted inside the box's loop ends the box with IDOK. The quit still reaches the program's
// own loop, whose exit code 7 is what run returns.
TEST(MessageBox, AQuitInsideTheBoxEndsItAndReachesTheProgram) {
    Session s;
    s.then([](Session&) { PostQuitMessage(7); });
    Scene scene;
    scene.build = buildPanel;
    scene.afterShow = openBox;
    setScene(scene);
    EXPECT_EQ(s.run(testWinMain), 7);
    EXPECT_EQ(afterShowResult(), IDOK);
}

// Boxes opened one inside another, as deep as our Win32 allows, each over the main window; one
// more is refused with 0. Every open box holds a top-level window of its own.
int nestedResults[w32::kMaxOpenMessageBoxes + 1];

// Each request i runs onRequest inside the loop of box i - 1 and opens "Box i" over the main
// window, so the boxes nest. Request kMaxOpenMessageBoxes is refused with 0 at once, leaving "Box
// i - 1" in front. The Enter presses then close the open boxes from the innermost out, and each
// call returns IDOK.
TEST(MessageBox, EveryBoxUpToTheLimitOpensInsideTheOneBefore) {
    constexpr int kBoxes = w32::kMaxOpenMessageBoxes + 1;
    Session s;
    for (int i = 0; i < kBoxes; ++i) {
        // -1 marks a call that has not returned yet.
        nestedResults[i] = -1;
        s.then([i](Session&) { PostMessageA(mainWindow(), kRequest, i, 0); });
        s.then([i](Session& session) {
            const bool refused = i == w32::kMaxOpenMessageBoxes;
            EXPECT_EQ(Session::text(session.messageBox()),
                      "Box " + std::to_string(refused ? i - 1 : i));
            EXPECT_EQ(nestedResults[i], refused ? 0 : -1) << "box " << i;
        });
    }
    for (int i = 0; i < w32::kMaxOpenMessageBoxes; ++i)
        s.key(VK_RETURN);
    Scene scene;
    scene.build = buildPanel;
    scene.onRequest = [](HWND main, WPARAM i) {
        const std::string caption = "Box " + std::to_string(i);
        nestedResults[i] = MessageBoxA(main, "inside", caption.c_str(), MB_OK);
    };
    setScene(scene);
    s.run(testWinMain);
    for (int i = 0; i < w32::kMaxOpenMessageBoxes; ++i)
        EXPECT_EQ(nestedResults[i], IDOK) << "box " << i;
}

int secondResult = -1;

// The first box, "Verificare", comes from afterShow, and the request opens "Second" inside its
// loop. Closing "Second" leaves the owner disabled, because the outer box still holds it. Only
// closing "Verificare" enables the owner again.
TEST(MessageBox, ASecondBoxInsideTheFirstKeepsTheOwnerDisabledUntilTheFirstEnds) {
    Session s;
    s.then([](Session&) { PostMessageA(mainWindow(), kRequest, 0, 0); });
    s.click(kOnOwner.x, kOnOwner.y);
    std::vector<std::string> steps;
    s.then([&](Session& session) {
        steps.push_back("front " + Session::text(session.messageBox()));
        EXPECT_NE(session.find("Verificare"), nullptr);
        EXPECT_FALSE(Session::enabled(mainWindow()));
    });
    s.key(VK_RETURN);
    s.then([&](Session& session) {
        steps.push_back("front " + Session::text(session.messageBox()));
        EXPECT_EQ(secondResult, IDOK);
        EXPECT_FALSE(Session::enabled(mainWindow())) << "the first box still holds it";
    });
    s.key(VK_RETURN);
    s.then([&](Session& session) {
        steps.push_back(session.messageBox() ? "a box left" : "none");
        EXPECT_TRUE(Session::enabled(mainWindow()));
        EXPECT_EQ(afterShowResult(), IDOK);
    });
    Scene scene;
    scene.build = buildPanel;
    scene.afterShow = openBox;
    scene.onRequest = [](HWND main, WPARAM) {
        secondResult = MessageBoxA(main, "A doua", "Second", MB_OK);
    };
    setScene(scene);
    s.run(testWinMain);
    EXPECT_EQ(steps, (std::vector<std::string>{"front Second", "front Verificare", "none"}));
}

}  // namespace
