// Finding windows in the tree: handles, parents, siblings, owners, children by id.

#include <windows.h>

#include "win32/user/window.h"

using namespace w32;
using namespace w32::user;

BOOL WINAPI IsWindow(HWND hwnd) {
    return fromHandle(hwnd) != nullptr;
}

HWND WINAPI GetParent(HWND hwnd) {
    Window* w = fromHandle(hwnd);
    if (!w) return nullptr;
    // Falls back to the owner when there is no parent, so a top-level owned window reports its
    // owner rather than nothing.
    return handleOf(w->parent ? w->parent : w->owner);
}

HWND WINAPI GetWindow(HWND hwnd, UINT cmd) {
    Window* w = fromHandle(hwnd);
    if (!w) return nullptr;
    switch (cmd) {
        case GW_CHILD:
            return handleOf(w->firstChild);
        case GW_HWNDNEXT:
            return handleOf(w->nextSibling);
        case GW_OWNER:
            return handleOf(w->owner);
        case GW_HWNDFIRST:
            // A window without a parent is treated as the only member of its sibling list, so it
            // is its own first and last sibling.
            return w->parent ? handleOf(w->parent->firstChild) : hwnd;
        case GW_HWNDLAST: {
            if (!w->parent) return hwnd;
            Window* c = w->parent->firstChild;
            // The parent's child list cannot be empty here because it holds w, so the walk to its
            // tail always ends.
            while (c->nextSibling)
                c = c->nextSibling;
            return handleOf(c);
        }
        case GW_HWNDPREV: {
            // The first child has no predecessor, so null is returned for it.
            if (!w->parent || w->parent->firstChild == w) return nullptr;
            Window* c = w->parent->firstChild;
            // The linear scan stops because w is known to be in the parent's list.
            while (c->nextSibling != w)
                c = c->nextSibling;
            return handleOf(c);
        }
    }
    // Any command not handled above yields null.
    return nullptr;
}

HWND WINAPI GetDlgItem(HWND parent, int id) {
    Window* p = fromHandle(parent);
    if (!p) return nullptr;
    // Only direct children are searched, and if ids repeat the earliest child in sibling order
    // wins.
    for (Window* c = p->firstChild; c; c = c->nextSibling)
        if (c->id == id) return handleOf(c);
    return nullptr;
}

int WINAPI GetDlgCtrlID(HWND hwnd) {
    Window* w = fromHandle(hwnd);
    // A top-level window reports 0 whatever its id field holds.
    return w && w->parent ? w->id : 0;
}
