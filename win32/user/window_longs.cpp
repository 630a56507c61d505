// The window longs: the values GetWindowLong and SetWindowLong read and write, and the extra bytes.

#include <windows.h>

#include "win32/user/window.h"

using namespace w32;
using namespace w32::user;

LONG_PTR WINAPI GetWindowLongPtrA(HWND hwnd, int index) {
    Window* w = fromHandle(hwnd);
    if (!w) return 0;
    // Named indexes come first. GWLP_HWNDPARENT answers the parent, or the owner of a top-level
    // window, through GetParent.
    switch (index) {
        case GWL_ID:
            return w->id;
        case GWL_STYLE:
            // Going through LONG sign-extends on 64-bit, so a style with bit 31 set reads back
            // negative.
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
    // Any other index is a byte offset into the extra values. It must be non-negative and a
    // multiple of sizeof(LONG_PTR). With 8-byte values offset 16 reads extra[2]; an unaligned or
    // out-of-range offset reads 0.
    if (index >= 0 && index % static_cast<int>(sizeof(LONG_PTR)) == 0 &&
        index / static_cast<int>(sizeof(LONG_PTR)) < kMaxWindowExtra)
        return w->extra[index / sizeof(LONG_PTR)];
    return 0;
}

LONG_PTR WINAPI SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    Window* w = fromHandle(hwnd);
    if (!w) return 0;
    // The old value is read before the change, so every successful set returns what was there.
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
            // A null procedure is ignored, and the current one is still returned.
            if (value) w->proc = reinterpret_cast<WNDPROC>(value);
            return old;
    }
    if (index >= 0 && index % static_cast<int>(sizeof(LONG_PTR)) == 0 &&
        index / static_cast<int>(sizeof(LONG_PTR)) < kMaxWindowExtra) {
        w->extra[index / sizeof(LONG_PTR)] = value;
        return old;
    }
    // Indexes such as GWLP_HINSTANCE and GWLP_HWNDPARENT fail the offset test and change nothing.
    return 0;
}

LONG WINAPI GetWindowLongA(HWND hwnd, int index) {
    // Only the low 32 bits survive on 64-bit.
    return static_cast<LONG>(GetWindowLongPtrA(hwnd, index));
}

LONG WINAPI SetWindowLongA(HWND hwnd, int index, LONG value) {
    return static_cast<LONG>(SetWindowLongPtrA(hwnd, index, value));
}
