#pragma once

// The headless display: a fixed 1280 x 800 screen that nobody sees, input from whoever feeds it
// (a scripted session), and a virtual clock that only waits of the script and Sleep move.

#include <cstdint>

#include "win32/base/capacities.h"
#include "win32/display/display.h"

namespace w32::headless {

constexpr Rect kScreen{0, 0, 1280, 800};

// Asked for more input whenever the program waits and nothing is pending. It pushes events and
// returns true (with nothing pushed, the program wakes, looks at its queue and waits again), or
// returns false when it has no more: the display then tells the program to quit, so a program
// can never hang on a script that ran out.
class InputSource {
  public:
    virtual ~InputSource() = default;
    virtual bool refill() = 0;
};

void setInputSource(InputSource* source);

// Queues an event; its time is the clock's now. A full queue is a broken contract.
bool push(InputEvent event);

void advanceClock(std::uint32_t milliseconds);

// For tests of failure: the display makes count more surfaces, then refuses every further one,
// with a line on stderr, as the SDL display does when no window can be opened. Negative: never.
void refuseSurfacesAfter(int count);
// Likewise, the next count presents fail (as when the desktop cannot take a frame), and count
// nothing in the statistics below.
void failPresents(int count);

struct SurfaceInfo {
    bool used = false;
    bool visible = false;
    char title[256] = {};
    char description[kMaxMessageText] = {};
    Rect screen;
    SurfaceId owner = kNoSurface;
};
const SurfaceInfo* surfaceInfo(SurfaceId surface);

// What was presented so far, for tests of the paint cycle.
struct PresentStats {
    int presents = 0;
    long pixels = 0;
};
PresentStats presentStats();

const Display& display();

}  // namespace w32::headless
