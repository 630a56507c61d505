// A window's text, read and written through its own procedure.

#include <windows.h>

#include "win32/user/current_display.h"
#include "win32/user/window.h"

using namespace w32;
using namespace w32::user;

int WINAPI GetWindowTextA(HWND hwnd, LPSTR text, int maxCount) {
    if (!text || maxCount <= 0) return 0;
    // Emptying the buffer before the handle check leaves an empty string on failure.
    text[0] = '\0';
    if (!fromHandle(hwnd)) return 0;
    // The window's procedure fills the buffer, given the capacity in wParam, and its answer is the
    // returned count.
    return static_cast<int>(SendMessageA(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount),
                                         reinterpret_cast<LPARAM>(text)));
}

int WINAPI GetWindowTextLengthA(HWND hwnd) {
    // The window procedure decides the length.
    return static_cast<int>(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL WINAPI SetWindowTextA(HWND hwnd, LPCSTR text) {
    if (!fromHandle(hwnd)) return FALSE;
    // Success is whatever the procedure answers to WM_SETTEXT.
    return static_cast<BOOL>(SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)));
}

void w32::user::describeWindow(HWND hwnd, const char* text) {
    Window* w = fromHandle(hwnd);
    // Only a window with a display surface is described, and null text is sent as an empty string.
    if (w && w->surface != kNoSurface) display().describeSurface(w->surface, text ? text : "");
}
