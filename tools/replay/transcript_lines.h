#pragma once

// The lines of heaptree-replay's transcript, each without its line break, made the one way
// whoever observes the program: heaptree-replay from inside it, the Windows driver from outside
// heaptree.exe.

#include <string>

#include "model/heap_tree.h"

namespace replay {

std::string BoxLine(const char* caption, const char* text);
std::string PromptLine(const char* text);
// tool is one of the model's TOOL_ codes; the tree as the model holds it.
std::string StateLine(int tool, bool buttonsOn, const HeapTreeState& tree);
std::string ExitLine(int code);

}  // namespace replay
