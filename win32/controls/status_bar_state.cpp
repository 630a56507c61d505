/*
 * Holds status bar records in a fixed pool, found by window handle, and works out each part's
 * rectangles from the parts' right edges. A null handle marks a free record. partCell walks the
 * edges left to right, and partBorder trims that cell for the bevel.
 */
#include "win32/controls/status_bar_state.h"

#include <algorithm>

namespace w32::controls {

namespace {
StatusBar pool[kMaxStatusBars];
}

StatusBar* acquireStatusBar(HWND hwnd) {
    if (!hwnd) return nullptr;
    for (StatusBar& bar : pool) {
        if (bar.hwnd) continue;
        bar = StatusBar{};
        bar.hwnd = hwnd;
        return &bar;
    }
    return nullptr;
}

void releaseStatusBar(HWND hwnd) {
    if (StatusBar* bar = statusBarOf(hwnd)) bar->hwnd = nullptr;
}

StatusBar* statusBarOf(HWND hwnd) {
    if (!hwnd) return nullptr;
    for (StatusBar& bar : pool)
        if (bar.hwnd == hwnd) return &bar;
    return nullptr;
}

RECT partCell(const StatusBar& bar, int part, const RECT& client) {
    // Edges run left to right; one that goes back is held at its neighbour's, making the part
    // empty instead of reaching over it.
    LONG left = client.left;
    LONG right = client.left;
    for (int i = 0; i <= part && i < bar.partCount; ++i) {
        left = right;
        int edge = bar.parts[i].right;
        // Edges 100, 60 and -1 in a 300-wide client give cells 0 to 100, 100 to 100 and 100 to
        // 300.
        right = edge < 0 ? client.right : std::clamp<LONG>(edge, left, client.right);
    }
    if (part < 0 || part >= bar.partCount) return {0, 0, 0, 0};
    return {left, client.top, right, client.bottom};
}

RECT partBorder(const StatusBar& bar, int part, const RECT& client) {
    RECT cell = partCell(bar, part, client);
    // A cell narrower than kPartGap gets a zero-width border, not an inverted one.
    RECT border{cell.left, cell.top + kPartTop, cell.right - kPartGap, cell.bottom};
    if (border.right < border.left) border.right = border.left;
    if (border.bottom < border.top) border.bottom = border.top;
    return border;
}

RECT gripRect(const RECT& client) {
    int size = client.bottom - client.top;
    return {std::max(client.left, client.right - size), client.top, client.right, client.bottom};
}

}  // namespace w32::controls
