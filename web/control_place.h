#pragma once

// Where the main window's controls are, asked of the running program with plain Win32 calls: what
// heaptree-replay presses for a control, and what a press on one hits.

#include <windows.h>

namespace web {

// The part of the control with this id that can be seen (its ancestors cut it), in the main
// window's client pixels; false when there is no such control or nothing of it shows.
bool ControlVisiblePart(int id, RECT& visible);

}  // namespace web
