// The native build's font source: the system's font files.

#include "win32/gdi/font_files.h"
#include "win32/gdi/text.h"

namespace w32::gdi {

bool startText() {
    return startFontFiles();
}

bool loadFont(const FontRequest& request, Font& font) {
    return loadFontFile(request, font);
}

}  // namespace w32::gdi
