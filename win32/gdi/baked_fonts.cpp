// Fonts from the baked tables: finding a request and unpacking its masks.

#include "win32/gdi/baked_fonts.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace w32::gdi {
namespace {

// The size the font source makes for a requested height or width (0 keeps the face's width).
int cellHeight(int height) {
    // A negative height keeps its sign, because only the magnitude is clamped: -13 and 13 stay
    // different sizes and never match each other.
    if (height == 0) return FontRequest::kDefaultCellHeight;
    return std::clamp(height, -FontRequest::kMaxPixels, FontRequest::kMaxPixels);
}

int cellWidth(int width) {
    // The sign of a width is dropped, so -8 and 8 compare equal; 0 stays 0 and never equals a
    // nonzero width.
    return width == 0 ? 0 : std::clamp(std::abs(width), 1, FontRequest::kMaxPixels);
}

const char* faceName(const FontRequest& request) {
    // A null or empty face compares as "sans-serif", so such a request matches a table entry that
    // names "sans-serif".
    return request.face && request.face[0] != '\0' ? request.face : "sans-serif";
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Compares as far as a face name is kept: LOGFONT cuts longer names.
bool sameFace(const char* a, const char* b) {
    // Only the first kMaxFaceName - 1 characters count: names that agree that far are the same
    // face. A shorter name fails on its '\0' against the other's letter before it can return true.
    for (int i = 0; i < FontRequest::kMaxFaceName - 1; ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
        if (a[i] == '\0') return true;
    }
    return true;
}

bool inkAt(const std::uint8_t* bits, std::uint32_t bit) {
    // Bits run most significant first: bit 10 is byte 1 under mask 0x80 >> 2, that is 0x20.
    return (bits[bit >> 3] & (0x80 >> (bit & 7))) != 0;
}

}  // namespace

bool sameFontRequest(const FontRequest& a, const FontRequest& b) {
    return cellHeight(a.height) == cellHeight(b.height) &&
           cellWidth(a.width) == cellWidth(b.width) && a.bold == b.bold && a.italic == b.italic &&
           sameFace(faceName(a), faceName(b));
}

bool findBakedFont(const FontRequest& request, Font& font) {
    const BakedFont* const end = kBakedFonts + kBakedFontCount;
    // The first entry whose request matches wins, so the table's order settles duplicates.
    const BakedFont* baked = std::find_if(kBakedFonts, end, [&](const BakedFont& candidate) {
        return sameFontRequest(candidate.request, request);
    });
    if (baked == end) return false;

    font.height = baked->height;
    font.ascent = baked->ascent;
    font.descent = baked->descent;
    font.internalLeading = baked->internalLeading;
    font.externalLeading = baked->externalLeading;
    font.averageWidth = baked->averageWidth;
    font.maxWidth = baked->maxWidth;
    font.weight = baked->weight;
    font.overhang = baked->overhang;
    std::size_t pixels = 0;
    for (const BakedGlyph& glyph : baked->glyphs)
        pixels += static_cast<std::size_t>(glyph.width) * glyph.height;
    // One byte a pixel for every glyph, with at least 1 byte, so a font whose glyphs are all empty
    // still gets an allocation.
    font.masks = std::make_unique<std::uint8_t[]>(std::max<std::size_t>(1, pixels));
    std::uint32_t offset = 0;
    for (int i = 0; i < Font::kGlyphCount; ++i) {
        const BakedGlyph& from = baked->glyphs[i];
        Glyph& glyph = font.glyphs[i];
        // maskOffset is the running byte offset into font.masks, unrelated to the table's bit
        // position maskBit.
        glyph = {from.left, from.top, from.width, from.height, from.advance, offset};
        const std::uint32_t count = static_cast<std::uint32_t>(from.width) * from.height;
        for (std::uint32_t p = 0; p < count; ++p)
            font.masks[offset + p] = inkAt(baked->maskBits, from.maskBit + p) ? 1 : 0;
        offset += count;
    }
    return true;
}

}  // namespace w32::gdi
