#pragma once

// The SDL display's table, for a program that chooses its display itself (the benchmarks mirror
// the headless display onto it). heaptree gets it as its default display.

#include "win32/display/display.h"

namespace w32::sdl {

const Display& display();

}  // namespace w32::sdl
