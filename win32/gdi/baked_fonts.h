#pragma once

// Fonts baked at build time: every font the program, our controls and the screenshots of our
// tools create, rendered by the native font source (font_files.h) into tables compiled into the
// web build, which has no font files and no FreeType.
//
// kBakedRequests is the one list of them; heaptree-bake-fonts writes the tables for it. A font
// created with a request missing here cannot be loaded from the tables (CreateFontA returns NULL,
// as for a face that is not installed): the baked tests play the program through the tables to
// catch that.

#include <cstdint>

#include "win32/gdi/text.h"

namespace w32::gdi {

inline constexpr FontRequest kBakedRequests[] = {
    {16, 0, true, false, "DejaVu Sans"},   // SYSTEM_FONT (objects.cpp)
    {13, 0, false, false, "DejaVu Sans"},  // DEFAULT_GUI_FONT (objects.cpp)
    {20, 15, false, false, "Arial"},       // the refusal of a tall tree (shell/tree_drawing.cpp)
    {13, 0, true, false, "DejaVu Sans"},   // title bars in screenshots (win32/testing/screen.cpp)
};

// A glyph with its mask's place in BakedFont::maskBits.
struct BakedGlyph {
    std::int16_t left;
    std::int16_t top;
    std::int16_t width;
    std::int16_t height;
    std::int16_t advance;
    std::uint32_t maskBit;
};

// A font as the tables hold it: Font's metrics, its glyphs, and their masks one bit a pixel, row
// after row, most significant bit first, each glyph starting at its maskBit.
struct BakedFont {
    FontRequest request;
    int height;
    int ascent;
    int descent;
    int internalLeading;
    int externalLeading;
    int averageWidth;
    int maxWidth;
    int weight;
    int overhang;
    BakedGlyph glyphs[Font::kGlyphCount];
    const std::uint8_t* maskBits;
};

// The tables, written by heaptree-bake-fonts (tests may link tables of their own).
extern const BakedFont kBakedFonts[];
extern const int kBakedFontCount;

// Whether the font source would make the same font for both requests: sizes as it clamps them,
// faces compared as fontconfig and Windows compare them, ignoring case.
bool sameFontRequest(const FontRequest& a, const FontRequest& b);

// Fills font from the tables. False when the request was not baked. Allocates only the font's
// masks, as the native source does.
bool findBakedFont(const FontRequest& request, Font& font);

}  // namespace w32::gdi
