/*
 * Records script steps in a vector as the builder methods are called, then during run hands them
 * out one at a time through refill whenever the program waits for input. Events are pushed with a
 * surface chosen at that moment. A ClickOn finds its target only when reached, a Wait moves the
 * virtual clock and carries on, and a Call runs a check. With the steps used up, finish answers an
 * open message box with Enter, then sends the main window one close request. next_ and endPhase_
 * carry this progress between calls.
 */
#include "win32/testing/session.h"

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "win32/gdi/gdi.h"
#include "win32/system/startup.h"
#include "win32/testing/png.h"
#include "win32/user/framebuffer.h"
#include "win32/user/window.h"

namespace w32::testing {

namespace {

// The first top-level window is the main window throughout.
user::Window* firstTopLevel() {
    user::Window* tops[kMaxWindows];
    return user::topLevelWindows(tops, kMaxWindows) > 0 ? tops[0] : nullptr;
}

// Depth-first, each child before its own children; the first window with the id wins.
user::Window* controlIn(user::Window* parent, int id) {
    for (user::Window* c = parent->firstChild; c; c = c->nextSibling) {
        if (c->id == id) return c;
        if (user::Window* inner = controlIn(c, id)) return inner;
    }
    return nullptr;
}

}  // namespace

Session::Session() = default;
Session::~Session() = default;

Session& Session::event(InputKind kind, int x, int y, MouseButton button, int key) {
    // Positional fields follow Step's order: kind, event, windowText, milliseconds, check,
    // controlId.
    Step s{Step::Kind::Event, {}, {}, 0, {}, 0};
    s.event.kind = kind;
    s.event.at = {x, y};
    s.event.button = button;
    s.event.key = key;
    steps_.push_back(std::move(s));
    return *this;
}

Session& Session::press(int x, int y, MouseButton b) {
    return event(InputKind::ButtonDown, x, y, b, 0);
}
Session& Session::release(int x, int y, MouseButton b) {
    return event(InputKind::ButtonUp, x, y, b, 0);
}
Session& Session::click(int x, int y, MouseButton b) {
    return press(x, y, b).release(x, y, b);
}
// The wait moves the virtual clock, so the second click comes 100 ms after the first.
Session& Session::doubleClick(int x, int y) {
    return click(x, y).wait(100).click(x, y);
}
Session& Session::key(int virtualKey) {
    return event(InputKind::KeyDown, 0, 0, MouseButton::Left, virtualKey);
}
Session& Session::close() {
    return event(InputKind::CloseRequest, 0, 0, MouseButton::Left, 0);
}

Session& Session::clickOn(const char* windowText) {
    steps_.push_back(Step{Step::Kind::ClickOn, {}, windowText, 0, {}, 0});
    return *this;
}

Session& Session::clickOnControl(int id) {
    steps_.push_back(Step{Step::Kind::ClickOn, {}, {}, 0, {}, id});
    return *this;
}

Session& Session::wait(std::uint32_t milliseconds) {
    steps_.push_back(Step{Step::Kind::Wait, {}, {}, milliseconds, {}, 0});
    return *this;
}

Session& Session::then(Check check) {
    steps_.push_back(Step{Step::Kind::Call, {}, {}, 0, std::move(check), 0});
    return *this;
}

bool Session::startFonts() {
    return gdi::startup();
}

// Progress is reset so a session can run again from its first step; input source and observer are
// hooked before startup so the program's first wait already reaches this session.
int Session::run(WinMainFunction winMain) {
    next_ = 0;
    endPhase_ = 0;
    headless::setInputSource(this);
    setObserver(this);
    // drawNothing holds for this run only; keepPixels(true) below restores the default.
    user::keepPixels(drawing_);
    // As the process entry does: a Win32 that cannot start ends the program with 1.
    int exitCode = 1;
    if (startup(headless::display())) {
        static char commandLine[] = "";
        exitCode =
            winMain(reinterpret_cast<HINSTANCE>(0x400000), nullptr, commandLine, SW_SHOWDEFAULT);
    }
    shutdown();
    user::keepPixels(true);
    setObserver(nullptr);
    headless::setInputSource(nullptr);
    if (stepsNotRun() > 0 && !earlyEndAllowed_) {
        // stdout is flushed first so the program's own output comes before the message on stderr.
        std::fflush(stdout);
        std::fprintf(stderr,
                     "session: the program ended (exit %d) with %zu of its %zu script steps not "
                     "run\n",
                     exitCode, stepsNotRun(), steps_.size());
        std::abort();
    }
    return exitCode;
}

bool Session::refill() {
    // A Wait does not return: wait(100).click(x, y) moves the clock and pushes the press in the
    // same call.
    while (next_ < steps_.size()) {
        Step& s = steps_[next_++];
        switch (s.kind) {
            case Step::Kind::Event: {
                InputEvent e = s.event;
                // Keys go to the front window so a message box gets them; mouse events go to the
                // main window, whose client coordinates script points use.
                e.surface = e.kind == InputKind::KeyDown ? frontSurface() : mainSurface();
                headless::push(e);
                return true;
            }
            case Step::Kind::ClickOn: {
                // Looked up now, not when scripted, so a window made since is found.
                HWND target =
                    s.windowText.empty() ? findControl(s.controlId) : find(s.windowText.c_str());
                if (!target) {
                    if (s.windowText.empty())
                        std::fprintf(stderr, "session: no window with the id %d\n", s.controlId);
                    else
                        std::fprintf(stderr, "session: no window with the text \"%s\"\n",
                                     s.windowText.c_str());
                    std::abort();
                }
                // On the surface of the window's own top-level window: an OK button lives in
                // its message box, not in the main window.
                user::Window* top = user::topLevelOf(user::fromHandle(target));
                // Press and release go out together at one point, in the top-level window's client
                // coordinates that centreOf gives.
                InputEvent e;
                e.kind = InputKind::ButtonDown;
                e.surface = top->surface;
                e.at = centreOf(target);
                headless::push(e);
                e.kind = InputKind::ButtonUp;
                headless::push(e);
                return true;
            }
            case Step::Kind::Wait:
                headless::advanceClock(s.milliseconds);
                break;
            case Step::Kind::Call:
                // The program then sees to what the check may have asked of it.
                s.check(*this);
                return true;
        }
    }
    return finish();
}

bool Session::finish() {
    // A box is answered every time one is open; the close request is sent once only, since
    // endPhase_ stays 1.
    if (messageBox()) {
        InputEvent e;
        e.kind = InputKind::KeyDown;
        e.surface = frontSurface();
        e.key = VK_RETURN;
        return headless::push(e);
    }
    if (endPhase_ == 0 && mainWindow()) {
        endPhase_ = 1;
        InputEvent e;
        e.kind = InputKind::CloseRequest;
        e.surface = mainSurface();
        return headless::push(e);
    }
    return false;
}

// Forwarded only when watch() has set a watcher.
void Session::messageBoxOpened(const char* caption, const char* text) {
    if (watcher_) watcher_->messageBoxOpened(caption, text);
}
void Session::beeped() {
    if (watcher_) watcher_->beeped();
}
void Session::statusTextChanged(HWND statusBar, int part, const char* text) {
    if (watcher_) watcher_->statusTextChanged(statusBar, part, text);
}

SurfaceId Session::mainSurface() const {
    user::Window* w = firstTopLevel();
    return w ? w->surface : kNoSurface;
}

SurfaceId Session::frontSurface() const {
    user::Window* tops[kMaxWindows];
    int n = user::topLevelWindows(tops, kMaxWindows);
    // From the newest: the last visible top-level window is the front one.
    for (int i = n - 1; i >= 0; --i)
        if (tops[i]->visible()) return tops[i]->surface;
    return kNoSurface;
}

HWND Session::mainWindow() const {
    return user::handleOf(firstTopLevel());
}

HWND Session::messageBox() const {
    // Any visible top-level window but the main one: a box may have no owner.
    user::Window* tops[kMaxWindows];
    int n = user::topLevelWindows(tops, kMaxWindows);
    // Index 0, the main window, is never looked at; with the main window and one box, only index 1
    // is.
    for (int i = n - 1; i >= 1; --i)
        if (tops[i]->visible()) return user::handleOf(tops[i]);
    return nullptr;
}

HWND Session::find(const char* text) const {
    HWND found = nullptr;
    user::forEachWindow([&](user::Window* w) {
        if (std::strcmp(w->text, text) != 0) return true;
        found = user::handleOf(w);
        return false;
    });
    return found;
}

HWND Session::findControl(int id) const {
    // Among the main window's descendants only: a message box's OK button has the id IDOK too.
    user::Window* main = firstTopLevel();
    return main ? user::handleOf(controlIn(main, id)) : nullptr;
}

HWND Session::findId(HWND parent, int id) const {
    return GetDlgItem(parent, id);
}

bool Session::enabled(HWND hwnd) {
    return IsWindowEnabled(hwnd) != FALSE;
}

bool Session::checked(HWND hwnd) {
    return SendMessageA(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

std::string Session::text(HWND hwnd) {
    char buffer[kMaxWindowText];
    GetWindowTextA(hwnd, buffer, sizeof buffer);
    return buffer;
}

std::string Session::statusText(HWND statusBar, int part) {
    // A text of 1024 characters or more gives an empty string rather than a cut one, as the buffer
    // needs room for the closing zero.
    char buffer[1024] = {};
    if (SendMessageA(statusBar, SB_GETTEXTLENGTHA, part, 0) >= static_cast<LRESULT>(sizeof buffer))
        return {};
    SendMessageA(statusBar, SB_GETTEXTA, part, reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

Canvas Session::canvas(HWND topLevel) {
    user::Window* w = user::fromHandle(topLevel);
    if (!w || w->framebuffer < 0) return {};
    return user::framebufferCanvas(w->framebuffer);
}

Pixel Session::pixel(HWND topLevel, int x, int y) {
    Canvas c = canvas(topLevel);
    // Outside the client area the answer is 0xFFFFFFFF, whose top byte no 0x00RRGGBB pixel has.
    if (!c.bounds().contains({x, y})) return 0xFFFFFFFF;
    return c.row(y)[x];
}

bool Session::screenshot(HWND topLevel, const char* path) {
    Canvas c = canvas(topLevel);
    return c.pixels && savePng(c, c.bounds(), path);
}

Point Session::centreOf(HWND hwnd) {
    // The centre of what can be seen: a child wider than its parent is cut by it.
    user::Window* w = user::fromHandle(hwnd);
    if (!w) return {};
    Rect visible = user::visibleClient(w);
    Point origin = user::originInTopLevel(w);
    // Visible 0..80 by 0..24 at origin (10, 40) gives (50, 52).
    return {origin.x + (visible.left + visible.right) / 2,
            origin.y + (visible.top + visible.bottom) / 2};
}

}  // namespace w32::testing
