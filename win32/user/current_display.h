#pragma once

// The display our Win32 runs on, chosen at start-up by the layer above.

#include "win32/display/display.h"

namespace w32 {

// Forgets every window class, queued message and input state, and takes d as the display.
void useDisplay(const Display& d);

const Display& display();

}  // namespace w32
