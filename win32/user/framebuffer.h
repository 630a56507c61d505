#pragma once

// One framebuffer per top-level window, from a fixed pool. Children draw into their top-level
// window's framebuffer; what changed since the last present is kept as a few dirty rectangles.

#include "win32/base/canvas.h"
#include "win32/base/capacities.h"
#include "win32/base/geometry.h"

namespace w32::user {

// A framebuffer of that size (cut to the largest), or -1 when the pool is used up.
int acquireFramebuffer(int width, int height);
// Whether framebuffers acquired from now on hold pixels, as they do unless told otherwise. Where
// nobody looks at the windows (heaptree-review), framebuffers without pixels let every paint run
// as the program asks while drawing nothing: painting is most of what replaying a session costs.
void keepPixels(bool keep);
void releaseFramebuffer(int slot);
const Canvas& framebufferCanvas(int slot);

void markDirty(int slot, Rect area);
// Hands the dirty rectangles to fn(canvas, rects, count), which says whether they were shown: only
// then are they forgotten, so what a display failed to show is offered again at the next present.
template <typename Fn>
void takeDirty(int slot, Fn fn);

struct DirtyList {
    Rect rects[kMaxDirtyRects];
    int count = 0;
};
DirtyList& dirtyList(int slot);

template <typename Fn>
void takeDirty(int slot, Fn fn) {
    DirtyList& list = dirtyList(slot);
    if (list.count == 0) return;
    if (fn(framebufferCanvas(slot), list.rects, list.count)) list.count = 0;
}

}  // namespace w32::user
