#pragma once

// Screenshots for tests and the teachers' tools; the shipped program never writes one.

#include "win32/base/canvas.h"
#include "win32/base/geometry.h"

namespace w32::testing {

// Writes the area of the canvas (cut to it) as an 8-bit RGB PNG.
bool savePng(const Canvas& canvas, Rect area, const char* path);

}  // namespace w32::testing
