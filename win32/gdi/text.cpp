// Fonts: measuring and drawing text with a font's glyph masks.

#include "win32/gdi/text.h"

#include <algorithm>

#include "win32/gdi/raster.h"

namespace w32::gdi {

std::int64_t textWidth(const Font& font, const char* text, int count) {
    std::int64_t width = 0;
    for (int i = 0; i < count; ++i)
        width += font.glyphFor(text[i]).advance;
    return width;
}

void drawText(const Canvas& canvas, Rect clip, const Font& font, Point at, const char* text,
              int count, const TextStyle& style) {
    clip = clip.intersect(canvas.bounds());
    if (clip.empty() || count <= 0 || !font.masks) return;
    // Characters whose cells start right of the clip are never looked at, so a long text far
    // outside costs nothing.
    if (style.opaque) {
        std::int64_t end = at.x;
        for (int i = 0; i < count && end < clip.right; ++i)
            end += font.glyphFor(text[i]).advance;
        end = std::min<std::int64_t>(end, clip.right);
        fillRect(canvas, clip, {at.x, at.y, static_cast<int>(end), at.y + font.height},
                 style.background);
    }
    std::int64_t penX = at.x;
    for (int i = 0; i < count && penX - font.overhang < clip.right; ++i) {
        const Glyph& glyph = font.glyphFor(text[i]);
        if (penX + glyph.left + glyph.width > clip.left && glyph.width > 0) {
            drawMask(canvas, clip, {static_cast<int>(penX + glyph.left), at.y + glyph.top},
                     font.masks.get() + glyph.maskOffset, glyph.width, glyph.height, style.color);
        }
        penX += glyph.advance;
    }
}

}  // namespace w32::gdi
