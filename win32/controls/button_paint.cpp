/*
 * Paints push buttons, radio buttons and group boxes straight into a device context, using the
 * drawing helpers of classic_look. buttonKind turns a window style into a kind, and paintButton
 * picks the painter for it. Each painter reads the button's text from the window itself. Push and
 * radio painters fill their whole client area first, while a group box leaves its inside
 * unpainted.
 */
#include "win32/controls/button_paint.h"

#include "win32/controls/classic_look.h"

namespace w32::controls {

namespace {

constexpr int kRadioMark = 13;    // the round mark's diameter
constexpr int kRadioDot = 5;      // the dot of a checked mark
constexpr int kRadioTextGap = 5;  // between the mark and the text
constexpr int kCaptionIndent = 8;
constexpr int kCaptionPadding = 2;  // of the caption's cell on each side

// A text longer than the buffer is cut by GetWindowTextA. The returned length, not a terminating
// zero, bounds every draw below.
struct Text {
    char chars[256];
    int length;
};

Text windowText(HWND hwnd) {
    Text t{};
    t.length = GetWindowTextA(hwnd, t.chars, sizeof t.chars);
    return t;
}

// Transparent mode lets the face fill show behind the letters. Disabled buttons draw their text
// grey.
void prepareText(HDC hdc, const ButtonLook& look) {
    SelectObject(hdc, controlFont(look.font));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(look.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
}

void paintPush(HWND hwnd, HDC hdc, const ButtonLook& look) {
    RECT r;
    GetClientRect(hwnd, &r);
    fillSystem(hdc, r, COLOR_BTNFACE);
    // A default button gets an extra dark outer frame, and the usual two bevels move one pixel
    // inwards.
    if (look.kind == ButtonKind::DefaultPush) {
        bevel(hdc, r, COLOR_BTNTEXT, COLOR_BTNTEXT);
        InflateRect(&r, -1, -1);
    }
    // Pushed, the outer bevel puts the dark shadow top-left and the highlight bottom-right, the
    // reverse of the raised face, so the face looks sunk.
    if (look.pushed) {
        bevel(hdc, r, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT);
        InflateRect(&r, -1, -1);
        bevel(hdc, r, COLOR_BTNSHADOW, COLOR_3DLIGHT);
    } else {
        bevel(hdc, r, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW);
        InflateRect(&r, -1, -1);
        bevel(hdc, r, COLOR_3DLIGHT, COLOR_BTNSHADOW);
    }
    // Example: a 75x23 plain button is at {1,1,74,22} after the bevels, so its text area is
    // {3,2,72,21}, 69 pixels wide.
    InflateRect(&r, -2, -1);

    prepareText(hdc, look);
    Text t = windowText(hwnd);
    // Text wider than the face is cut to the characters that fit, with no ellipsis.
    int count = fittingCount(hdc, t.chars, t.length, r.right - r.left);
    SIZE size = textSize(hdc, t.chars, count);
    int shift = look.pushed ? 1 : 0;  // a pushed face seems to sink under the pointer
    // Example: 69 pixels of room and 40 of text give x = 3 + 14 = 17, or 18 while pushed.
    int x = r.left + (r.right - r.left - size.cx) / 2 + shift;
    int y = r.top + (r.bottom - r.top - lineHeight(hdc)) / 2 + shift;
    TextOutA(hdc, x, y, t.chars, count);
}

void paintRadio(HWND hwnd, HDC hdc, const ButtonLook& look) {
    RECT r;
    GetClientRect(hwnd, &r);
    fillSystem(hdc, r, COLOR_BTNFACE);

    // Example: a client 20 high puts the 13-pixel mark at top 3.
    int top = (r.bottom - kRadioMark) / 2;
    bool white = look.enabled && !look.pushed;
    SelectObject(hdc, systemPen(COLOR_BTNSHADOW));
    SelectObject(hdc, GetSysColorBrush(white ? COLOR_WINDOW : COLOR_BTNFACE));
    Ellipse(hdc, 0, top, kRadioMark, top + kRadioMark);
    if (look.checked) {
        int ink = look.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
        // (13 - 5) / 2 = 4, so the dot is centred inside the ring.
        int inset = (kRadioMark - kRadioDot) / 2;
        SelectObject(hdc, systemPen(ink));
        SelectObject(hdc, GetSysColorBrush(ink));
        Ellipse(hdc, inset, top + inset, inset + kRadioDot, top + inset + kRadioDot);
    }

    prepareText(hdc, look);
    Text t = windowText(hwnd);
    // The text starts 18 pixels from the left edge, 5 past the mark.
    TextOutA(hdc, kRadioMark + kRadioTextGap, (r.bottom - lineHeight(hdc)) / 2, t.chars, t.length);
}

// The border is etched: a shadow rectangle with a highlight one a pixel down and right of it.
// The inside is never filled, so the parent's background shows through.
void paintGroupBox(HWND hwnd, HDC hdc, const ButtonLook& look) {
    RECT r;
    GetClientRect(hwnd, &r);
    prepareText(hdc, look);
    int cell = lineHeight(hdc);
    // The border's top edge runs through the middle of the caption's line.
    int top = cell / 2;
    RECT light{r.left + 1, top + 1, r.right, r.bottom};
    RECT shadow{r.left, top, r.right - 1, r.bottom - 1};
    // The shadow rectangle is drawn last, so it covers the highlight wherever the two cross.
    bevel(hdc, light, COLOR_BTNHIGHLIGHT, COLOR_BTNHIGHLIGHT);
    bevel(hdc, shadow, COLOR_BTNSHADOW, COLOR_BTNSHADOW);

    Text t = windowText(hwnd);
    // Without a caption the border stays unbroken.
    if (t.length == 0) return;
    SIZE size = textSize(hdc, t.chars, t.length);
    // The face-coloured cell wipes out the border under the caption, 2 pixels wider than the text
    // on each side.
    RECT captionCell{kCaptionIndent - kCaptionPadding, 0,
                     kCaptionIndent + size.cx + kCaptionPadding, cell};
    fillSystem(hdc, captionCell, COLOR_BTNFACE);
    TextOutA(hdc, kCaptionIndent, 0, t.chars, t.length);
}

}  // namespace

ButtonKind buttonKind(DWORD style) {
    switch (style & BS_TYPEMASK) {
        case BS_DEFPUSHBUTTON:
            return ButtonKind::DefaultPush;
        case BS_RADIOBUTTON:
            return ButtonKind::Radio;
        case BS_AUTORADIOBUTTON:
            return ButtonKind::AutoRadio;
        case BS_GROUPBOX:
            return ButtonKind::GroupBox;
        default:
            return ButtonKind::Push;  // and the kinds we do not draw, check boxes among them
    }
}

void paintButton(HWND hwnd, HDC hdc, const ButtonLook& look) {
    switch (look.kind) {
        case ButtonKind::Push:
        case ButtonKind::DefaultPush:
            paintPush(hwnd, hdc, look);
            break;
        case ButtonKind::Radio:
        case ButtonKind::AutoRadio:
            paintRadio(hwnd, hdc, look);
            break;
        case ButtonKind::GroupBox:
            paintGroupBox(hwnd, hdc, look);
            break;
    }
}

}  // namespace w32::controls
