/*
 * Builds what the screen shows over the main window's client area. When no other visible top-level
 * window has pixels, the main window's own canvas is returned as it is. Otherwise that canvas is
 * copied into scratch, and each other such window, in stacking order, gets a classic frame and
 * caption drawn through GDI at its outer position, then has its client pixels copied in at its
 * client position. Both positions are measured from the main client area's screen origin.
 */
#include "win32/testing/screen.h"

#include <cstring>

#include "win32/controls/classic_look.h"
#include "win32/gdi/gdi.h"
#include "win32/user/framebuffer.h"
#include "win32/user/metrics.h"
#include "win32/user/window.h"

namespace w32::testing {

namespace {

// Close box size in pixels, and the caption text's distance from the caption's left edge.
constexpr int kCloseBoxWidth = 16;
constexpr int kCloseBoxHeight = 14;
constexpr int kCaptionTextIndent = 3;

// The caption's font: the controls' face in bold, made once, as GDI keeps it across start-ups.
HFONT captionFont() {
    static HFONT font =
        CreateFontA(13, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "DejaVu Sans");
    return font;
}

// Clips the copy to to's bounds and shifts source rows and columns by the same offset, so a window
// partly outside the picture copies only its visible part: at = (-5, 3) makes target.left 0,
// reading from column 5, row y - 3.
void copyPixels(const Canvas& from, const Canvas& to, Point at) {
    const Rect target = Rect::fromSize(at.x, at.y, from.width, from.height).intersect(to.bounds());
    if (target.empty()) return;
    for (int y = target.top; y < target.bottom; ++y)
        std::memcpy(to.row(y) + target.left, from.row(y - at.y) + (target.left - at.x),
                    sizeof(Pixel) * target.width());
}

// The close box: a raised button with a cross, as a classic dialog's title bar has it.
void drawCloseBox(HDC hdc, const RECT& caption) {
    // The box sits 2 pixels inside the caption's top and right edges.
    const RECT box{caption.right - 2 - kCloseBoxWidth, caption.top + 2, caption.right - 2,
                   caption.top + 2 + kCloseBoxHeight};
    controls::fillSystem(hdc, box, COLOR_BTNFACE);
    controls::bevel(hdc, box, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW);
    controls::bevel(hdc, {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, COLOR_3DLIGHT,
                    COLOR_BTNSHADOW);
    HGDIOBJ kept = SelectObject(hdc, controls::systemPen(COLOR_BTNTEXT));
    const int left = box.left + 4;
    const int top = box.top + 3;
    const int size = 7;
    // Two diagonals, each drawn twice one pixel apart for a two-pixel stroke; the second runs from
    // size - 1 to -1 because LineTo leaves out its end point, so both cover the same seven
    // columns.
    for (int dx = 0; dx < 2; ++dx) {
        MoveToEx(hdc, left + dx, top, nullptr);
        LineTo(hdc, left + dx + size, top + size);
        MoveToEx(hdc, left + dx + size - 1, top, nullptr);
        LineTo(hdc, left + dx - 1, top + size);
    }
    SelectObject(hdc, kept);
}

// The frame and title bar of a window whose outer rectangle starts at `at` in out.
void drawFrame(const Canvas& out, Point at, HWND hwnd) {
    RECT outer;
    GetWindowRect(hwnd, &outer);
    const int width = outer.right - outer.left;
    const int side = GetSystemMetrics(SM_CXFIXEDFRAME);
    const int edge = GetSystemMetrics(SM_CYFIXEDFRAME);
    const int captionHeight = GetSystemMetrics(SM_CYCAPTION);
    // Origin at `at` and clipped to out, so the frame below is drawn in window coordinates from 0,
    // 0.
    HDC hdc = gdi::openDc(out, at, out.bounds());
    if (!hdc) return;
    const RECT whole{0, 0, width, outer.bottom - outer.top};
    controls::fillSystem(hdc, whole, COLOR_BTNFACE);
    controls::bevel(hdc, whole, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
    controls::bevel(hdc, {1, 1, whole.right - 1, whole.bottom - 1}, COLOR_BTNHIGHLIGHT,
                    COLOR_BTNSHADOW);
    // The caption's last row is the frame's face, as in the classic look.
    const RECT caption{side, edge, width - side, edge + captionHeight - 1};
    controls::fillSystem(hdc, caption, COLOR_ACTIVECAPTION);

    char text[kMaxWindowText];
    const int length = GetWindowTextA(hwnd, text, sizeof text);
    SelectObject(hdc, captionFont());
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_CAPTIONTEXT));
    // Room is reserved for the close box even when none is drawn; fittingCount keeps only the
    // characters that fit.
    const int textRoom = caption.right - caption.left - kCaptionTextIndent - kCloseBoxWidth - 4;
    const int shown = controls::fittingCount(hdc, text, length, textRoom);
    const SIZE size = controls::textSize(hdc, text, shown);
    // Centred vertically: a caption rect 17 high and text 13 high put the text 2 pixels below its
    // top.
    TextOutA(hdc, caption.left + kCaptionTextIndent,
             caption.top + (caption.bottom - caption.top - size.cy) / 2, text, shown);
    if (GetWindowLongA(hwnd, GWL_STYLE) & WS_SYSMENU) drawCloseBox(hdc, caption);
    gdi::closeDc(hdc);
}

}  // namespace

Canvas screenPicture(HWND mainWindow, std::vector<Pixel>& scratch) {
    user::Window* main = user::fromHandle(mainWindow);
    if (!main || main->framebuffer < 0) return {};
    const Canvas& own = user::framebufferCanvas(main->framebuffer);
    user::Window* tops[kMaxWindows];
    const int count = user::topLevelWindows(tops, kMaxWindows);
    bool covered = false;
    // A composition is needed only if some other visible top-level window has a framebuffer.
    for (int i = 0; i < count; ++i)
        covered = covered || (tops[i] != main && tops[i]->visible() && tops[i]->framebuffer >= 0);
    if (!covered) return own;

    // The returned canvas points into scratch, so scratch must outlive it, and a later resize may
    // move the pixels.
    scratch.resize(static_cast<std::size_t>(own.width) * own.height);
    const Canvas out{scratch.data(), own.width, own.height, own.width};
    copyPixels(own, out, {0, 0});
    // The main client area's screen position, which every other window is placed against.
    POINT origin{0, 0};
    ClientToScreen(mainWindow, &origin);
    // Later top-level windows lie above earlier ones, as the boxes open one inside another.
    for (int i = 0; i < count; ++i) {
        user::Window* w = tops[i];
        if (w == main || !w->visible() || w->framebuffer < 0) continue;
        HWND hwnd = user::handleOf(w);
        RECT outer;
        POINT client{0, 0};
        GetWindowRect(hwnd, &outer);
        ClientToScreen(hwnd, &client);
        // The frame goes first so the client pixels copied next land inside it.
        if (user::hasCaption(w->style))
            drawFrame(out, {outer.left - origin.x, outer.top - origin.y}, hwnd);
        copyPixels(user::framebufferCanvas(w->framebuffer), out,
                   {client.x - origin.x, client.y - origin.y});
    }
    return out;
}

}  // namespace w32::testing
