// Class registration for the controls, and the common controls' initialisation.

#include <commctrl.h>
#include <windows.h>

#include "win32/controls/controls.h"
#include "win32/controls/status_bar.h"

namespace w32::controls {

bool registerClass(const char* name, WNDPROC proc, UINT style, int extraBytes, HBRUSH background) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = extraBytes;
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    return RegisterClassExA(&wc) != 0;
}

bool registerCommonControls() {
    // Already there after an earlier initialisation: that is success too.
    WNDCLASSEXA probe{};
    if (GetClassInfoExA(nullptr, STATUSCLASSNAMEA, &probe)) return true;
    return registerClass(STATUSCLASSNAMEA, statusBarProc, 0);
}

}  // namespace w32::controls

BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
    if (!init || init->dwSize != sizeof(INITCOMMONCONTROLSEX)) return FALSE;
    if (init->dwICC & ICC_BAR_CLASSES) return w32::controls::registerCommonControls();
    return TRUE;
}

void WINAPI InitCommonControls() {
    w32::controls::registerCommonControls();
}
