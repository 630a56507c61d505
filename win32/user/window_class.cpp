/*
 * Keeps registered window classes in a fixed table and serves RegisterClassExA and GetClassInfoExA
 * from it. Registration checks the structure, refuses a name that findClass already finds (case
 * ignored), and takes the first free slot. The returned atom carries that slot index. clearClasses
 * empties every slot, after which any name can be registered again.
 */
#include "win32/user/window_class.h"

#include <strings.h>

#include <cstring>

#include "win32/user/window.h"

namespace w32::user {

namespace {
WindowClass classes[kMaxClasses];
}

int findClass(const char* name) {
    if (!name) return -1;
    for (int i = 0; i < kMaxClasses; ++i)
        if (classes[i].used && strcasecmp(classes[i].name, name) == 0) return i;
    return -1;
}

const WindowClass& classAt(int index) {
    // index must be one that findClass returned, within 0 to kMaxClasses-1.
    return classes[index];
}

void clearClasses() {
    for (WindowClass& c : classes)
        c = WindowClass{};
}

}  // namespace w32::user

using namespace w32;
using namespace w32::user;

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* wc) {
    if (!wc || wc->cbSize != sizeof(WNDCLASSEXA) || !wc->lpfnWndProc || !wc->lpszClassName)
        return 0;
    std::size_t length = std::strlen(wc->lpszClassName);
    // The name and its terminator must fit the name buffer, so the longest name is kMaxClassName-1
    // characters.
    if (length == 0 || length >= kMaxClassName) return 0;
    // cbWndExtra counts bytes and must fit the window's extra array of kMaxWindowExtra LONG_PTR
    // values.
    if (wc->cbWndExtra < 0 || wc->cbWndExtra > kMaxWindowExtra * static_cast<int>(sizeof(LONG_PTR)))
        return 0;
    if (findClass(wc->lpszClassName) >= 0) return 0;  // already registered
    for (int i = 0; i < kMaxClasses; ++i) {
        WindowClass& c = classes[i];
        if (c.used) continue;
        c.used = true;
        std::memcpy(c.name, wc->lpszClassName, length + 1);
        c.style = wc->style;
        c.proc = wc->lpfnWndProc;
        c.windowExtra = wc->cbWndExtra;
        c.instance = wc->hInstance;
        c.background = wc->hbrBackground;
        // Slot 3 answers atom 0xC003.
        return static_cast<ATOM>(0xC000 + i);  // atoms of registered classes start there
    }
    return 0;
}

BOOL WINAPI GetClassInfoExA(HINSTANCE /*instance*/, LPCSTR className, WNDCLASSEXA* wc) {
    int index = findClass(className);
    if (index < 0 || !wc) return FALSE;
    const WindowClass& c = classAt(index);
    *wc = WNDCLASSEXA{};
    wc->cbSize = sizeof(WNDCLASSEXA);
    wc->style = c.style;
    wc->lpfnWndProc = c.proc;
    wc->cbWndExtra = c.windowExtra;
    wc->hInstance = c.instance;
    wc->hbrBackground = c.background;
    // The returned name points into the table and stays valid until clearClasses runs.
    wc->lpszClassName = c.name;
    return TRUE;
}
