// Where windows lie: moving them, their rectangles, and converting points to and from the screen.

#include <windows.h>

#include "win32/user/metrics.h"
#include "win32/user/paint.h"
#include "win32/user/window.h"

using namespace w32;
using namespace w32::user;

BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    Window* w = fromHandle(hwnd);
    if (!w) return FALSE;
    // A top-level window only moves: its size is kept, its client is recomputed from the frame
    // style, and it gets no repaint and no WM_SIZE.
    if (!w->parent) {
        // A top-level window keeps its surface size: our windows are not resizable.
        Rect outer = Rect::fromSize(x, y, w->rect.width(), w->rect.height());
        w->rect = outer;
        w->client = clientFromOuter(outer, w->style);
        return TRUE;
    }
    // The parent area at the old place is marked before the move and the child's new client after
    // it, so both old and new pixels repaint.
    if (repaint && w->visible()) invalidateInParent(w);
    Rect before = w->client;
    // A child has no frame, so its outer and client rectangles are equal. A negative width or
    // height becomes 0.
    w->rect = w->client = Rect::fromSize(x, y, width < 0 ? 0 : width, height < 0 ? 0 : height);
    if (repaint && w->visible()) invalidate(w, w->clientSize(), true);
    // WM_SIZE is sent only when the size changes; a pure move sends none.
    if (before.width() != w->client.width() || before.height() != w->client.height())
        SendMessageA(hwnd, WM_SIZE, 0, MAKELPARAM(w->client.width(), w->client.height()));
    return TRUE;
}

BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect) {
    Window* w = fromHandle(hwnd);
    if (!w || !rect) return FALSE;
    *rect = {0, 0, w->client.width(), w->client.height()};
    return TRUE;
}

BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT rect) {
    Window* w = fromHandle(hwnd);
    if (!w || !rect) return FALSE;
    Rect r = w->rect;
    // A child's rect is in its parent's client coordinates, so the parent's screen origin is
    // added. A top-level rect is already on the screen.
    if (w->parent) {
        Point o = screenOrigin(w->parent);
        r = r.offset(o.x, o.y);
    }
    *rect = {r.left, r.top, r.right, r.bottom};
    return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT point) {
    Window* w = fromHandle(hwnd);
    if (!w || !point) return FALSE;
    // Adds the client origin's screen position. ScreenToClient subtracts the same origin, so each
    // undoes the other.
    Point o = screenOrigin(w);
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hwnd, LPPOINT point) {
    Window* w = fromHandle(hwnd);
    if (!w || !point) return FALSE;
    Point o = screenOrigin(w);
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}
