// The page's clock (the same one the events' time stamps come from), Sleep that lets the page
// go on meanwhile, and the beep through Web Audio.

#include <emscripten.h>

#include "win32/display/web/web_driver.h"

namespace w32::web {

namespace {

// clang-format off
EM_JS(double, pageNow, (), { return performance.now(); });
EM_JS(void, pageBeep, (), { Module.desktop.beep(); });
// Suspends the program for a while (an import named in ASYNCIFY_IMPORTS).
EM_JS(void, pageSleep, (unsigned milliseconds), {
    return Asyncify.handleSleep(function(wakeUp) { Module.desktop.sleep(milliseconds, wakeUp); });
});
// clang-format on

}  // namespace

std::uint32_t now() {
    return static_cast<std::uint32_t>(static_cast<unsigned long long>(pageNow()));
}

void sleep(std::uint32_t milliseconds) {
    pageSleep(milliseconds);
}

void beep() {
    pageBeep();
}

}  // namespace w32::web
