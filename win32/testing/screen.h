#pragma once

// What a screenshot of the whole screen shows over the main window's client area: that area,
// and every other visible top-level window (an open message box) drawn over it where it stands,
// with a classic frame and title bar carrying its caption. On the desktop the window manager
// draws frames; headless, nobody does, so this draws them for pictures of a session.

#include <windows.h>

#include <vector>

#include "win32/base/canvas.h"

namespace w32::testing {

// The picture, valid until the program draws again: the main window's own pixels when nothing
// lies over them, else a composition held in scratch. No pixels without a main window.
Canvas screenPicture(HWND mainWindow, std::vector<Pixel>& scratch);

}  // namespace w32::testing
