#pragma once

// Fonts from the system's font files: fontconfig resolves the face, FreeType renders its glyphs
// monochrome with full hinting. The native build's font source, and the baker's.

#include "win32/gdi/text.h"

namespace w32::gdi {

// Starts FreeType and fontconfig. False when either fails; it has said why on stderr.
bool startFontFiles();

// Resolves, loads and renders a font. False when no face can be loaded.
bool loadFontFile(const FontRequest& request, Font& font);

}  // namespace w32::gdi
