/*
 * Builds a display that forwards every call to the headless display and repeats each surface call
 * on the SDL display. A table maps each headless surface number to its SDL twin: Open clears it,
 * CreateSurface fills a slot and DestroySurface empties it. The screen, input events, the clock,
 * sleeping, beeps and surface descriptions come from the headless side alone, so scripted input
 * and timing behave as they do without the mirror.
 */
#include "bench/mirror_display.h"

#include <stdlib.h>

#include <string>

#include "win32/display/headless/headless_display.h"
#include "win32/display/sdl/sdl_display.h"

namespace bench {

namespace {

constexpr int kMaxSurfaces = w32::kMaxSurfaces;

// The SDL surface of each headless one, by the headless number.
w32::SurfaceId mirrored[kMaxSurfaces];

const w32::Display& headless() {
    return w32::headless::display();
}
const w32::Display& sdl() {
    return w32::sdl::display();
}

w32::SurfaceId mirrorOf(w32::SurfaceId surface) {
    // Any number outside the table, kNoSurface and failed creations included, has no mirror, so no
    // caller indexes past the array.
    return surface >= 0 && surface < kMaxSurfaces ? mirrored[surface] : w32::kNoSurface;
}

bool Open() {
    // Both variables are written before either display opens below, overwriting any value already
    // set.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("HEAPTREE_SCALE", std::to_string(kMirrorScale).c_str(), 1);
    for (w32::SurfaceId& surface : mirrored)
        surface = w32::kNoSurface;
    // Because of the short circuit, the SDL display is not opened when the headless one fails.
    return headless().open() && sdl().open();
}

void Close() {
    sdl().close();
    headless().close();
}

w32::SurfaceId CreateSurface(const w32::SurfaceRequest& request) {
    const w32::SurfaceId surface = headless().createSurface(request);
    // A failed or out-of-table headless surface gets no mirror, and its number is returned
    // unchanged.
    if (surface < 0 || surface >= kMaxSurfaces) return surface;
    w32::SurfaceRequest copy = request;
    // The owner is translated to its SDL twin, so an owned surface's mirror is owned by the
    // owner's mirror; an unmirrored owner becomes kNoSurface.
    copy.owner = mirrorOf(request.owner);
    mirrored[surface] = sdl().createSurface(copy);
    return surface;
}

void ShowSurface(w32::SurfaceId surface, bool visible) {
    headless().showSurface(surface, visible);
    if (mirrorOf(surface) != w32::kNoSurface) sdl().showSurface(mirrorOf(surface), visible);
}

void SetTitle(w32::SurfaceId surface, const char* title) {
    headless().setTitle(surface, title);
    if (mirrorOf(surface) != w32::kNoSurface) sdl().setTitle(mirrorOf(surface), title);
}

void DestroySurface(w32::SurfaceId surface) {
    headless().destroySurface(surface);
    if (mirrorOf(surface) == w32::kNoSurface) return;
    sdl().destroySurface(mirrorOf(surface));
    // Emptying the slot lets the headless number be reused without reaching a destroyed SDL
    // surface.
    mirrored[surface] = w32::kNoSurface;
}

bool Present(w32::SurfaceId surface, const w32::Canvas& content, const w32::Rect* rects,
             int count) {
    const bool shown = headless().present(surface, content, rects, count);
    if (mirrorOf(surface) == w32::kNoSurface) return shown;
    // The SDL present runs even when the headless one failed; the result is true only when both
    // succeeded.
    return sdl().present(mirrorOf(surface), content, rects, count) && shown;
}

const w32::Display kMirror = {
    .name = "headless, mirrored on SDL at scale 2",
    .open = Open,
    .close = Close,
    .screen = [] { return headless().screen(); },
    .createSurface = CreateSurface,
    .showSurface = ShowSurface,
    .setTitle = SetTitle,
    .describeSurface = [](w32::SurfaceId surface,
                          const char* text) { headless().describeSurface(surface, text); },
    .destroySurface = DestroySurface,
    .present = Present,
    .nextEvent = [](w32::InputEvent& event,
                    bool wait) { return headless().nextEvent(event, wait); },
    .beep = [] { headless().beep(); },
    .now = [] { return headless().now(); },
    .sleep = [](std::uint32_t milliseconds) { headless().sleep(milliseconds); },
};

}  // namespace

const w32::Display& ScaledMirrorDisplay() {
    return kMirror;
}

}  // namespace bench
