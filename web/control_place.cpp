/*
 * Finds a control of the main window by id, searching its descendants depth first, and measures
 * the part of it that shows: its client rectangle in screen pixels, cut down by each ancestor's
 * client area in turn, then moved into the main window's client pixels.
 */
#include "web/control_place.h"

#include "shell/main_window.h"

namespace web {

namespace {

HWND FindControl(HWND parent, int id) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetDlgCtrlID(child) == id) return child;
        if (HWND inner = FindControl(child, id)) return inner;
    }
    return nullptr;
}

}  // namespace

bool ControlVisiblePart(int id, RECT& visible) {
    HWND control = hwndMain ? FindControl(hwndMain, id) : nullptr;
    if (!control) return false;
    GetClientRect(control, &visible);
    POINT origin{0, 0};
    ClientToScreen(control, &origin);
    OffsetRect(&visible, origin.x, origin.y);
    for (HWND up = GetParent(control); up; up = GetParent(up)) {
        RECT client;
        GetClientRect(up, &client);
        POINT o{0, 0};
        ClientToScreen(up, &o);
        OffsetRect(&client, o.x, o.y);
        IntersectRect(&visible, &visible, &client);
    }
    POINT main{0, 0};
    ClientToScreen(hwndMain, &main);
    // Example: with the main window's client origin at screen (100, 50), a visible left edge at
    // screen x 130 becomes 30.
    OffsetRect(&visible, -main.x, -main.y);
    return !IsRectEmpty(&visible);
}

}  // namespace web
