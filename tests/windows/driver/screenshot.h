#pragma once

// A window's client area as the screen shows it, written as a 32-bit BMP file.

#include <windows.h>

namespace driver {

bool SaveClientArea(HWND window, const char* path);

}  // namespace driver
