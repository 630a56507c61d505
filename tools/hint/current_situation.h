#pragma once

// The hint's situation read from the running program: the exercise state and the tool panel as
// the student sees them. For the page, which asks after every press.

#include "tools/hint/hint.h"

namespace hint {

// HeapTree, the checked radio button, whether the command buttons take presses and whether a
// message box is open. Without a main window: no tool, the command buttons off, no box.
Situation CurrentSituation();

// NextHint of the current situation.
Hint CurrentHint();

}  // namespace hint
