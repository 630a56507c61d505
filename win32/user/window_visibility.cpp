// Showing and hiding windows, and painting one at once.

#include <windows.h>

#include "win32/user/current_display.h"
#include "win32/user/paint.h"
#include "win32/user/window.h"

using namespace w32;
using namespace w32::user;

BOOL WINAPI ShowWindow(HWND hwnd, int cmdShow) {
    Window* w = fromHandle(hwnd);
    if (!w) return FALSE;
    bool wasVisible = w->visible();
    bool show = cmdShow != SW_HIDE;
    // When the state already matches, no message is sent and the previous visibility is returned
    // unchanged.
    if (show == wasVisible) return wasVisible;
    SendMessageA(hwnd, WM_SHOWWINDOW, show, 0);
    // The WM_SHOWWINDOW handler may destroy the window, so the handle is looked up again before w
    // is touched.
    if (!fromHandle(hwnd)) return wasVisible;
    if (show) {
        w->style |= WS_VISIBLE;
        if (w->surface != kNoSurface) display().showSurface(w->surface, true);
        invalidate(w, w->clientSize(), true);
    } else {
        // The parent is invalidated before WS_VISIBLE is cleared.
        if (w->parent) invalidateInParent(w);
        w->style &= ~WS_VISIBLE;
        if (w->surface != kNoSurface) display().showSurface(w->surface, false);
    }
    return wasVisible;
}

BOOL WINAPI UpdateWindow(HWND hwnd) {
    Window* w = fromHandle(hwnd);
    if (!w) return FALSE;
    // Paints at once only when the update region is non-empty; TRUE is returned either way.
    if (!w->update.empty()) SendMessageA(hwnd, WM_PAINT, 0, 0);
    return TRUE;
}

BOOL WINAPI IsWindowVisible(HWND hwnd) {
    // Visible only if the window and every ancestor up to the top-level one report visible().
    for (Window* w = fromHandle(hwnd); w; w = w->parent)
        if (!w->visible()) return FALSE;
    // A null lookup also leaves the loop without returning FALSE, so this check makes an invalid
    // handle return FALSE.
    return fromHandle(hwnd) != nullptr;
}
