// Fonts from the system's font files: resolving a request to a face file, measuring it,
// rendering its glyphs.
//
// Sections: [libraries] [resolution] [metrics] [rendering]

#include "win32/gdi/font_files.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace w32::gdi {
namespace {

// Local names for the limits shared with the baked tables, so both font sources clamp and cut
// alike.
constexpr int kMaxFontPixels = FontRequest::kMaxPixels;
constexpr int kDefaultCellHeight = FontRequest::kDefaultCellHeight;
constexpr std::size_t kMaxFaceName = FontRequest::kMaxFaceName;

// [libraries] ------------------------------------------------------------------------------------

FT_Library freeType = nullptr;

}  // namespace

bool startFontFiles() {
    // A non-null library marks an earlier success, so later calls return true without starting
    // anything again.
    if (freeType) return true;
    if (!FcInit()) {
        std::fprintf(stderr, "win32: fontconfig could not be initialised\n");
        return false;
    }
    if (FT_Init_FreeType(&freeType) != 0) {
        // Reset so that a later call tries again; fontconfig, already started by then, is not shut
        // down.
        freeType = nullptr;
        std::fprintf(stderr, "win32: FreeType could not be initialised\n");
        return false;
    }
    return true;
}

namespace {

// [resolution] -----------------------------------------------------------------------------------

struct FaceFile {
    std::string path;
    // The face's index within its file, for files that hold several faces.
    int index = 0;
};

// Asks fontconfig for the best face: its aliases map Windows names ("Arial") to metric-compatible
// ones (Liberation Sans).
bool resolveFace(const FontRequest& request, FaceFile& file) {
    char family[kMaxFaceName] = "sans-serif";
    if (request.face && request.face[0] != '\0') {
        // Longer names are cut to kMaxFaceName - 1 characters, as far as sameFontRequest compares
        // them.
        std::strncpy(family, request.face, kMaxFaceName - 1);
        family[kMaxFaceName - 1] = '\0';
    }
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return false;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Only scalable faces, so the pixel sizes set later can be any whole size.
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Configuration substitution, where the aliases live, runs before the default substitution, as
    // fontconfig requires before matching.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    // The pattern is freed once matched; path belongs to match, so it is copied into file.path
    // before match is destroyed.
    FcPatternDestroy(pattern);
    if (!match) return false;
    FcChar8* path = nullptr;
    const bool found = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path;
    if (found) {
        file.path = reinterpret_cast<const char*>(path);
        // A face without an index is taken as the file's first face, 0.
        if (FcPatternGetInteger(match, FC_INDEX, 0, &file.index) != FcResultMatch) file.index = 0;
    }
    FcPatternDestroy(match);
    return found;
}

// [metrics] --------------------------------------------------------------------------------------

// The average width in font units by the classic OS/2 rule: lowercase letters and the space
// weighted by their frequency in English. Arial's own xAvgCharWidth (904) is exactly this, while
// Liberation Sans stores an average over all its glyphs (1187), which would stretch a font of a
// given width far less than Windows stretches Arial. 0 when a letter is missing.
long weightedAverageWidth(FT_Face face) {
    // Twenty-six letter weights from 'a' to 'z', then the space's weight; the weighted sum is
    // divided by 1000.
    static constexpr int kWeights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6,  35, 20, 56,
                                         56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2,  166};
    long sum = 0;
    for (int i = 0; i < 27; ++i) {
        const FT_ULong c = i < 26 ? 'a' + i : ' ';
        // A missing character makes the whole average 0, and faceUnits then falls back.
        if (FT_Get_Char_Index(face, c) == 0) return 0;
        // FT_LOAD_NO_SCALE leaves the advance in font units, the same units as the OS/2 fields
        // this result replaces.
        if (FT_Load_Char(face, c, FT_LOAD_NO_SCALE) != 0) return 0;
        sum += kWeights[i] * face->glyph->advance.x;
    }
    return sum / 1000;
}

struct FaceUnits {
    long ascent;  // the Windows cell: usWinAscent + usWinDescent
    long descent;
    long lineGap;  // beyond the cell, by the Windows rule for tmExternalLeading
    long averageWidth;
};

FaceUnits faceUnits(FT_Face face) {
    // FreeType's descender is negative, so it is negated to give a positive depth.
    FaceUnits units{face->ascender, -face->descender, 0, 0};
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // The OS/2 Windows metrics replace FreeType's only when they add up to something positive.
    if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
        units.ascent = os2->usWinAscent;
        units.descent = os2->usWinDescent;
    }
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    if (hhea) {
        const long hheaHeight = hhea->Ascender - hhea->Descender;
        // Whatever hhea's gap exceeds the Windows cell's extra height is kept, never below 0. For
        // example, an hhea height of 2000 with a gap of 100 and a cell of 2050 gives 100 - 50 =
        // 50.
        units.lineGap =
            std::max(0L, hhea->Line_Gap - ((units.ascent + units.descent) - hheaHeight));
    }
    units.averageWidth = weightedAverageWidth(face);
    // Fallbacks in order: the stored OS/2 average, then half the widest advance, with at least 1.
    if (units.averageWidth <= 0 && os2) units.averageWidth = os2->xAvgCharWidth;
    if (units.averageWidth <= 0)
        units.averageWidth = std::max<long>(1, face->max_advance_width / 2);
    return units;
}

int scaled(long units, int pixelsPerEm, long unitsPerEm) {
    return static_cast<int>(std::lround(static_cast<double>(units) * pixelsPerEm / unitsPerEm));
}

// Sets the pixel sizes and fills the font's metrics. The em sizes are whole pixels: TrueType
// hinting works at whole sizes, and FreeType would round them anyway.
bool applyMetrics(FT_Face face, const FontRequest& request, bool bold, Font& font) {
    // Clamped to at least 1 so that scaled never divides by zero.
    const long upem = std::max<long>(1, face->units_per_EM);
    const FaceUnits units = faceUnits(face);
    const long cellUnits = std::max<long>(1, units.ascent + units.descent);

    int requested = request.height == 0 ? kDefaultCellHeight : request.height;
    requested = std::clamp(requested, -kMaxFontPixels, kMaxFontPixels);
    int emY = 0;
    if (requested > 0) {
        // A positive height is the whole cell, scaled down to an em. With 16 pixels, an em of 2048
        // units and a 2400-unit cell, emY = round(16 × 2048 / 2400) = 14.
        emY = std::max(1, scaled(requested, static_cast<int>(upem), cellUnits));
        font.height = requested;
    } else {
        // A negative height is the em itself: -13 gives emY 13 and, with the same face, a cell of
        // round(2400 × 13 / 2048) = 15.
        emY = -requested;
        font.height = std::max(1, scaled(cellUnits, emY, upem));
    }
    int emX = emY;
    if (request.width != 0) {
        const int width = std::clamp(std::abs(request.width), 1, kMaxFontPixels);
        // The em width is chosen so the average width lands on the requested one: width 8, em 2048
        // and average 1024 give emX 16.
        emX = std::clamp(scaled(width, static_cast<int>(upem), units.averageWidth), 1,
                         4 * kMaxFontPixels);
    }
    if (FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(emX), static_cast<FT_UInt>(emY)) != 0) {
        return false;
    }

    // The ascent is clamped into the cell, so the descent derived from it is never negative.
    font.ascent = std::clamp(scaled(units.ascent, emY, upem), 0, font.height);
    font.descent = font.height - font.ascent;
    font.internalLeading = std::max(0, font.height - emY);
    font.externalLeading = scaled(units.lineGap, emY, upem);
    // A requested width is reported as given; otherwise it is the average scaled to emX.
    font.averageWidth = request.width != 0 ? std::abs(request.width)
                                           : std::max(1, scaled(units.averageWidth, emX, upem));
    font.maxWidth = scaled(face->max_advance_width, emX, upem);
    // bold comes from the face's style flags, so a bold request matched to a regular face reports
    // 400.
    font.weight = bold ? 700 : 400;
    return true;
}

// [rendering] ------------------------------------------------------------------------------------

bool renderGlyphs(FT_Face face, Font& font) {
    std::vector<std::uint8_t> masks;
    for (int i = 0; i < Font::kGlyphCount; ++i) {
        const FT_ULong c = Font::kFirstChar + i;
        // Rendered monochrome with hinting; a failure on any character fails the whole font.
        if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return false;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        Glyph& glyph = font.glyphs[i];
        glyph.left = slot->bitmap_left;
        // The glyph's top is measured down from the cell top, because bitmap_top is measured up
        // from the baseline.
        glyph.top = font.ascent - slot->bitmap_top;
        glyph.width = static_cast<int>(bitmap.width);
        glyph.height = static_cast<int>(bitmap.rows);
        // The advance is 26.6 fixed point, rounded to the nearest pixel: 600 + 32 = 632, shifted
        // right by 6, gives 9.
        glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        glyph.maskOffset = static_cast<std::uint32_t>(masks.size());
        // The overhang grows to the farthest any glyph reaches left of its origin.
        font.overhang = std::max(font.overhang, -glyph.left);
        for (int y = 0; y < glyph.height; ++y) {
            // Rows start pitch bytes apart, which can be more than the width needs.
            const unsigned char* row = bitmap.buffer + static_cast<long>(y) * bitmap.pitch;
            for (int x = 0; x < glyph.width; ++x) {
                // Monochrome bitmaps pack 8 pixels a byte, most significant bit first; any other
                // mode is read as one byte a pixel, inked from 128 up.
                const bool ink = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                                     ? (row[x >> 3] & (0x80 >> (x & 7))) != 0
                                     : row[x] >= 128;
                masks.push_back(ink ? 1 : 0);
            }
        }
    }
    // Copied into the font's own array, with at least 1 byte as in the baked source.
    font.masks = std::make_unique<std::uint8_t[]>(std::max<std::size_t>(1, masks.size()));
    std::copy(masks.begin(), masks.end(), font.masks.get());
    return true;
}

}  // namespace

bool loadFontFile(const FontRequest& request, Font& font) {
    if (!freeType) return false;
    FaceFile file;
    if (!resolveFace(request, file)) return false;
    FT_Face face = nullptr;
    if (FT_New_Face(freeType, file.path.c_str(), file.index, &face) != 0) return false;
    const bool bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    // The metrics go first: they set the pixel sizes the glyphs render at and the ascent that
    // renderGlyphs measures each top from.
    const bool ok = applyMetrics(face, request, bold, font) && renderGlyphs(face, font);
    // The face is released on success and on failure alike; by then the masks are already copied
    // into the font.
    FT_Done_Face(face);
    return ok;
}

}  // namespace w32::gdi
