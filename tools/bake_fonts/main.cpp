// heaptree-bake-fonts OUTPUT.cpp
//
// Renders every font of kBakedRequests (win32/gdi/baked_fonts.h) with the native font source and
// writes them as the C++ tables the web build draws its text from. The output depends only on the
// list and on the fonts and FreeType installed, so two runs write the same file. Exit code 1, with
// the reason on stderr, when a font cannot be rendered or the file cannot be written; 2 for bad
// arguments.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "heaptree_version.h"
#include "win32/gdi/baked_fonts.h"
#include "win32/gdi/font_files.h"

namespace {

using w32::gdi::Font;
using w32::gdi::FontRequest;
using w32::gdi::Glyph;

// A face name goes into the output between double quotes, as it stands.
bool plainFace(const char* face) {
    for (const char* c = face; *c; ++c)
        if (*c < 0x20 || *c > 0x7E || *c == '"' || *c == '\\') return false;
    return true;
}

bool fitsShort(int value) {
    return value >= INT16_MIN && value <= INT16_MAX;
}

// The font's masks one bit a pixel; each glyph's first bit in bitOffsets.
std::vector<std::uint8_t> packMasks(const Font& font, std::vector<std::uint32_t>& bitOffsets) {
    std::vector<std::uint8_t> bits;
    std::uint32_t bit = 0;
    for (const Glyph& glyph : font.glyphs) {
        bitOffsets.push_back(bit);
        const int count = glyph.width * glyph.height;
        for (int p = 0; p < count; ++p, ++bit) {
            if ((bit >> 3) >= bits.size()) bits.push_back(0);
            if (font.masks[glyph.maskOffset + p]) bits[bit >> 3] |= 0x80 >> (bit & 7);
        }
    }
    if (bits.empty()) bits.push_back(0);
    return bits;
}

void writeBits(std::FILE* out, int index, const std::vector<std::uint8_t>& bits) {
    std::fprintf(out, "const std::uint8_t kMaskBits%d[] = {", index);
    for (std::size_t i = 0; i < bits.size(); ++i)
        std::fprintf(out, "%s0x%02x,", i % 16 == 0 ? "\n    " : " ", bits[i]);
    std::fprintf(out, "\n};\n\n");
}

void writeFont(std::FILE* out, int index, const FontRequest& request, const Font& font,
               const std::vector<std::uint32_t>& bitOffsets) {
    std::fprintf(out, "    {{%d, %d, %s, %s, \"%s\"},\n", request.height, request.width,
                 request.bold ? "true" : "false", request.italic ? "true" : "false", request.face);
    std::fprintf(out, "     %d, %d, %d, %d, %d, %d, %d, %d, %d,\n", font.height, font.ascent,
                 font.descent, font.internalLeading, font.externalLeading, font.averageWidth,
                 font.maxWidth, font.weight, font.overhang);
    std::fprintf(out, "     {\n");
    for (int i = 0; i < Font::kGlyphCount; ++i) {
        const Glyph& g = font.glyphs[i];
        std::fprintf(out, "         {%d, %d, %d, %d, %d, %u},\n", g.left, g.top, g.width, g.height,
                     g.advance, bitOffsets[i]);
    }
    std::fprintf(out, "     },\n     kMaskBits%d},\n", index);
}

constexpr int badArguments = 2;

constexpr const char* usage = "Usage: heaptree-bake-fonts OUTPUT.cpp\n";
constexpr const char* help =
    "Render the fonts of the heaptree web edition into C++ glyph tables.\n"
    "\n"
    "Every font the program asks for is rendered with the desktop's own font stack (FreeType and\n"
    "fontconfig) and written to OUTPUT.cpp, which the web build compiles, so that the browser\n"
    "needs no font files. The output depends only on the fonts and FreeType installed.\n"
    "\n"
    "Options:\n"
    "  --help         print this help and exit\n"
    "  --version      print the version and exit\n"
    "\n"
    "Exit status:\n"
    "  0  the tables were written\n"
    "  1  a font cannot be rendered, or OUTPUT.cpp cannot be written\n"
    "  2  bad arguments\n";

int usageError() {
    std::fputs(usage, stderr);
    return badArguments;
}

// --help and --version answer on standard output; one that cannot take it (a full disk) fails.
int answered() {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    std::fputs("heaptree-bake-fonts: cannot write to standard output\n", stderr);
    return 1;
}

bool checkFont(const FontRequest& request, const Font& font) {
    for (const Glyph& g : font.glyphs) {
        if (!fitsShort(g.left) || !fitsShort(g.top) || !fitsShort(g.width) ||
            !fitsShort(g.height) || !fitsShort(g.advance)) {
            std::fprintf(stderr, "heaptree-bake-fonts: %d-pixel %s is too large to bake\n",
                         request.height, request.face);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const char* output = nullptr;
    bool optionsEnd = false;  // after --, a name that starts with a dash is a file's
    for (int i = 1; i < argc; ++i) {
        if (!optionsEnd && std::strcmp(argv[i], "--help") == 0) {
            std::printf("%s%s", usage, help);
            return answered();
        } else if (!optionsEnd && std::strcmp(argv[i], "--version") == 0) {
            std::printf("heaptree-bake-fonts %s\n", heaptreeVersion);
            return answered();
        } else if (!optionsEnd && std::strcmp(argv[i], "--") == 0) {
            optionsEnd = true;
        } else if (!output && argv[i][0] != '\0' && (optionsEnd || argv[i][0] != '-')) {
            output = argv[i];
        } else {
            return usageError();
        }
    }
    if (!output) return usageError();
    if (!w32::gdi::startFontFiles()) return 1;

    constexpr int count = static_cast<int>(std::size(w32::gdi::kBakedRequests));
    std::vector<Font> fonts(count);
    for (int i = 0; i < count; ++i) {
        const FontRequest& request = w32::gdi::kBakedRequests[i];
        if (!plainFace(request.face)) {
            std::fprintf(stderr, "heaptree-bake-fonts: face name %d is not plain ASCII\n", i);
            return 1;
        }
        if (!w32::gdi::loadFontFile(request, fonts[i])) {
            std::fprintf(stderr, "heaptree-bake-fonts: cannot render %d-pixel %s%s\n",
                         request.height, request.face, request.bold ? " bold" : "");
            return 1;
        }
        if (!checkFont(request, fonts[i])) return 1;
    }

    const std::string path = output;
    const std::string partial = path + ".partial";
    std::FILE* out = std::fopen(partial.c_str(), "w");
    if (!out) {
        std::fprintf(stderr, "heaptree-bake-fonts: cannot write %s\n", partial.c_str());
        return 1;
    }
    std::fprintf(out,
                 "// Written by heaptree-bake-fonts from kBakedRequests; do not edit.\n\n"
                 "#include \"win32/gdi/baked_fonts.h\"\n\n"
                 "namespace w32::gdi {\nnamespace {\n\n");
    std::vector<std::vector<std::uint32_t>> offsets(count);
    for (int i = 0; i < count; ++i)
        writeBits(out, i, packMasks(fonts[i], offsets[i]));
    std::fprintf(out, "}  // namespace\n\nconst BakedFont kBakedFonts[] = {\n");
    for (int i = 0; i < count; ++i)
        writeFont(out, i, w32::gdi::kBakedRequests[i], fonts[i], offsets[i]);
    std::fprintf(out, "};\n\nconst int kBakedFontCount = %d;\n\n}  // namespace w32::gdi\n", count);
    const bool written = std::ferror(out) == 0;
    if (std::fclose(out) != 0 || !written || std::rename(partial.c_str(), path.c_str()) != 0) {
        std::remove(partial.c_str());
        std::fprintf(stderr, "heaptree-bake-fonts: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
