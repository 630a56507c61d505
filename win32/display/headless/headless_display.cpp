/*
 * Implements the display table with no screen. Surfaces are records in a fixed array indexed by
 * their id, and input comes from a ring buffer that push or an InputSource fills. Time is a
 * counter that only advanceClock and sleep move. Presents are only counted, and test hooks make
 * surface creation or presents fail on demand; tests read the results through surfaceInfo and
 * presentStats.
 */
#include "win32/display/headless/headless_display.h"

#include <cstdio>
#include <cstring>

#include "win32/base/contract.h"

namespace w32::headless {

namespace {

SurfaceInfo surfaces[kMaxSurfaces];
InputEvent pending[kMaxPendingEvents];
int pendingHead = 0;
int pendingCount = 0;
InputSource* source = nullptr;
std::uint32_t clockNow = 0;
PresentStats stats;
// -1 never refuses; a positive count falls with each surface made, and at 0 every creation is
// refused.
int surfacesBeforeRefusal = -1;
int presentsToFail = 0;

bool pop(InputEvent& event) {
    if (pendingCount == 0) return false;
    event = pending[pendingHead];
    pendingHead = (pendingHead + 1) % kMaxPendingEvents;
    --pendingCount;
    return true;
}

bool open() {
    for (SurfaceInfo& s : surfaces)
        s = SurfaceInfo{};
    // The clock, input source and failure counts are not reset, so settings made before open still
    // hold.
    pendingHead = pendingCount = 0;
    stats = {};
    return true;
}

void close() {}

Rect screen() {
    return kScreen;
}

SurfaceId createSurface(const SurfaceRequest& request) {
    if (surfacesBeforeRefusal == 0) {
        std::fprintf(stderr, "heaptree: cannot open a window (the headless display refused it)\n");
        return kNoSurface;
    }
    if (surfacesBeforeRefusal > 0) --surfacesBeforeRefusal;
    for (int i = 0; i < kMaxSurfaces; ++i) {
        SurfaceInfo& s = surfaces[i];
        if (s.used) continue;
        s = SurfaceInfo{};
        s.used = true;
        // The record was just cleared and only size minus one bytes are copied, so a long title is
        // cut but its last byte stays zero.
        std::strncpy(s.title, request.title ? request.title : "", sizeof s.title - 1);
        s.screen = request.screen;
        s.owner = request.owner;
        return i;
    }
    W32_EXPECT(false, "headless display: more surfaces than kMaxSurfaces");
}

SurfaceInfo* find(SurfaceId id) {
    if (id < 0 || id >= kMaxSurfaces || !surfaces[id].used) return nullptr;
    return &surfaces[id];
}

void showSurface(SurfaceId id, bool visible) {
    if (SurfaceInfo* s = find(id)) s->visible = visible;
}

void setTitle(SurfaceId id, const char* title) {
    if (SurfaceInfo* s = find(id)) std::strncpy(s->title, title ? title : "", sizeof s->title - 1);
}

void describeSurface(SurfaceId id, const char* text) {
    if (SurfaceInfo* s = find(id))
        std::strncpy(s->description, text ? text : "", sizeof s->description - 1);
}

void destroySurface(SurfaceId id) {
    // Clearing the record frees its slot for the next createSurface.
    if (SurfaceInfo* s = find(id)) *s = SurfaceInfo{};
}

// A failed present leaves the statistics alone; otherwise pixels grow by each rectangle's area, so
// two 10 by 20 rectangles add 400.
bool present(SurfaceId, const Canvas&, const Rect* rects, int count) {
    if (presentsToFail > 0) {
        --presentsToFail;
        return false;
    }
    ++stats.presents;
    for (int i = 0; i < count; ++i)
        stats.pixels += static_cast<long>(rects[i].width()) * rects[i].height();
    return true;
}

bool nextEvent(InputEvent& event, bool wait) {
    if (pop(event)) return true;
    if (!wait) return false;
    // The event is reset and stamped with the clock, so a Wake or Quit carries no fields of an
    // earlier event.
    event = InputEvent{};
    event.time = clockNow;
    // A refill that pushed nothing yields Wake; with no source, or a refill returning false, the
    // program gets Quit.
    if (source && source->refill()) {
        if (!pop(event)) event.kind = InputKind::Wake;
        return true;
    }
    event.kind = InputKind::Quit;
    return true;
}

void beep() {}

std::uint32_t now() {
    return clockNow;
}

void sleep(std::uint32_t milliseconds) {
    clockNow += milliseconds;
}

const Display headlessDisplay{
    .name = "headless",
    .open = open,
    .close = close,
    .screen = screen,
    .createSurface = createSurface,
    .showSurface = showSurface,
    .setTitle = setTitle,
    .describeSurface = describeSurface,
    .destroySurface = destroySurface,
    .present = present,
    .nextEvent = nextEvent,
    .beep = beep,
    .now = now,
    .sleep = sleep,
};

}  // namespace

void setInputSource(InputSource* s) {
    source = s;
}

bool push(InputEvent event) {
    W32_EXPECT(pendingCount < kMaxPendingEvents,
               "headless display: more pending events than kMaxPendingEvents");
    event.time = clockNow;
    // Writes just past the last pending event, wrapping at kMaxPendingEvents as pop's head does.
    pending[(pendingHead + pendingCount) % kMaxPendingEvents] = event;
    ++pendingCount;
    return true;
}

void advanceClock(std::uint32_t milliseconds) {
    clockNow += milliseconds;
}

void refuseSurfacesAfter(int count) {
    surfacesBeforeRefusal = count;
}

void failPresents(int count) {
    presentsToFail = count;
}

const SurfaceInfo* surfaceInfo(SurfaceId id) {
    return find(id);
}

PresentStats presentStats() {
    return stats;
}

const Display& display() {
    return headlessDisplay;
}

}  // namespace w32::headless
