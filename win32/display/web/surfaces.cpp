// Surfaces: the numbers are ours, the window elements belong to the page side (desktop.js).

#include <emscripten.h>

#include <cstdio>

#include "win32/base/capacities.h"
#include "win32/display/web/web_driver.h"

namespace w32::web {

namespace {

// Slot i is taken from createSurface until destroySurface or close, and the number i is also the
// id the page side uses for that window.
bool used[kMaxSurfaces] = {};
Rect screenRect;

// Every call below goes through this, so a number never created, already destroyed or out of range
// reaches nothing on the page.
bool known(SurfaceId surface) {
    return surface >= 0 && surface < kMaxSurfaces && used[surface];
}

// clang-format off
EM_JS(int, pageOpen, (int* size), {
    const screen = Module.desktop.open();
    if (!screen) return 0;
    HEAP32[size >> 2] = screen.width;
    HEAP32[(size >> 2) + 1] = screen.height;
    return 1;
});
EM_JS(void, pageClose, (), { Module.desktop.close(); });
EM_JS(void, pageCreate, (int id, const char* title, int x, int y, int width, int height,
                         int owner), {
    Module.desktop.create(id, UTF8ToString(title), x, y, width, height, owner);
});
EM_JS(void, pageShow, (int id, int visible), { Module.desktop.show(id, visible != 0); });
EM_JS(void, pageTitle, (int id, const char* title), {
    Module.desktop.setTitle(id, UTF8ToString(title));
});
EM_JS(void, pageDescribe, (int id, const char* text), {
    Module.desktop.describe(id, UTF8ToString(text));
});
EM_JS(void, pageDestroy, (int id), { Module.desktop.destroy(id); });
// clang-format on

}  // namespace

bool open() {
    int size[2] = {0, 0};
    if (!pageOpen(size)) {
        std::fprintf(stderr, "heaptree: the page has no desktop to show windows on\n");
        return false;
    }
    // The screen starts at 0,0 with the page desktop's size: a 1280 x 720 desktop gives {0, 0,
    // 1280, 720}.
    screenRect = {0, 0, size[0], size[1]};
    // Reopening frees every slot, so numbering starts again from 0.
    for (bool& u : used)
        u = false;
    return true;
}

// Slots are freed first, so after close every per-surface call fails known() and nothing reaches
// the page.
void close() {
    for (bool& u : used)
        u = false;
    pageClose();
}

Rect screen() {
    return screenRect;
}

// The first free slot wins, so the lowest free number is reused. An owner that is not a live
// surface goes to the page as kNoSurface.
SurfaceId createSurface(const SurfaceRequest& request) {
    for (int i = 0; i < kMaxSurfaces; ++i) {
        if (used[i]) continue;
        used[i] = true;
        const Rect& r = request.screen;
        pageCreate(i, request.title ? request.title : "", r.left, r.top, r.width(), r.height(),
                   known(request.owner) ? request.owner : kNoSurface);
        return i;
    }
    // This is reached only when all kMaxSurfaces slots are taken.
    std::fprintf(stderr, "heaptree: cannot open a window (the page holds %d already)\n",
                 kMaxSurfaces);
    return kNoSurface;
}

void showSurface(SurfaceId surface, bool visible) {
    if (known(surface)) pageShow(surface, visible ? 1 : 0);
}

void setTitle(SurfaceId surface, const char* title) {
    if (known(surface)) pageTitle(surface, title ? title : "");
}

void describeSurface(SurfaceId surface, const char* text) {
    if (known(surface)) pageDescribe(surface, text ? text : "");
}

void destroySurface(SurfaceId surface) {
    if (!known(surface)) return;
    // This number can be handed out again by the next createSurface.
    used[surface] = false;
    pageDestroy(surface);
}

}  // namespace w32::web
