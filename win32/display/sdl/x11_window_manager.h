#pragma once

// What the desktop's window manager is told about a surface, beyond what SDL says: a message box
// is a modal dialog of its owner, and no top-level window of ours can be resized or maximised.

#include <SDL.h>

#include "win32/display/display.h"

namespace w32::sdl {

// Before the window is first shown, when a window manager reads these.
void describeToWindowManager(SDL_Window* window, const SurfaceRequest& request);

}  // namespace w32::sdl
