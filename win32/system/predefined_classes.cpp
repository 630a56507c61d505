/*
 * Creates the controls' pens, then registers the button class and the message box's class with the
 * button-face brush as background; the && chain stops at the first step that fails, leaving the
 * later ones undone.
 */
#include "win32/system/predefined_classes.h"

#include <windows.h>

#include "win32/controls/button.h"
#include "win32/controls/classic_look.h"
#include "win32/controls/controls.h"
#include "win32/controls/message_box.h"

namespace w32 {

bool registerPredefinedClasses() {
    // A system colour index + 1 stands for that colour's brush.
    auto face = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    return controls::createPens() &&
           controls::registerClass(controls::kButtonClass, controls::buttonProc, CS_DBLCLKS,
                                   controls::kButtonExtraBytes) &&
           controls::registerClass(controls::kMessageBoxClass, controls::messageBoxProc, 0, 0,
                                   face);
}

}  // namespace w32
