#pragma once

// The student's session as the page follows it, line by line, whether the line was played (the
// session so far, after an undo or a return) or recorded as the student pressed: what each line
// changed, for taking back a step, and heaptree-review's judgement of it, made live by the same
// judge.

#include "tools/replay/scenario.h"
#include "tools/review/judge.h"

namespace web {

// The program has started on its tree and waits for the first time.
void SessionStarted();

// The program has handled this line of the session (numbered as in the session file) and waits
// again.
void LineDone(const replay::Step& step);

// The first line of the last step, where the session is cut to take it back: an exchange with
// both of its presses, a removal, a root record or a first pick still waiting, with the lines
// after it that changed nothing. 0 when no line changed anything.
int UndoCut();

const review::Judge& LiveReview();

// Whether the last line done showed the recorded result.
bool ResultShown();

}  // namespace web
