// Presenting: copies dirty rectangles of the core's canvas into the window's framebuffer and
// hands exactly those rectangles to the desktop.

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "win32/base/contract.h"
#include "win32/display/sdl/desktop_scale.h"
#include "win32/display/sdl/sdl_driver.h"
#include "win32/display/sdl/surface_table.h"

namespace w32::sdl {

namespace {

// Rectangles handed to SDL in one call; more are sent in several calls, never allocated.
constexpr int kRectBatch = 32;

// The canvas holds 0x00RRGGBB, which is XRGB8888: the framebuffer of X11 at depth 24 takes it
// as it is. Any other framebuffer (depth 16, a texture framebuffer with alpha) is converted.
void copyRect(const Canvas& content, SDL_Surface* target, const Rect& r) {
    const Pixel* source = content.row(r.top) + r.left;
    const int bytesPerPixel = target->format->BytesPerPixel;
    auto* destination = static_cast<Uint8*>(target->pixels) +
                        static_cast<long>(r.top) * target->pitch + r.left * bytesPerPixel;
    const int sourcePitch = content.stride * static_cast<int>(sizeof(Pixel));
    if (target->format->format == SDL_PIXELFORMAT_XRGB8888) {
        const std::size_t rowBytes = static_cast<std::size_t>(r.width()) * sizeof(Pixel);
        for (int y = 0; y < r.height(); ++y) {
            std::memcpy(destination + static_cast<long>(y) * target->pitch,
                        source + static_cast<long>(y) * content.stride, rowBytes);
        }
    } else {
        SDL_ConvertPixels(r.width(), r.height(), SDL_PIXELFORMAT_XRGB8888, source, sourcePitch,
                          target->format->format, destination, target->pitch);
    }
}

// Source pixels widened at once when the framebuffer needs converting; a longer row goes in parts.
constexpr int kWidenChunk = 512;

// A pixel of the canvas, widened to an s x s block of the framebuffer: its first row at first.
void writeBlockRow(Pixel* first, Pixel value, int s) {
    for (int k = 0; k < s; ++k)
        first[k] = value;
}

// Each canvas pixel of r becomes an s x s block at s times its place; the part that changed is
// returned, in canvas pixels. The core repaints the whole tree area for a click, and at scale 2
// writing all of it would cost more than the rest of the click together, so where the framebuffer
// holds canvas pixels as they are (and already shows this surface: `whole` is false) only the
// blocks whose pixel changed are written. Otherwise each row is widened once, converted into the
// framebuffer, and copied s - 1 times below itself.
Rect copyRectScaled(const Canvas& content, SDL_Surface* target, const Rect& r, int s, bool whole) {
    const int bytesPerPixel = target->format->BytesPerPixel;
    auto* pixels = static_cast<Uint8*>(target->pixels);
    const auto blockRow = [&](int x, int y) {
        return pixels + static_cast<long>(y) * s * target->pitch +
               static_cast<long>(x) * s * bytesPerPixel;
    };
    if (target->format->format == SDL_PIXELFORMAT_XRGB8888) {
        Rect changed;
        for (int y = r.top; y < r.bottom; ++y) {
            const Pixel* source = content.row(y);
            auto* shown = reinterpret_cast<Pixel*>(blockRow(0, y));
            int left = r.left;
            int right = r.right;
            if (!whole) {
                while (left < right && shown[left * s] == source[left])
                    ++left;
                while (right > left && shown[(right - 1) * s] == source[right - 1])
                    --right;
            }
            if (left == right) continue;
            for (int x = left; x < right; ++x)
                writeBlockRow(shown + x * s, source[x], s);
            const std::size_t bytes = static_cast<std::size_t>(right - left) * s * sizeof(Pixel);
            for (int k = 1; k < s; ++k)
                std::memcpy(blockRow(left, y) + static_cast<long>(k) * target->pitch,
                            blockRow(left, y), bytes);
            changed = changed.unite({left, y, right, y + 1});
        }
        return changed;
    }
    static Pixel widened[kWidenChunk * kMaxScale];
    const std::size_t rowBytes = static_cast<std::size_t>(r.width()) * s * bytesPerPixel;
    for (int y = r.top; y < r.bottom; ++y) {
        const Pixel* source = content.row(y) + r.left;
        Uint8* first = blockRow(r.left, y);
        for (int done = 0; done < r.width(); done += kWidenChunk) {
            const int count = std::min(kWidenChunk, r.width() - done);
            for (int x = 0; x < count; ++x)
                writeBlockRow(widened + x * s, source[done + x], s);
            const int pitch = count * s * static_cast<int>(sizeof(Pixel));
            SDL_ConvertPixels(count * s, 1, SDL_PIXELFORMAT_XRGB8888, widened, pitch,
                              target->format->format,
                              first + static_cast<long>(done) * s * bytesPerPixel, target->pitch);
        }
        for (int k = 1; k < s; ++k)
            std::memcpy(first + static_cast<long>(k) * target->pitch, first, rowBytes);
    }
    return r;
}

}  // namespace

bool present(SurfaceId id, const Canvas& content, const Rect* rects, int count) {
    Surface& surface = surfaceAt(id);
    W32_EXPECT(count >= 0 && (count == 0 || rects != nullptr), "SDL display: bad rectangle list");
    W32_EXPECT(content.width >= 0 && content.height >= 0 && content.stride >= content.width &&
                   (content.pixels != nullptr || content.width * content.height == 0),
               "SDL display: bad canvas");
    SDL_Surface* target = SDL_GetWindowSurface(surface.window);
    if (target == nullptr) return false;
    // Everything is cut once here to what both the canvas and the framebuffer hold.
    const int s = scale();
    const Rect limit = content.bounds().intersect({0, 0, target->w / s, target->h / s});

    // Locking is a formality for window framebuffers, but SDL wants it released before updates.
    const bool mustLock = SDL_MUSTLOCK(target);
    SDL_Rect batch[kRectBatch];
    int batched = 0;
    bool shownAll = true;
    for (int i = 0; i < count && shownAll; ++i) {
        const Rect r = rects[i].intersect(limit);
        if (r.empty()) continue;
        if (mustLock && SDL_LockSurface(target) != 0) {
            shownAll = false;
            break;
        }
        Rect shown = r;
        if (s == 1)
            copyRect(content, target, r);
        else
            shown = copyRectScaled(content, target, r, s, !surface.presented);
        if (mustLock) SDL_UnlockSurface(target);
        if (shown.empty()) continue;
        batch[batched++] =
            SDL_Rect{shown.left * s, shown.top * s, shown.width() * s, shown.height() * s};
        if (batched == kRectBatch) {
            shownAll = SDL_UpdateWindowSurfaceRects(surface.window, batch, batched) == 0;
            batched = 0;
        }
    }
    if (batched > 0 && shownAll)
        shownAll = SDL_UpdateWindowSurfaceRects(surface.window, batch, batched) == 0;
    // After a failure the framebuffer may hold pixels the desktop never got: the next present
    // writes and hands over its rectangles whole, as a first one does.
    surface.presented = shownAll;
    return shownAll;
}

}  // namespace w32::sdl
