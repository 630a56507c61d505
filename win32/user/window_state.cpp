// Visibility, enabling, geometry, text, long values and the window tree, as the API reads them.

#include <windows.h>

#include <cstring>

#include "win32/user/current_display.h"
#include "win32/user/input.h"
#include "win32/user/metrics.h"
#include "win32/user/paint.h"
#include "win32/user/window.h"
#include "win32/user/window_class.h"

using namespace w32;
using namespace w32::user;

BOOL WINAPI ShowWindow(HWND hwnd, int cmdShow) {
    Window* w = fromHandle(hwnd);
    if (!w) return FALSE;
    bool wasVisible = w->visible();
    // Every command except SW_HIDE counts as showing. Asking for the state a window already has
    // sends nothing.
    bool show = cmdShow != SW_HIDE;
    if (show == wasVisible) return wasVisible;
    // WM_SHOWWINDOW is sent before the style changes. If the procedure destroys the window, the
    // old state is returned without touching it.
    SendMessageA(hwnd, WM_SHOWWINDOW, show, 0);
    if (!fromHandle(hwnd)) return wasVisible;
    if (show) {
        w->style |= WS_VISIBLE;
        // Only a top-level window has a surface to show or hide. A shown window then gets its
        // whole client area invalidated with erase.
        if (w->surface != kNoSurface) display().showSurface(w->surface, true);
        invalidate(w, w->clientSize(), true);
    } else {
        // The parent's area under the window is marked for repaint before WS_VISIBLE is cleared.
        if (w->parent) invalidateInParent(w);
        w->style &= ~WS_VISIBLE;
        if (w->surface != kNoSurface) display().showSurface(w->surface, false);
    }
    return wasVisible;
}

BOOL WINAPI UpdateWindow(HWND hwnd) {
    Window* w = fromHandle(hwnd);
    if (!w) return FALSE;
    // WM_PAINT is sent directly and only for this window, and only when it has a pending update.
    if (!w->update.empty()) SendMessageA(hwnd, WM_PAINT, 0, 0);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND hwnd) {
    return fromHandle(hwnd) != nullptr;
}

BOOL WINAPI IsWindowVisible(HWND hwnd) {
    // A window counts as visible only when it and every ancestor has WS_VISIBLE. The last check
    // makes a stale or null handle answer FALSE, since the loop never runs for it.
    for (Window* w = fromHandle(hwnd); w; w = w->parent)
        if (!w->visible()) return FALSE;
    return fromHandle(hwnd) != nullptr;
}

BOOL WINAPI IsWindowEnabled(HWND hwnd) {
    Window* w = fromHandle(hwnd);
    // A stale handle reads as not enabled.
    return w && w->enabled();
}

BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = fromHandle(hwnd);
    if (!w) return FALSE;
    // This is the previous disabled state, which is what the call returns.
    BOOL wasDisabled = !w->enabled();
    if (!enable) {
        // Before disabling, the procedure gets WM_CANCELMODE. If it destroys the window the call
        // stops there. Otherwise capture held by the window or any descendant is released.
        SendMessageA(hwnd, WM_CANCELMODE, 0, 0);
        if (!fromHandle(hwnd)) return wasDisabled;
        for (Window* c = captureWindow(); c; c = c->parent)
            if (c == w) ReleaseCapture();
    }
    // No change means no WM_ENABLE.
    if (static_cast<bool>(enable) == !wasDisabled) return wasDisabled;
    if (enable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    SendMessageA(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    Window* w = fromHandle(hwnd);
    if (!w) return FALSE;
    // A top-level window keeps its size and style-derived frame, and no message is sent.
    if (!w->parent) {
        // A top-level window keeps its surface size: our windows are not resizable.
        Rect outer = Rect::fromSize(x, y, w->rect.width(), w->rect.height());
        w->rect = outer;
        w->client = clientFromOuter(outer, w->style);
        return TRUE;
    }
    // Marking the parent first and the child's new client after repaints both where it was and
    // where it is.
    if (repaint && w->visible()) invalidateInParent(w);
    Rect before = w->client;
    // Children carry no frame, and negative sizes clamp to 0.
    w->rect = w->client = Rect::fromSize(x, y, width < 0 ? 0 : width, height < 0 ? 0 : height);
    if (repaint && w->visible()) invalidate(w, w->clientSize(), true);
    // Only a size change sends WM_SIZE, with the client width in the low word and the height in
    // the high word.
    if (before.width() != w->client.width() || before.height() != w->client.height())
        SendMessageA(hwnd, WM_SIZE, 0, MAKELPARAM(w->client.width(), w->client.height()));
    return TRUE;
}

HWND WINAPI GetParent(HWND hwnd) {
    Window* w = fromHandle(hwnd);
    if (!w) return nullptr;
    // A child answers its parent and a top-level window its owner.
    return handleOf(w->parent ? w->parent : w->owner);
}

HWND WINAPI GetWindow(HWND hwnd, UINT cmd) {
    Window* w = fromHandle(hwnd);
    if (!w) return nullptr;
    switch (cmd) {
        // firstChild is the topmost child, and nextSibling is the next one down the Z order.
        case GW_CHILD:
            return handleOf(w->firstChild);
        case GW_HWNDNEXT:
            return handleOf(w->nextSibling);
        case GW_OWNER:
            return handleOf(w->owner);
        case GW_HWNDFIRST:
            // A top-level window answers itself for first and last.
            return w->parent ? handleOf(w->parent->firstChild) : hwnd;
        case GW_HWNDLAST: {
            if (!w->parent) return hwnd;
            Window* c = w->parent->firstChild;
            // The parent's list holds at least w, so the walk to its bottom ends.
            while (c->nextSibling)
                c = c->nextSibling;
            return handleOf(c);
        }
        case GW_HWNDPREV: {
            // The topmost child and any top-level window have no previous sibling.
            if (!w->parent || w->parent->firstChild == w) return nullptr;
            Window* c = w->parent->firstChild;
            while (c->nextSibling != w)
                c = c->nextSibling;
            return handleOf(c);
        }
    }
    return nullptr;
}

HWND WINAPI GetDlgItem(HWND parent, int id) {
    Window* p = fromHandle(parent);
    if (!p) return nullptr;
    // Only immediate children are searched, and the topmost one with a matching id wins.
    for (Window* c = p->firstChild; c; c = c->nextSibling)
        if (c->id == id) return handleOf(c);
    return nullptr;
}

int WINAPI GetDlgCtrlID(HWND hwnd) {
    Window* w = fromHandle(hwnd);
    // A top-level window answers 0, whatever its id field holds.
    return w && w->parent ? w->id : 0;
}

LONG_PTR WINAPI GetWindowLongPtrA(HWND hwnd, int index) {
    Window* w = fromHandle(hwnd);
    if (!w) return 0;
    switch (index) {
        case GWL_ID:
            return w->id;
        case GWL_STYLE:
            // The cast through LONG sign-extends a style with bit 31 set.
            return static_cast<LONG>(w->style);
        case GWL_EXSTYLE:
            return static_cast<LONG>(w->exStyle);
        case GWLP_USERDATA:
            return w->userData;
        case GWLP_WNDPROC:
            return reinterpret_cast<LONG_PTR>(w->proc);
        case GWLP_HINSTANCE:
            return reinterpret_cast<LONG_PTR>(w->instance);
        case GWLP_HWNDPARENT:
            return reinterpret_cast<LONG_PTR>(GetParent(hwnd));
    }
    // Extra values are addressed by byte offset, aligned to sizeof(LONG_PTR) and inside the array;
    // anything else reads 0.
    if (index >= 0 && index % static_cast<int>(sizeof(LONG_PTR)) == 0 &&
        index / static_cast<int>(sizeof(LONG_PTR)) < kMaxWindowExtra)
        return w->extra[index / sizeof(LONG_PTR)];
    return 0;
}

LONG_PTR WINAPI SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    Window* w = fromHandle(hwnd);
    if (!w) return 0;
    // Reading first lets every branch answer the previous value.
    LONG_PTR old = GetWindowLongPtrA(hwnd, index);
    switch (index) {
        case GWL_ID:
            w->id = static_cast<int>(value);
            return old;
        case GWL_STYLE:
            w->style = static_cast<DWORD>(value);
            return old;
        case GWL_EXSTYLE:
            w->exStyle = static_cast<DWORD>(value);
            return old;
        case GWLP_USERDATA:
            w->userData = value;
            return old;
        case GWLP_WNDPROC:
            // Setting a null procedure is ignored.
            if (value) w->proc = reinterpret_cast<WNDPROC>(value);
            return old;
    }
    if (index >= 0 && index % static_cast<int>(sizeof(LONG_PTR)) == 0 &&
        index / static_cast<int>(sizeof(LONG_PTR)) < kMaxWindowExtra) {
        w->extra[index / sizeof(LONG_PTR)] = value;
        return old;
    }
    // Read-only or unknown indexes change nothing and answer 0.
    return 0;
}

LONG WINAPI GetWindowLongA(HWND hwnd, int index) {
    // Truncates to the low 32 bits.
    return static_cast<LONG>(GetWindowLongPtrA(hwnd, index));
}

LONG WINAPI SetWindowLongA(HWND hwnd, int index, LONG value) {
    return static_cast<LONG>(SetWindowLongPtrA(hwnd, index, value));
}

int WINAPI GetWindowTextA(HWND hwnd, LPSTR text, int maxCount) {
    if (!text || maxCount <= 0) return 0;
    // The buffer is emptied first, so a stale handle still leaves an empty string.
    text[0] = '\0';
    if (!fromHandle(hwnd)) return 0;
    // The text comes from the window's own WM_GETTEXT handling, with the capacity in wParam. The
    // answer is the count that procedure returns.
    return static_cast<int>(SendMessageA(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount),
                                         reinterpret_cast<LPARAM>(text)));
}

int WINAPI GetWindowTextLengthA(HWND hwnd) {
    // The length is whatever the procedure answers to WM_GETTEXTLENGTH.
    return static_cast<int>(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL WINAPI SetWindowTextA(HWND hwnd, LPCSTR text) {
    if (!fromHandle(hwnd)) return FALSE;
    // The result is the procedure's answer to WM_SETTEXT.
    return static_cast<BOOL>(SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)));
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
    // Only a child's rect needs its parent's screen origin added.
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
    // The window's own client origin on the screen is added here and subtracted in ScreenToClient.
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

// Immediate children only, hidden and disabled ones included: the first in Z order that
// contains the point; the parent itself when the point is inside it but on no child.
HWND WINAPI ChildWindowFromPoint(HWND parent, POINT point) {
    Window* p = fromHandle(parent);
    if (!p) return nullptr;
    Point at{point.x, point.y};
    // The point is in the parent's client coordinates. A child parent tests its client area. A
    // top-level parent tests its outer rect moved into client coordinates, so the frame counts:
    // rect {100,100,300,250} with client at 104,126 gives {-4,-26,196,124}.
    Rect outer = p->parent ? p->clientSize() : p->rect.offset(-p->client.left, -p->client.top);
    if (!outer.contains(at)) return nullptr;
    for (Window* c = p->firstChild; c; c = c->nextSibling)
        if (c->rect.contains(at)) return handleOf(c);
    return parent;
}

HWND WINAPI WindowFromPoint(POINT point) {
    Window* tops[kMaxWindows];
    int n = topLevelWindows(tops, kMaxWindows);
    // The newest visible top-level window is the front one.
    for (int i = n - 1; i >= 0; --i) {
        Window* top = tops[i];
        // The point moves into the top-level client's coordinates. Only the client area is
        // hit-tested, so a point on a frame goes on to older windows.
        Point at{point.x - top->client.left, point.y - top->client.top};
        if (!top->visible() || !top->clientSize().contains(at)) continue;
        Point local;
        // windowAt picks a descendant, and the top-level window itself answers when none is hit.
        Window* hit = windowAt(top, at, &local);
        return handleOf(hit ? hit : top);
    }
    return nullptr;
}

HWND WINAPI GetFocus() {
    return handleOf(focusWindow());
}

BOOL WINAPI CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    Window* d = fromHandle(dialog);
    if (!d) return FALSE;
    for (Window* c = d->firstChild; c; c = c->nextSibling) {
        // Immediate children with ids from firstId to lastId, both included, are set. The one
        // equal to checkId is checked and the rest unchecked. The result is TRUE even when none
        // matched.
        if (c->id < firstId || c->id > lastId) continue;
        SendMessageA(handleOf(c), BM_SETCHECK, c->id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return TRUE;
}

BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND button = GetDlgItem(dialog, id);
    if (!button) return FALSE;
    // The check state goes straight to the first immediate child with that id.
    SendMessageA(button, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT WINAPI IsDlgButtonChecked(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    if (!button) return 0;
    // The button's own answer to BM_GETCHECK is returned.
    return static_cast<UINT>(SendMessageA(button, BM_GETCHECK, 0, 0));
}
