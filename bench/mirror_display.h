#pragma once

// The headless display with every surface mirrored on the SDL display at scale 2 (SDL's offscreen
// driver, so no X server is needed): input and the clock stay headless and scripted, while each
// present also goes through the SDL display's scaled copy. A click measured on it costs what it
// costs on a high-DPI desktop, less the X server's own work.

#include "win32/display/display.h"

namespace bench {

constexpr int kMirrorScale = 2;

const w32::Display& ScaledMirrorDisplay();

}  // namespace bench
