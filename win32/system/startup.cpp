/*
 * Brings the library up in a fixed order (display, fonts, predefined classes) and takes it down by
 * destroying leftover top-level windows, emptying the queue and closing the display.
 */
#include "win32/system/startup.h"

#include <windows.h>

#include "win32/gdi/gdi.h"
#include "win32/system/predefined_classes.h"
#include "win32/user/current_display.h"
#include "win32/user/message_queue.h"
#include "win32/user/window.h"

namespace w32 {

bool startup(const Display& d) {
    useDisplay(d);
    if (!d.open()) return false;
    if (!gdi::startup()) return false;
    return registerPredefinedClasses();
}

void shutdown() {
    user::Window* tops[kMaxWindows];
    int n = user::topLevelWindows(tops, kMaxWindows);
    // Newest first, so boxes above the main window go before it.
    for (int i = n - 1; i >= 0; --i)
        DestroyWindow(user::handleOf(tops[i]));
    user::clearQueue();
    display().close();
}

}  // namespace w32
