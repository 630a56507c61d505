#pragma once

// Scenario lines played into the running program in the page, as heaptree-replay plays them:
// the same presses at the same points, a second apart on the program's clock, one event each
// time the program waits. The page plays the session so far after an undo or a return (quiet:
// nothing is shown or heard until the last line has been played, all within one task) and the
// model answer step by step (shown).

#include <vector>

#include "tools/replay/scenario.h"
#include "win32/display/display.h"

namespace web {

struct PlayListener {
    // The program has started and waits for the first time.
    void (*started)() = nullptr;
    // The program has handled a played input line and waits again.
    void (*linePlayed)(const replay::Step& step) = nullptr;
    // The last quiet line has been played.
    void (*quietEnded)() = nullptr;
    // The program waits for input (after the above, whatever it was).
    void (*waiting)() = nullptr;
};

// The display to start our Win32 on: inner, with lines played into it.
const w32::Display& ScriptedDisplay(const w32::Display& inner, const PlayListener& listener);

// Queues the input lines of steps (state and shot lines are passed over).
void PlaySteps(const std::vector<replay::Step>& steps, bool quiet);

// Whether lines are still queued.
bool Playing();

// While blocked, presses, keys and close requests from the page go nowhere (the model answer
// plays in a window the student watches).
void BlockPageInput(bool blocked);

}  // namespace web
