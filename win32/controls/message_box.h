/*
 * Names the message box window class and declares its window procedure.
 */
#pragma once

#include <windows.h>

#include "win32/base/capacities.h"

namespace w32::controls {

constexpr const char* kMessageBoxClass = "#32770";

LRESULT CALLBACK messageBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace w32::controls
