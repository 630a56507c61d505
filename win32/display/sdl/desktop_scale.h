#pragma once

// How large the desktop wants windows: each client pixel shown as a scale x scale block of screen
// pixels. The program keeps its client sizes and coordinates; only the SDL display multiplies.

namespace w32::sdl {

constexpr int kMaxScale = 4;

struct ScaleSources {
    const char* heaptreeScale = nullptr;  // HEAPTREE_SCALE: 1 to 4, over anything the desktop says
    const char* gdkScale = nullptr;       // GDK_SCALE, as GTK desktops set it
    const char* xResources = nullptr;     // the X resource string, where Xft.dpi stands
};

struct ScaleChoice {
    int scale = 1;
    bool ownRejected = false;  // HEAPTREE_SCALE was set but is not 1 to 4, so it was passed over
    bool byVariable = false;   // HEAPTREE_SCALE or GDK_SCALE decided, the resources were not needed
};

// HEAPTREE_SCALE when it is 1 to 4; else GDK_SCALE (a whole number, at most kMaxScale); else 2
// for an Xft.dpi of 192 or more; else 1.
ScaleChoice chooseScale(const ScaleSources& sources);

// The choice for this desktop, read once as the display opens: the environment and, on X11, the
// X resources. A rejected HEAPTREE_SCALE is named in one line on stderr.
int readDesktopScale(bool x11);

}  // namespace w32::sdl
