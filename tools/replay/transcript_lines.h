#pragma once

// The lines of heaptree-replay's transcript, written the one way whoever observes the program:
// heaptree-replay from inside it, the Windows driver from outside heaptree.exe.

#include "model/heap_tree.h"

namespace replay {

void PrintBoxLine(const char* caption, const char* text);
void PrintPromptLine(const char* text);
// tool is one of the model's TOOL_ codes; the tree as the model holds it.
void PrintStateLine(int tool, bool buttonsOn, const HeapTreeState& tree);
void PrintExitLine(int code);

}  // namespace replay
