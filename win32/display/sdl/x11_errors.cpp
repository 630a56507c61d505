// X errors: late requests to windows already gone pass, everything else is Xlib's to report.

#include "win32/display/sdl/x11_errors.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <unistd.h>

#include <cstdio>

namespace w32::sdl {

namespace {

// Windows are destroyed one at a time, each a box closing or the program ending; a late request
// comes within milliseconds, long before this many more windows have gone.
constexpr int kGoneWindowsRemembered = 64;

XID goneWindows[kGoneWindowsRemembered] = {};
int nextGone = 0;
XErrorHandler xlibHandler = nullptr;

bool isGone(XID window) {
    if (window == 0) return false;
    for (const XID gone : goneWindows) {
        if (gone == window) return true;
    }
    return false;
}

int onError(Display* display, XErrorEvent* error) {
    const bool windowGone = (error->error_code == BadWindow || error->error_code == BadDrawable) &&
                            isGone(error->resourceid);
    if (windowGone) return 0;
    return xlibHandler ? xlibHandler(display, error) : 0;
}

// Xlib ends the process itself if this returns, after printing lines of its own.
int onConnectionLost(Display*) {
    static constexpr char kLine[] = "heaptree: the connection to the display was lost\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kLine, sizeof kLine - 1);
    ::_exit(1);
}

}  // namespace

void installX11ErrorHandlers() {
    XErrorHandler previous = XSetErrorHandler(onError);
    if (previous != onError) xlibHandler = previous;
    XSetIOErrorHandler(onConnectionLost);
}

void rememberGoneWindow(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    goneWindows[nextGone] = info.info.x11.window;
    nextGone = (nextGone + 1) % kGoneWindowsRemembered;
}

}  // namespace w32::sdl
