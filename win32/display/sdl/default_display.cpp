// heaptree shows its windows on the desktop.

#include "win32/display/sdl/sdl_display.h"

namespace w32 {

const Display& defaultDisplay() {
    return sdl::display();
}

}  // namespace w32
