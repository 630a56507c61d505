// Input: the page side queues presses, keys and close requests as they happen, with the events'
// own time stamps, so double clicks are judged as on the desktop. A blocking wait suspends the
// program on a promise that the next event resolves: waiting costs nothing, nothing polls.

#include <emscripten.h>

#include "win32/display/web/web_driver.h"

namespace w32::web {

namespace {

// What the page side writes for one event, in this order.
enum Field { kKind, kSurface, kX, kY, kButton, kKey, kTime, kFieldCount };

// The page side's numbering of the kinds and buttons.
constexpr int kPageButtonDown = 0;
constexpr int kPageButtonUp = 1;
constexpr int kPageKeyDown = 2;
constexpr int kPageClose = 3;

// clang-format off
EM_JS(int, pageTake, (int* fields), {
    return Module.desktop.take(fields >> 2) ? 1 : 0;
});
// Suspends the program until the page side wakes it (an import named in ASYNCIFY_IMPORTS).
EM_JS(void, pageWait, (), {
    return Asyncify.handleSleep(function(wakeUp) { Module.desktop.waitForInput(wakeUp); });
});
// clang-format on

InputKind kindOf(int pageKind) {
    switch (pageKind) {
        case kPageButtonDown:
            return InputKind::ButtonDown;
        case kPageButtonUp:
            return InputKind::ButtonUp;
        case kPageKeyDown:
            return InputKind::KeyDown;
        case kPageClose:
            return InputKind::CloseRequest;
        default:
            return InputKind::Wake;
    }
}

MouseButton buttonOf(int pageButton) {
    // DOM numbering: 0 left, 1 middle, 2 right.
    switch (pageButton) {
        case 1:
            return MouseButton::Middle;
        case 2:
            return MouseButton::Right;
        default:
            return MouseButton::Left;
    }
}

bool take(InputEvent& event) {
    int fields[kFieldCount] = {};
    if (!pageTake(fields)) return false;
    event = InputEvent{};
    event.kind = kindOf(fields[kKind]);
    event.surface = fields[kSurface];
    event.at = {fields[kX], fields[kY]};
    event.button = buttonOf(fields[kButton]);
    event.key = fields[kKey];
    event.time = static_cast<std::uint32_t>(fields[kTime]);
    return true;
}

}  // namespace

bool nextEvent(InputEvent& event, bool wait) {
    if (take(event)) return true;
    if (!wait) return false;
    pageWait();
    if (take(event)) return true;
    // Woken with nothing queued (the page was told to stop): the program looks at its queue again.
    event = InputEvent{};
    event.kind = InputKind::Wake;
    event.time = now();
    return true;
}

}  // namespace w32::web
