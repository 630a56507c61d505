/*
 * Holds the display chosen at start-up in one pointer: useDisplay sets it and empties the message
 * queue, class table and input state, and display() hands it out, checking it was set.
 */
#include "win32/user/current_display.h"

#include "win32/base/contract.h"
#include "win32/user/input.h"
#include "win32/user/message_queue.h"
#include "win32/user/window_class.h"

namespace w32 {

namespace {
const Display* current = nullptr;
}

void useDisplay(const Display& d) {
    current = &d;
    user::clearQueue();
    user::clearClasses();
    user::resetInput();
}

const Display& display() {
    W32_EXPECT(current, "our Win32 is used before startup()");
    return *current;
}

}  // namespace w32
