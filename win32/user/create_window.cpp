// Creating and destroying windows.

#include <windows.h>

#include <cstring>

#include "win32/user/current_display.h"
#include "win32/user/framebuffer.h"
#include "win32/user/input.h"
#include "win32/user/metrics.h"
#include "win32/user/paint.h"
#include "win32/user/window.h"
#include "win32/user/window_class.h"

namespace w32::user {

namespace {

// Copies at most kMaxWindowText - 1 characters and always ends the text with a terminator, so a
// longer name is cut short; a null name leaves the text empty.
void copyText(char (&to)[kMaxWindowText], const char* from) {
    to[0] = '\0';
    if (!from) return;
    std::size_t n = strnlen(from, kMaxWindowText - 1);
    std::memcpy(to, from, n);
    to[n] = '\0';
}

// WM_PARENTNOTIFY for a child's creation or destruction, to each ancestor in turn.
void notifyAncestors(Window* child, UINT event) {
    // Each step checks the window whose parent is about to be told: for a child C in B in A, C's
    // flag stops every notice, while B's flag lets B hear but not A. The message always names the
    // original child and its id.
    for (Window* w = child; w->parent; w = w->parent) {
        if (w->exStyle & WS_EX_NOPARENTNOTIFY) return;
        SendMessageA(handleOf(w->parent), WM_PARENTNOTIFY, MAKEWPARAM(event, child->id),
                     reinterpret_cast<LPARAM>(handleOf(child)));
    }
}

// CW_USEDEFAULT in x also replaces y, and in width also replaces height; the default 640 x 480
// gives a 634 x 455 client area when the style has a caption.
void placeTopLevel(Window* w, int x, int y, int width, int height) {
    if (x == CW_USEDEFAULT) {
        x = kDefaultOrigin.x;
        y = kDefaultOrigin.y;
    }
    if (width == CW_USEDEFAULT) {
        width = kDefaultSize.x;
        height = kDefaultSize.y;
    }
    w->rect = Rect::fromSize(x, y, width, height);
    w->client = clientFromOuter(w->rect, w->style);
}

// Each child is unlinked before its subtree is freed, so the loop always sees the next first child
// and ends. Children go before their parent, and the surface and framebuffer are given back only
// when this window holds one.
void freeTree(Window* w) {
    while (w->firstChild) {
        Window* child = w->firstChild;
        unlinkChild(child);
        freeTree(child);
    }
    forgetWindow(w);
    if (w->surface != kNoSurface) display().destroySurface(w->surface);
    if (w->framebuffer >= 0) releaseFramebuffer(w->framebuffer);
    release(w);
}

void sendDestroy(Window* w) {
    // Marked before the message, so a DestroyWindow called from the handler returns at once; the
    // parent hears WM_DESTROY before its children.
    w->destroying = true;
    SendMessageA(handleOf(w), WM_DESTROY, 0, 0);
    for (Window* c = w->firstChild; c; c = c->nextSibling)
        sendDestroy(c);
}

void sendNcDestroy(Window* w) {
    // WM_NCDESTROY goes the other way: children first, the parent last.
    for (Window* c = w->firstChild; c; c = c->nextSibling)
        sendNcDestroy(c);
    SendMessageA(handleOf(w), WM_NCDESTROY, 0, 0);
}

}  // namespace

}  // namespace w32::user

using namespace w32;
using namespace w32::user;

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                            int y, int width, int height, HWND parentHandle, HMENU menu,
                            HINSTANCE instance, LPVOID param) {
    int classIndex = findClass(className);
    if (classIndex < 0) return nullptr;
    Window* parent = fromHandle(parentHandle);
    bool child = (style & WS_CHILD) != 0;
    // A child needs a live parent, and any non-null parent handle must resolve, for top-level
    // windows too.
    if (child && !parent) return nullptr;
    if (parentHandle && !parent) return nullptr;

    Window* w = allocate();
    if (!w) return nullptr;
    const WindowClass& cls = classAt(classIndex);
    w->classIndex = classIndex;
    w->proc = cls.proc;
    w->instance = instance;
    w->style = style;
    w->exStyle = exStyle;
    copyText(w->text, windowName);

    if (child) {
        if (x == CW_USEDEFAULT) x = y = 0;
        if (width == CW_USEDEFAULT) width = height = 0;
        // For a child the menu argument carries its control id.
        w->id = static_cast<int>(reinterpret_cast<std::intptr_t>(menu));
        // A child has no frame, so its outer and client rectangles are the same, in its parent's
        // client coordinates.
        w->rect = w->client = Rect::fromSize(x, y, width, height);
        appendChild(parent, w);
    } else {
        // The owner is the parent's top-level window, so a popup created over a control is owned
        // by the window that holds it.
        w->owner = parent ? topLevelOf(parent) : nullptr;
        placeTopLevel(w, x, y, width, height);
        w->framebuffer = acquireFramebuffer(w->client.width(), w->client.height());
        if (w->framebuffer < 0) {
            // Nothing else is held yet, so releasing the window is enough; once the framebuffer is
            // held, freeTree gives it back too.
            release(w);
            return nullptr;
        }
        SurfaceRequest request;
        request.title = w->text;
        request.screen = w->client;
        request.owner = w->owner ? w->owner->surface : kNoSurface;
        request.minimizeBox = (style & WS_MINIMIZEBOX) != 0;
        w->surface = display().createSurface(request);
        if (w->surface == kNoSurface) {
            freeTree(w);
            return nullptr;
        }
    }

    HWND hwnd = handleOf(w);
    CREATESTRUCTA cs{
        param,      instance,  menu,   parentHandle, height, width, y, x, static_cast<LONG>(style),
        windowName, className, exStyle};
    // A window procedure refuses creation by returning 0 from WM_NCCREATE or -1 from WM_CREATE;
    // WM_CREATE is not sent when WM_NCCREATE refuses.
    if (!SendMessageA(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) ||
        SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!fromHandle(hwnd)) return nullptr;  // it destroyed itself while being created
    // Ancestors hear of the child only once its creation has succeeded.
    if (child) notifyAncestors(w, WM_CREATE);

    if (w->style & WS_VISIBLE) {
        // The bit is cleared so that the window becomes visible through ShowWindow rather than by
        // its style alone.
        w->style &= ~WS_VISIBLE;
        ShowWindow(hwnd, SW_SHOW);
    }
    return hwnd;
}

BOOL WINAPI DestroyWindow(HWND hwnd) {
    Window* w = fromHandle(hwnd);
    // An unknown handle fails; a window already being destroyed reports success without starting
    // again.
    if (!w || w->destroying) return w ? TRUE : FALSE;

    // Owned windows go first, as their owner would otherwise leave them behind.
    Window* tops[kMaxWindows];
    int n = topLevelWindows(tops, kMaxWindows);
    // Every top-level window whose owner is w is destroyed first, each with the windows it owns in
    // turn.
    for (int i = n - 1; i >= 0; --i)
        if (tops[i]->owner == w) DestroyWindow(handleOf(tops[i]));

    if (w->parent) notifyAncestors(w, WM_DESTROY);
    // A parent's WM_PARENTNOTIFY handler may have destroyed the window already; then nothing is
    // left to do.
    if (!fromHandle(hwnd)) return TRUE;
    if (w->visible()) {
        // The parent's area under the window is invalidated so what lay beneath is repainted.
        if (w->parent) invalidateInParent(w);
        w->style &= ~WS_VISIBLE;
        if (w->surface != kNoSurface) display().showSurface(w->surface, false);
    }
    // Every WM_DESTROY goes out before any WM_NCDESTROY, and the tree leaves its parent only after
    // both, so handlers still find it in place.
    sendDestroy(w);
    sendNcDestroy(w);
    unlinkChild(w);
    freeTree(w);
    return TRUE;
}
