// Input routing: display events become posted messages for the window that takes them.

#include "win32/user/input.h"

#include <windows.h>

#include "win32/user/message_queue.h"
#include "win32/user/metrics.h"
#include "win32/user/window.h"
#include "win32/user/window_class.h"

namespace w32::user {

namespace {

// The last press that could start a double click; it stops counting once a double click forms or
// its window is forgotten.
struct LastPress {
    bool valid = false;
    MouseButton button = MouseButton::Left;
    std::uint32_t time = 0;
    Point screen;
    Window* window = nullptr;
};

// While set, button events go to this window, even outside the client area of the window pressed.
Window* capture = nullptr;
Window* focus = nullptr;
LastPress lastPress;
// The MK_ flags of the buttons held now, sent as the wParam of each button message.
WPARAM buttonsDown = 0;

struct ButtonMessages {
    UINT down, up, doubleClick;
    WPARAM flag;
};

ButtonMessages messagesFor(MouseButton b) {
    switch (b) {
        case MouseButton::Right:
            return {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, MK_RBUTTON};
        case MouseButton::Middle:
            return {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, MK_MBUTTON};
        // Any button other than right or middle is treated as the left.
        default:
            return {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, MK_LBUTTON};
    }
}

Window* topLevelForSurface(SurfaceId surface) {
    Window* found = nullptr;
    forEachWindow([&](Window* w) {
        // Returning false stops the walk at the first top-level window showing this surface.
        if (w->parent || w->surface != surface) return true;
        found = w;
        return false;
    });
    return found;
}

Point toScreen(const Window* w, Point local) {
    Point o = screenOrigin(w);
    return {local.x + o.x, local.y + o.y};
}

Point fromScreen(const Window* w, Point screen) {
    Point o = screenOrigin(w);
    return {screen.x - o.x, screen.y - o.y};
}

// The window a button event goes to: the capture window, or the one under the point.
Window* mouseTarget(Window* top, Point at, Point* local) {
    if (capture) {
        *local = fromScreen(capture, toScreen(top, at));
        return capture;
    }
    return windowAt(top, at, local);
}

bool isDoubleClick(MouseButton button, Window* target, Point screen, std::uint32_t time) {
    // A double click needs the same button and the same target as the last press, and then the
    // time and distance test.
    if (!lastPress.valid || lastPress.button != button || lastPress.window != target) return false;
    return formsDoubleClick(lastPress.screen, lastPress.time, screen, time);
}

// WM_PARENTNOTIFY to every ancestor, innermost first, each in its own client coordinates.
void notifyPress(Window* target, Point local, UINT down) {
    Point screen = toScreen(target, local);
    HWND child = handleOf(target);
    // Each step goes through a handle, as a handler may destroy windows: after a parent is told,
    // the walk goes on from that parent only if it still exists. WS_EX_NOPARENTNOTIFY on a window
    // stops the notices before its parent.
    for (Window* w = target; w && w->parent; w = fromHandle(child)) {
        if (w->exStyle & WS_EX_NOPARENTNOTIFY) return;
        Window* parent = w->parent;
        Point p = fromScreen(parent, screen);
        child = handleOf(parent);
        // The lParam is the press point in the receiving parent's own client coordinates.
        SendMessageA(child, WM_PARENTNOTIFY, MAKEWPARAM(down, 0), MAKELPARAM(p.x, p.y));
    }
}

void post(Window* w, UINT message, WPARAM wParam, LPARAM lParam, const InputEvent& e,
          Point screen) {
    MSG m{handleOf(w), message, wParam, lParam, e.time, {screen.x, screen.y}};
    postMessage(m);
}

void buttonDown(Window* top, const InputEvent& e) {
    // Outside the client area is the desktop's frame or another window: not ours.
    if (!capture && !top->clientSize().contains(e.at)) return;
    Point local;
    Window* target = mouseTarget(top, e.at, &local);
    // A non-client spot, or a transparent one with nothing below, gives no target and no message.
    if (!target) return;
    ButtonMessages m = messagesFor(e.button);
    Point screen = toScreen(top, e.at);
    bool twice = isDoubleClick(e.button, target, screen, e.time);
    UINT message = m.down;
    if (twice) {
        // Without CS_DBLCLKS the second press arrives as a plain down; either way the pair is used
        // up.
        if (classAt(target->classIndex).style & CS_DBLCLKS) message = m.doubleClick;
        lastPress.valid = false;  // a third press starts anew
    } else {
        lastPress = {true, e.button, e.time, screen, target};
    }
    // The flag is set before posting, so the down message already lists its own button.
    buttonsDown |= m.flag;
    HWND hwnd = handleOf(target);
    if (!capture && target->parent) notifyPress(target, local, m.down);
    // The notices are sent, not posted, and their handlers may destroy the target, so the handle
    // is resolved again before posting.
    target = fromHandle(hwnd);
    if (target) post(target, message, buttonsDown, MAKELPARAM(local.x, local.y), e, screen);
}

void buttonUp(Window* top, const InputEvent& e) {
    ButtonMessages m = messagesFor(e.button);
    // The flag is cleared before any early return, so a release outside the client area still ends
    // the hold.
    buttonsDown &= ~m.flag;
    if (!capture && !top->clientSize().contains(e.at)) return;
    Point local;
    Window* target = mouseTarget(top, e.at, &local);
    if (!target) return;
    post(target, m.up, buttonsDown, MAKELPARAM(local.x, local.y), e, toScreen(top, e.at));
}

}  // namespace

void handleInput(const InputEvent& e) {
    // Wake events return before the message time is set.
    if (e.kind == InputKind::Wake) return;
    setMessageTime(e.time);
    if (e.kind == InputKind::Quit) {
        requestQuit(0);
        return;
    }
    Window* top = topLevelForSurface(e.surface);
    // A window disabled as a modal box's owner takes no input at all.
    if (!top || !top->visible() || !top->enabled()) {
        // Even when the event is dropped, a release still clears its flag, so buttonsDown keeps
        // matching the buttons held.
        if (e.kind == InputKind::ButtonUp) buttonsDown &= ~messagesFor(e.button).flag;
        return;
    }
    switch (e.kind) {
        case InputKind::ButtonDown:
            buttonDown(top, e);
            break;
        case InputKind::ButtonUp:
            buttonUp(top, e);
            break;
        case InputKind::KeyDown: {
            // Keys go to the focus window only when it belongs to this top-level window, otherwise
            // to the top-level window itself; the lParam of 1 is a repeat count of one.
            Window* target = focus && topLevelOf(focus) == top ? focus : top;
            post(target, WM_KEYDOWN, static_cast<WPARAM>(e.key), 1, e, {});
            break;
        }
        case InputKind::CloseRequest:
            post(top, WM_CLOSE, 0, 0, e, {});
            break;
        case InputKind::Quit:
        case InputKind::Wake:
            break;
    }
}

// The box is centred on the first press and half-open, as PtInRect counts.
bool formsDoubleClick(Point first, std::uint32_t firstTime, Point second,
                      std::uint32_t secondTime) {
    // Unsigned subtraction: a second time earlier than the first gives a huge gap and fails. With
    // a limit of 500 and a box of 4, a first press at (100, 100) gives a box from 98 to 102 on
    // each axis: (101, 101) counts, (102, 100) does not.
    if (secondTime - firstTime > static_cast<std::uint32_t>(kDoubleClickTime)) return false;
    constexpr int half = kDoubleClickBox / 2;
    Rect box{first.x - half, first.y - half, first.x + half, first.y + half};
    return box.contains(second);
}

void forgetWindow(Window* w) {
    // Called as a window is freed, so none of these pointers outlives its window.
    if (capture == w) capture = nullptr;
    if (focus == w) focus = nullptr;
    if (lastPress.window == w) lastPress.valid = false;
}

void resetInput() {
    capture = focus = nullptr;
    lastPress = {};
    buttonsDown = 0;
}

Window* captureWindow() {
    return capture;
}

}  // namespace w32::user

using namespace w32::user;

HWND WINAPI SetCapture(HWND hwnd) {
    Window* w = fromHandle(hwnd);
    HWND previous = handleOf(capture);
    if (!w || w == capture) return previous;
    Window* old = capture;
    capture = w;
    // Capture is updated before WM_CAPTURECHANGED, so the old window's handler already sees the
    // new capture; lParam names the new window.
    if (old) SendMessageA(handleOf(old), WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return previous;
}

BOOL WINAPI ReleaseCapture() {
    Window* old = capture;
    // Cleared before the message, so the handler already sees no capture.
    capture = nullptr;
    if (old) SendMessageA(handleOf(old), WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND WINAPI GetCapture() {
    return handleOf(capture);
}

HWND WINAPI SetFocus(HWND hwnd) {
    Window* w = fromHandle(hwnd);
    HWND previous = handleOf(focus);
    // A null handle clears focus; a non-null handle that doesn't resolve changes nothing and
    // returns null.
    if (hwnd && !w) return nullptr;
    if (w == focus) return previous;
    Window* old = focus;
    focus = w;
    if (old) SendMessageA(handleOf(old), WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // The WM_KILLFOCUS handler may move focus elsewhere; WM_SETFOCUS is sent only if w still has
    // it.
    if (w && focus == w) SendMessageA(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return previous;
}

HWND WINAPI GetFocus() {
    return handleOf(focus);
}
