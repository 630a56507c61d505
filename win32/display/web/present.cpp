// Present: the dirty rectangles converted to the canvas's byte order in one staging block, then
// drawn onto the surface's <canvas> by the page side.

#include <emscripten.h>

#include <cstdint>
#include <cstring>

#include "win32/base/capacities.h"
#include "win32/display/web/web_driver.h"

namespace w32::web {

namespace {

// A canvas takes R, G, B, A bytes; our pixels are 0x00RRGGBB. Sized for the largest surface the
// core can make, so presenting never allocates.
std::uint32_t staging[kMaxFramebufferWidth * kMaxFramebufferHeight];

// clang-format off
EM_JS(int, pageDraw, (int id, const std::uint32_t* pixels, int x, int y, int width, int height), {
    return Module.desktop.draw(id, pixels, x, y, width, height) ? 1 : 0;
});
// clang-format on

std::uint32_t canvasOrder(Pixel p) {
    // Little-endian memory: R first, then G, B, and an opaque A.
    return 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}

// Two pixels at once, as canvasOrder does each: a whole frame's conversion runs in the browser's
// first, unoptimised code when the program starts, where every operation saved counts.
std::uint64_t canvasOrder(std::uint64_t two) {
    constexpr std::uint64_t kLow = 0x000000FF000000FFull;
    constexpr std::uint64_t kGreen = 0x0000FF000000FF00ull;
    constexpr std::uint64_t kAlpha = 0xFF000000FF000000ull;
    return kAlpha | ((two & kLow) << 16) | (two & kGreen) | ((two >> 16) & kLow);
}

}  // namespace

bool present(SurfaceId surface, const Canvas& content, const Rect* rects, int count) {
    bool shown = true;
    for (int i = 0; i < count; ++i) {
        const Rect r = rects[i].intersect(content.bounds());
        if (r.empty()) continue;
        const int width = r.width();
        std::uint32_t* out = staging;
        for (int y = r.top; y < r.bottom; ++y) {
            const Pixel* row = content.row(y) + r.left;
            int x = 0;
            for (; x + 1 < width; x += 2, out += 2) {
                std::uint64_t two;
                std::memcpy(&two, row + x, sizeof two);
                two = canvasOrder(two);
                std::memcpy(out, &two, sizeof two);
            }
            if (x < width) *out++ = canvasOrder(row[x]);
        }
        if (!pageDraw(surface, staging, r.left, r.top, width, r.height())) shown = false;
    }
    return shown;
}

}  // namespace w32::web
