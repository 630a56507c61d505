#pragma once

// Input routing: from a display's event to the window that gets it, with capture, double clicks
// and the parent notification of a press.

#include <cstdint>

#include "win32/display/display.h"
#include "win32/user/window.h"

namespace w32::user {

// Turns one display event into messages: presses and keys are posted, notifications sent.
void handleInput(const InputEvent& event);

// The deepest window of top (a top-level window) that takes a press at p, a point in top's
// client coordinates; *local receives p in that window's client coordinates. Null when the press
// goes nowhere (a transparent or non-client spot with nothing below).
Window* windowAt(Window* top, Point p, Point* local);

// Whether a second press of the same button on the same window, at screen point second and
// time secondTime, comes soon and near enough after the first to make a double click.
bool formsDoubleClick(Point first, std::uint32_t firstTime, Point second, std::uint32_t secondTime);

// Forgets capture, focus and the last press of the windows being destroyed.
void forgetWindow(Window* w);
void resetInput();

Window* captureWindow();

}  // namespace w32::user
