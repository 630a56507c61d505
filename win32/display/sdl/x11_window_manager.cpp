// Window manager hints through Xlib on SDL's own connection, for the parts SDL 2 has no call for:
// the EWMH window type and state, and the Motif hints that name the title bar's buttons.

#include "win32/display/sdl/x11_window_manager.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace w32::sdl {

namespace {

// The Motif window manager hints, as every EWMH window manager reads them.
enum MotifHint : unsigned long { kMotifFunctions = 1, kMotifDecorations = 2 };
enum MotifFunction : unsigned long { kMotifMove = 4, kMotifMinimize = 8, kMotifClose = 32 };
enum MotifDecoration : unsigned long {
    kMotifBorder = 2,
    kMotifTitle = 8,
    kMotifMenu = 16,
    kMotifMinimizeButton = 32
};

enum AtomIndex { kWindowType, kTypeDialog, kTypeNormal, kState, kStateModal, kMotifHints, kAtoms };
constexpr const char* kAtomNames[kAtoms] = {
    "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG", "_NET_WM_WINDOW_TYPE_NORMAL",
    "_NET_WM_STATE",       "_NET_WM_STATE_MODAL",        "_MOTIF_WM_HINTS"};

}  // namespace

void describeToWindowManager(SDL_Window* window, const SurfaceRequest& request) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    ::Display* x = info.info.x11.display;
    const ::Window w = info.info.x11.window;
    Atom atoms[kAtoms];
    if (!XInternAtoms(x, const_cast<char**>(kAtomNames), kAtoms, False, atoms)) return;

    // A box: a dialog, modal for the owner it is transient for (SDL sets WM_TRANSIENT_FOR).
    const bool box = request.owner != kNoSurface;
    const Atom type = atoms[box ? kTypeDialog : kTypeNormal];
    XChangeProperty(x, w, atoms[kWindowType], XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&type), 1);
    if (box) {
        XChangeProperty(x, w, atoms[kState], XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&atoms[kStateModal]), 1);
    }

    // Moved and closed, never resized or maximised; minimised only with a minimise box.
    unsigned long functions = kMotifMove | kMotifClose;
    unsigned long decorations = kMotifBorder | kMotifTitle | kMotifMenu;
    if (request.minimizeBox && !box) {
        functions |= kMotifMinimize;
        decorations |= kMotifMinimizeButton;
    }
    const unsigned long motif[5] = {kMotifFunctions | kMotifDecorations, functions, decorations, 0,
                                    0};
    XChangeProperty(x, w, atoms[kMotifHints], atoms[kMotifHints], 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(motif), 5);
}

}  // namespace w32::sdl
