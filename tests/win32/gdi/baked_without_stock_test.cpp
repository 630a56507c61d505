// Start-up from baked tables that lack the stock fonts fails with its message, as it does when
// the system has no usable font: here the tables hold only the shell's font, without ink.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "win32/gdi/baked_fonts.h"
#include "win32/gdi/gdi.h"

namespace w32::gdi {

namespace {
const std::uint8_t kNoInk[] = {0};
}  // namespace

const BakedFont kBakedFonts[] = {
    {{20, 15, false, false, "Arial"}, 20, 16, 4, 2, 0, 15, 30, 400, 0, {}, kNoInk},
};
const int kBakedFontCount = 1;

namespace {

TEST(BakedTablesWithoutStockFonts, FailStartUpWithItsMessage) {
    ::testing::internal::CaptureStderr();
    const bool started = startup();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(started);
    EXPECT_NE(said.find("win32: no usable fonts"), std::string::npos) << said;
    EXPECT_EQ(GetStockObject(SYSTEM_FONT), nullptr);

    // The font the tables hold is still found; the stock faces are not.
    const HFONT arial =
        CreateFontA(20, 15, 0, 0, FW_DONTCARE, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    EXPECT_NE(arial, nullptr);
    EXPECT_EQ(
        CreateFontA(13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "DejaVu Sans"),
        nullptr);
}

}  // namespace
}  // namespace w32::gdi
