// Present: the dirty rectangles converted to the canvas's byte order in one staging block, then
// drawn onto the surface's <canvas> by the page side.

#include <emscripten.h>

#include <cstdint>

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
            for (int x = 0; x < width; ++x)
                *out++ = canvasOrder(row[x]);
        }
        if (!pageDraw(surface, staging, r.left, r.top, width, r.height())) shown = false;
    }
    return shown;
}

}  // namespace w32::web
