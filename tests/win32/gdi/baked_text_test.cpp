// The web build's font source, natively: start-up loads its stock fonts from the baked tables,
// and CreateFontA returns NULL for a font that was not baked, as for a face that is missing.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "win32/gdi/gdi.h"

namespace {

struct CreateCase {
    const char* name;
    int height;
    int width;
    int weight;
    DWORD italic;
    const char* face;
    bool created;
};

void PrintTo(const CreateCase& c, std::ostream* os) {
    *os << c.name;
}

// Each not-baked case differs from the shell's {20, 15, FW_DONTCARE, "Arial"} or a stock font in
// one thing.
const CreateCase kCreateCases[] = {
    {"TheShellsFont", 20, 15, FW_DONTCARE, 0, "Arial", true},
    {"TheStockFontsAsRequests", 13, 0, FW_NORMAL, 0, "DejaVu Sans", true},
    {"TheScreenshotsCaptionFont", 13, 0, FW_BOLD, 0, "DejaVu Sans", true},
    {"SemiBoldIsBold", 16, 0, 600, 0, "DejaVu Sans", true},
    {"FaceInCapitals", 20, 15, FW_DONTCARE, 0, "ARIAL", true},
    {"AnotherFace", 20, 15, FW_DONTCARE, 0, "Times New Roman", false},
    {"NoFace", 20, 15, FW_DONTCARE, 0, "", false},
    {"NullFace", 20, 15, FW_DONTCARE, 0, nullptr, false},
    {"AnotherHeight", 19, 15, FW_DONTCARE, 0, "Arial", false},
    {"AnotherWidth", 20, 0, FW_DONTCARE, 0, "Arial", false},
    {"Bold", 20, 15, FW_BOLD, 0, "Arial", false},
    {"Italic", 20, 15, FW_DONTCARE, 1, "Arial", false},
    {"JustBelowSemiBoldIsRegular", 16, 0, 599, 0, "DejaVu Sans", false},
};

class BakedCreateFont : public ::testing::TestWithParam<CreateCase> {
  protected:
    void SetUp() override { ASSERT_TRUE(w32::gdi::startup()); }
};

TEST_P(BakedCreateFont, CreatesOnlyBakedFonts) {
    const CreateCase& c = GetParam();
    const HFONT font = CreateFontA(c.height, c.width, 0, 0, c.weight, c.italic, 0, 0,
                                   DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                   DEFAULT_QUALITY, DEFAULT_PITCH, c.face);
    EXPECT_EQ(font != nullptr, c.created);
    if (font) {
        EXPECT_TRUE(DeleteObject(font));
    }
}

INSTANTIATE_TEST_SUITE_P(Requests, BakedCreateFont, ::testing::ValuesIn(kCreateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BakedStartup, GivesTheStockFonts) {
    ASSERT_TRUE(w32::gdi::startup());
    EXPECT_NE(GetStockObject(SYSTEM_FONT), nullptr);
    EXPECT_NE(GetStockObject(DEFAULT_GUI_FONT), nullptr);
}

}  // namespace
