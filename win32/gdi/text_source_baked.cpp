// The web build's font source: the tables baked at build time. There is nothing to start.

#include "win32/gdi/baked_fonts.h"
#include "win32/gdi/text.h"

namespace w32::gdi {

bool startText() {
    return true;
}

bool loadFont(const FontRequest& request, Font& font) {
    return findBakedFont(request, font);
}

}  // namespace w32::gdi
