#pragma once

// The web display's parts, shared between its files. Each function here is one entry of the
// display table (display_table.cpp). The page side of the driver, desktop.js, holds the window
// elements; these files reach it through the JavaScript calls of emscripten and nothing outside
// win32/display/web/ includes this header.

#include <cstdint>

#include "win32/display/display.h"

namespace w32::web {

// surfaces.cpp: one window element on the page's desktop per surface.
bool open();
void close();
Rect screen();
SurfaceId createSurface(const SurfaceRequest& request);
void showSurface(SurfaceId surface, bool visible);
void setTitle(SurfaceId surface, const char* title);
void describeSurface(SurfaceId surface, const char* text);
void destroySurface(SurfaceId surface);

// present.cpp
bool present(SurfaceId surface, const Canvas& content, const Rect* rects, int count);

// input.cpp: the page's queue of presses and keys, and the wait that suspends on a promise.
bool nextEvent(InputEvent& event, bool wait);

// clock.cpp
std::uint32_t now();
void sleep(std::uint32_t milliseconds);
void beep();

const Display& display();

}  // namespace w32::web
