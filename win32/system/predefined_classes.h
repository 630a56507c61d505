#pragma once

namespace w32 {

// "Button" and the message box's own class: there before any program window exists.
bool registerPredefinedClasses();

}  // namespace w32
