#pragma once

// Registering the controls' window classes.

#include <windows.h>

namespace w32::controls {

// A class with the given procedure; false when RegisterClassExA fails.
bool registerClass(const char* name, WNDPROC proc, UINT style, int extraBytes = 0,
                   HBRUSH background = nullptr);

// "msctls_statusbar32": registered by InitCommonControlsEx, as the common controls library does.
bool registerCommonControls();

}  // namespace w32::controls
