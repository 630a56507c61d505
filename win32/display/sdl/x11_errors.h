#pragma once

// What an X error means to the program. SDL talks to the X server over two connections and sends
// its wake-ups on the second one to the newest window, which may be a message box the program has
// just destroyed; the server handles the two connections in its own order, so such a request can
// arrive after the window is gone. Xlib's own handler ends the process on any error, so a late
// request to a window already gone, which changes nothing, would end a student's session. Our
// handler lets those pass and leaves every other error to Xlib; a lost connection ends the
// program with one clear line.

#include <SDL.h>

namespace w32::sdl {

// Before SDL opens its connections: SDL keeps the handler it finds and puts it back when it closes
// them, so ours also covers the errors that only arrive at shutdown.
void installX11ErrorHandlers();

// Called just before an SDL window is destroyed, so that a late request to it is recognised.
void rememberGoneWindow(SDL_Window* window);

}  // namespace w32::sdl
