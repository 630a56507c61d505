// The web display as the one table the core sees.

#include "win32/display/web/web_driver.h"

namespace w32 {

namespace web {

namespace {

constexpr Display kWebDisplay = {
    .name = "web",
    .open = web::open,
    .close = web::close,
    .screen = web::screen,
    .createSurface = web::createSurface,
    .showSurface = web::showSurface,
    .setTitle = web::setTitle,
    .describeSurface = web::describeSurface,
    .destroySurface = web::destroySurface,
    .present = web::present,
    .nextEvent = web::nextEvent,
    .beep = web::beep,
    .now = web::now,
    .sleep = web::sleep,
};

}  // namespace

const Display& display() {
    return kWebDisplay;
}

}  // namespace web

// The web edition shows its windows on the page.
const Display& defaultDisplay() {
    return web::display();
}

}  // namespace w32
