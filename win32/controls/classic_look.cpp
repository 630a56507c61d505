/*
 * Drawing helpers shared by the controls: four cached pens, system-colour fills, bevels and text
 * measurement on a device context. The pens are made once by createPens and then found by colour
 * index in systemPen. When GDI fails, the measuring helpers return fallbacks: 13 for the line
 * height and zero for a text size.
 */
#include "win32/controls/classic_look.h"

#include "win32/controls/text_fit.h"

namespace w32::controls {

namespace {

constexpr int kControlFontHeight = 13;  // the cell of DEFAULT_GUI_FONT

struct SystemPen {
    int colorIndex;
    HPEN pen;
};

SystemPen pens[] = {
    {COLOR_BTNSHADOW, nullptr},
    {COLOR_BTNHIGHLIGHT, nullptr},
    {COLOR_BTNTEXT, nullptr},
    {COLOR_GRAYTEXT, nullptr},
};

}  // namespace

bool createPens() {
    for (SystemPen& p : pens) {
        // Pens already made are kept, so a second call creates none. The first failure stops the
        // loop and leaves later entries null, and systemPen then answers with the black pen.
        if (!p.pen) p.pen = CreatePen(PS_SOLID, 1, GetSysColor(p.colorIndex));
        if (!p.pen) return false;
    }
    return true;
}

HPEN systemPen(int colorIndex) {
    for (const SystemPen& p : pens)
        if (p.colorIndex == colorIndex && p.pen) return p.pen;
    return static_cast<HPEN>(GetStockObject(BLACK_PEN));
}

HFONT controlFont(HFONT chosen) {
    return chosen ? chosen : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void fillSystem(HDC hdc, const RECT& rect, int colorIndex) {
    FillRect(hdc, &rect, GetSysColorBrush(colorIndex));
}

void bevel(HDC hdc, const RECT& r, int topLeftColor, int bottomRightColor) {
    // Bottom and right are drawn last and take the corners. Example: {0,0,4,3} gives a top row
    // over x 0..2 and a right column at x 3.
    if (r.right - r.left < 1 || r.bottom - r.top < 1) return;
    fillSystem(hdc, {r.left, r.top, r.right - 1, r.top + 1}, topLeftColor);
    fillSystem(hdc, {r.left, r.top, r.left + 1, r.bottom - 1}, topLeftColor);
    fillSystem(hdc, {r.left, r.bottom - 1, r.right, r.bottom}, bottomRightColor);
    fillSystem(hdc, {r.right - 1, r.top, r.right, r.bottom}, bottomRightColor);
}

int fittingCount(HDC hdc, const char* text, int count, int width) {
    return longestFittingPrefix(count, width, [&](int n) { return textSize(hdc, text, n).cx; });
}

int lineHeight(HDC hdc) {
    TEXTMETRICA tm{};
    return GetTextMetricsA(hdc, &tm) && tm.tmHeight > 0 ? tm.tmHeight : kControlFontHeight;
}

SIZE textSize(HDC hdc, const char* text, int count) {
    SIZE size{0, 0};
    if (!GetTextExtentPoint32A(hdc, text, count, &size)) size = {0, 0};
    return size;
}

}  // namespace w32::controls
