// The baked glyph tables: each baked font equals what the font files give now, so a FreeType or
// font upgrade cannot make the web build's text drift; and which requests find a baked font.

#include <gtest/gtest.h>

#include <string>

#include "win32/gdi/baked_fonts.h"
#include "win32/gdi/font_files.h"

namespace w32::gdi {
namespace {

// Builds the label for SCOPED_TRACE. For example, {16, 0, bold, "DejaVu Sans"} gives "16x0 bold
// DejaVu Sans".
std::string describe(const FontRequest& r) {
    return std::to_string(r.height) + "x" + std::to_string(r.width) + (r.bold ? " bold " : " ") +
           (r.italic ? "italic " : "") + r.face;
}

TEST(BakedFonts, EqualTheFontFilesFieldByFieldAndMaskByMask) {
    ASSERT_TRUE(startFontFiles());
    // The count constant must match the request table, so every baked font has a request to check
    // it against.
    ASSERT_EQ(kBakedFontCount, static_cast<int>(std::size(kBakedRequests)));
    for (const FontRequest& request : kBakedRequests) {
        SCOPED_TRACE(describe(request));
        Font rendered;
        Font baked;
        // Each request is rendered from the font files and looked up in the baked tables, and the
        // two results are compared field by field.
        ASSERT_TRUE(loadFontFile(request, rendered));
        ASSERT_TRUE(findBakedFont(request, baked));
        EXPECT_EQ(baked.height, rendered.height);
        EXPECT_EQ(baked.ascent, rendered.ascent);
        EXPECT_EQ(baked.descent, rendered.descent);
        EXPECT_EQ(baked.internalLeading, rendered.internalLeading);
        EXPECT_EQ(baked.externalLeading, rendered.externalLeading);
        EXPECT_EQ(baked.averageWidth, rendered.averageWidth);
        EXPECT_EQ(baked.maxWidth, rendered.maxWidth);
        EXPECT_EQ(baked.weight, rendered.weight);
        EXPECT_EQ(baked.overhang, rendered.overhang);
        for (int i = 0; i < Font::kGlyphCount; ++i) {
            const Glyph& b = baked.glyphs[i];
            const Glyph& r = rendered.glyphs[i];
            SCOPED_TRACE("glyph '" + std::string(1, static_cast<char>(Font::kFirstChar + i)) + "'");
            // ASSERT stops at the first glyph that differs rather than reporting every later one.
            ASSERT_EQ(b.left, r.left);
            ASSERT_EQ(b.top, r.top);
            ASSERT_EQ(b.width, r.width);
            ASSERT_EQ(b.height, r.height);
            ASSERT_EQ(b.advance, r.advance);
            // A glyph's mask is width × height bytes read row by row from its own maskOffset. Only
            // the bytes are compared, not the offsets, so p % width is the column and p / width
            // the row.
            for (int p = 0; p < b.width * b.height; ++p) {
                ASSERT_EQ(baked.masks[b.maskOffset + p], rendered.masks[r.maskOffset + p])
                    << "pixel " << p % b.width << "," << p / b.width;
            }
        }
    }
}

struct LookupCase {
    const char* name;
    FontRequest request;
    bool found;
};

// gtest prints a failing case by its name instead of dumping its bytes.
void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.name;
}

class BakedLookup : public ::testing::TestWithParam<LookupCase> {};

// The system font is {16, 0, bold, "DejaVu Sans"}, the controls' {13, 0, regular, "DejaVu Sans"},
// the shell's {20, 15, regular, "Arial"}.
const LookupCase kLookupCases[] = {
    {"SystemFont", {16, 0, true, false, "DejaVu Sans"}, true},
    {"ControlFont", {13, 0, false, false, "DejaVu Sans"}, true},
    {"ShellFont", {20, 15, false, false, "Arial"}, true},
    {"FaceInAnotherCase", {20, 15, false, false, "aRIAL"}, true},
    {"DefaultHeightIsSixteen", {0, 0, true, false, "dejavu sans"}, true},
    {"NegativeWidthIsItsSize", {20, -15, false, false, "Arial"}, true},
    {"AnotherFace", {20, 15, false, false, "Liberation Sans"}, false},
    {"AFaceThatStartsTheSame", {20, 15, false, false, "Arial Black"}, false},
    {"AShorterFace", {20, 15, false, false, "Aria"}, false},
    {"NoFace", {13, 0, false, false, ""}, false},
    {"AnotherHeight", {21, 15, false, false, "Arial"}, false},
    {"AnEmHeight", {-20, 15, false, false, "Arial"}, false},
    {"AnotherWidth", {20, 14, false, false, "Arial"}, false},
    {"TheFacesOwnWidth", {20, 0, false, false, "Arial"}, false},
    {"BoldInsteadOfRegular", {20, 15, true, false, "Arial"}, false},
    {"RegularInsteadOfBold", {16, 0, false, false, "DejaVu Sans"}, false},
    {"Italic", {13, 0, false, true, "DejaVu Sans"}, false},
};

TEST_P(BakedLookup, FindsExactlyTheBakedFonts) {
    const LookupCase& c = GetParam();
    Font font;
    ASSERT_EQ(findBakedFont(c.request, font), c.found);
    if (c.found) {
        // A found font must carry masks and a drawable 'A', not just report success.
        EXPECT_TRUE(font.masks);
        EXPECT_GT(font.glyphFor('A').width, 0);
    }
}

// Each case's name becomes its test suffix.
INSTANTIATE_TEST_SUITE_P(Requests, BakedLookup, ::testing::ValuesIn(kLookupCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace w32::gdi
