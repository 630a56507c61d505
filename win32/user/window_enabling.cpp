// Enabling and disabling windows.

#include <windows.h>

#include "win32/user/input.h"
#include "win32/user/window.h"

using namespace w32;
using namespace w32::user;

BOOL WINAPI IsWindowEnabled(HWND hwnd) {
    Window* w = fromHandle(hwnd);
    return w && w->enabled();
}

BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = fromHandle(hwnd);
    if (!w) return FALSE;
    // The result is the previous disabled state, not success.
    BOOL wasDisabled = !w->enabled();
    if (!enable) {
        // WM_CANCELMODE goes first. If the procedure destroys the window, nothing more happens.
        // Then capture held by w or any of its descendants is released.
        SendMessageA(hwnd, WM_CANCELMODE, 0, 0);
        if (!fromHandle(hwnd)) return wasDisabled;
        for (Window* c = captureWindow(); c; c = c->parent)
            if (c == w) ReleaseCapture();
    }
    // When the state would not change, no WM_ENABLE is sent.
    if (static_cast<bool>(enable) == !wasDisabled) return wasDisabled;
    if (enable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    SendMessageA(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}
