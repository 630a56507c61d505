#include "win32/display/sdl/desktop_scale.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace w32::sdl {

namespace {

// A whole number from 1 up, nothing after it; 0 for anything else.
int wholeNumber(const char* text) {
    if (text == nullptr || *text < '1' || *text > '9') return 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return *end == '\0' && value <= 1000 ? static_cast<int>(value) : 0;
}

// The value of "Xft.dpi:" at the start of a line of the resource string; 0 if there is none.
int xftDpi(const char* resources) {
    static constexpr char kName[] = "Xft.dpi:";
    for (const char* line = resources; line != nullptr && *line != '\0';) {
        if (std::strncmp(line, kName, sizeof kName - 1) == 0) {
            return static_cast<int>(std::strtod(line + sizeof kName - 1, nullptr));
        }
        line = std::strchr(line, '\n');
        if (line != nullptr) ++line;
    }
    return 0;
}

}  // namespace

ScaleChoice chooseScale(const ScaleSources& sources) {
    ScaleChoice choice;
    const int own = wholeNumber(sources.heaptreeScale);
    if (own >= 1 && own <= kMaxScale) {
        choice.scale = own;
        choice.byVariable = true;
        return choice;
    }
    choice.ownRejected = sources.heaptreeScale != nullptr;
    if (const int gdk = wholeNumber(sources.gdkScale); gdk >= 1) {
        choice.scale = gdk < kMaxScale ? gdk : kMaxScale;
        choice.byVariable = true;
    } else if (xftDpi(sources.xResources) >= 192) {
        choice.scale = 2;
    }
    return choice;
}

int readDesktopScale(bool x11) {
    ScaleSources sources;
    sources.heaptreeScale = std::getenv("HEAPTREE_SCALE");
    sources.gdkScale = std::getenv("GDK_SCALE");
    ScaleChoice choice = chooseScale(sources);
    // The resources are only asked for when no variable decided: it takes a connection of its own.
    if (x11 && !choice.byVariable) {
        if (::Display* display = XOpenDisplay(nullptr)) {
            sources.xResources = XResourceManagerString(display);
            choice = chooseScale(sources);
            XCloseDisplay(display);
        }
    }
    if (choice.ownRejected) {
        std::fprintf(stderr, "heaptree: HEAPTREE_SCALE must be 1, 2, 3 or 4; using %d\n",
                     choice.scale);
    }
    return choice.scale;
}

}  // namespace w32::sdl
