// The paint cycle: update rectangles, WM_PAINT order, BeginPaint and EndPaint, presenting.

#include "win32/user/paint.h"

#include <windows.h>

#include "win32/gdi/gdi.h"
#include "win32/user/current_display.h"
#include "win32/user/framebuffer.h"
#include "win32/user/window.h"

namespace w32::user {

// Adds area, given in w's client coordinates and first clipped to the client area, to w's single
// update rectangle. unite grows it to the bounding box: a pending {0,0,10,10} plus {20,20,30,30}
// becomes {0,0,30,30}. The erase request only accumulates, so a later call with erase false does
// not cancel an earlier true.
void invalidate(Window* w, Rect area, bool erase) {
    area = area.intersect(w->clientSize());
    if (area.empty()) return;
    w->update = w->update.unite(area);
    w->erasePending = w->erasePending || erase;
    // With WS_CLIPCHILDREN the children are not touched. Otherwise each visible child gets the
    // same area moved into its own client coordinates, recursively.
    if (w->style & WS_CLIPCHILDREN) return;
    for (Window* c = w->firstChild; c; c = c->nextSibling) {
        // A child whose client starts at 5,8 in the parent turns a parent area {10,10,20,20} into
        // {5,2,15,12}, which the child's own call then clips to its size.
        if (c->visible()) invalidate(c, area.offset(-c->client.left, -c->client.top), erase);
    }
}

void invalidateInParent(Window* child) {
    // The child's outer rectangle is already in the parent's client coordinates, so it passes
    // unchanged. The parent's area under it is marked for erasing.
    if (child->parent) invalidate(child->parent, child->rect, true);
}

namespace {

// Depth-first: a visible window with a pending update is chosen before any of its descendants, and
// a hidden window hides its whole subtree.
Window* firstToPaint(Window* w) {
    if (!w->visible()) return nullptr;
    if (!w->update.empty()) return w;
    // The sibling list starts at the topmost child, so it is copied into an array to be walked
    // backwards.
    Window* children[kMaxWindows];
    int n = 0;
    for (Window* c = w->firstChild; c; c = c->nextSibling)
        children[n++] = c;
    for (int i = n - 1; i >= 0; --i)  // from the bottom of the Z order up
        if (Window* found = firstToPaint(children[i])) return found;
    return nullptr;
}

// A paint's clip: the update area as far as it can be seen, in framebuffer pixels.
Rect clipInFramebuffer(const Window* w, Rect area) {
    // visibleClient is in the window's own client coordinates, and adding its origin within the
    // top-level window moves the clip into that top-level's framebuffer pixels.
    Point origin = originInTopLevel(w);
    return visibleClient(w).intersect(area).offset(origin.x, origin.y);
}

}  // namespace

// Top-level trees are searched in creation order. The first window found with a pending update is
// returned, and null means nothing is waiting to paint.
Window* windowToPaint() {
    Window* tops[kMaxWindows];
    int n = topLevelWindows(tops, kMaxWindows);
    for (int i = 0; i < n; ++i)
        if (Window* w = firstToPaint(tops[i])) return w;
    return nullptr;
}

void presentAll() {
    Window* tops[kMaxWindows];
    int n = topLevelWindows(tops, kMaxWindows);
    for (int i = 0; i < n; ++i) {
        Window* top = tops[i];
        // A top-level window with no framebuffer slot (-1) has nothing to present.
        if (top->framebuffer < 0) continue;
        // takeDirty hands the callback the framebuffer's dirty rectangles, and the callback sends
        // them to the display for this window's surface.
        takeDirty(top->framebuffer, [&](const Canvas& canvas, const Rect* rects, int count) {
            return display().present(top->surface, canvas, rects, count);
        });
    }
}

}  // namespace w32::user

using namespace w32;
using namespace w32::user;

BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    // A null handle marks the whole client area of every top-level window, and of their children
    // as invalidate decides.
    if (!hwnd) {
        Window* tops[kMaxWindows];
        int n = topLevelWindows(tops, kMaxWindows);
        for (int i = 0; i < n; ++i)
            invalidate(tops[i], tops[i]->clientSize(), erase);
        return TRUE;
    }
    Window* w = fromHandle(hwnd);
    if (!w) return FALSE;
    // A null rect means the whole client area.
    Rect area = rect ? Rect{rect->left, rect->top, rect->right, rect->bottom} : w->clientSize();
    invalidate(w, area, erase != FALSE);
    return TRUE;
}

BOOL WINAPI ValidateRect(HWND hwnd, const RECT* rect) {
    Window* w = fromHandle(hwnd);
    if (!w) return FALSE;
    // The update area is one rectangle: validating part of it keeps the whole.
    Rect area = rect ? Rect{rect->left, rect->top, rect->right, rect->bottom} : w->clientSize();
    // The update is cleared only when the given area covers all of it. Validating {0,0,50,20}
    // against a pending {0,0,50,50} changes nothing.
    if (area.intersect(w->update) == w->update) {
        w->update = {};
        w->erasePending = false;
    }
    return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT rect, BOOL /*erase*/) {
    Window* w = fromHandle(hwnd);
    if (!w) return FALSE;
    if (rect) *rect = {w->update.left, w->update.top, w->update.right, w->update.bottom};
    // The erase argument is ignored. The rectangle is written even when it is empty, and the
    // result says whether anything is pending.
    return !w->update.empty();
}

HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
    Window* w = fromHandle(hwnd);
    if (!w || !paint) return nullptr;
    Window* top = topLevelOf(w);
    Rect area = w->update;
    bool erase = w->erasePending;
    // The update is taken and cleared before any message goes out, so an invalidation made during
    // WM_ERASEBKGND or the paint starts a fresh update instead of being wiped.
    w->update = {};
    w->erasePending = false;

    Rect clip = clipInFramebuffer(w, area);
    const Canvas& canvas = framebufferCanvas(top->framebuffer);
    HDC hdc = gdi::openDc(canvas, originInTopLevel(w), clip);
    // The clip is marked dirty at once, so whatever the paint draws appears at the next
    // presentAll.
    markDirty(top->framebuffer, clip);

    *paint = PAINTSTRUCT{};
    paint->hdc = hdc;
    paint->rcPaint = {area.left, area.top, area.right, area.bottom};
    paint->fErase = FALSE;
    // No erase message is sent when no erase was pending or no context opened. fErase becomes TRUE
    // when the procedure answers 0, meaning it did not erase.
    if (erase && hdc)
        paint->fErase = SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) == 0;
    return hdc;
}

BOOL WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
    if (!fromHandle(hwnd) || !paint) return FALSE;
    // Only the context is closed here, because BeginPaint already emptied the update.
    if (paint->hdc) gdi::closeDc(paint->hdc);
    return TRUE;
}

HDC WINAPI GetDC(HWND hwnd) {
    // The screen's context: the desktop owns the screen, so it only measures and draws nowhere.
    if (!hwnd) return gdi::openDc(Canvas{}, Point{}, Rect{});
    Window* w = fromHandle(hwnd);
    if (!w) return nullptr;
    Window* top = topLevelOf(w);
    // The clip covers the visible part of the whole client area, not just a pending update.
    Rect clip = clipInFramebuffer(w, w->clientSize());
    // Whatever is drawn through it shows at the next present.
    markDirty(top->framebuffer, clip);
    return gdi::openDc(framebufferCanvas(top->framebuffer), originInTopLevel(w), clip);
}

int WINAPI ReleaseDC(HWND /*hwnd*/, HDC hdc) {
    // The window is ignored. Any non-null context is closed and the answer is 1.
    if (!hdc) return 0;
    gdi::closeDc(hdc);
    return 1;
}
