#include "tools/replay/transcript_lines.h"

#include <cstring>

#include "model/edits.h"

namespace replay {

namespace {

// A text between double quotes; a quote or backslash inside is escaped so lines stay parseable.
// At most limit bytes are read: a tree read from another process may lack its terminating zero.
std::string Quoted(const char* text, std::size_t limit) {
    std::string quoted = "\"";
    for (const char* c = text; c < text + limit && *c; ++c) {
        if (*c == '"' || *c == '\\') quoted += '\\';
        quoted += *c;
    }
    return quoted + '"';
}

std::string Quoted(const char* text) {
    return Quoted(text, std::strlen(text));
}

const char* ToolName(int tool) {
    switch (tool) {
        case TOOL_REMOVE_LEAF:
            return "remove";
        case TOOL_SWAP:
            return "swap";
    }
    return "none";
}

}  // namespace

std::string BoxLine(const char* caption, const char* text) {
    return "box " + Quoted(caption) + " " + Quoted(text);
}

std::string PromptLine(const char* text) {
    return "prompt " + Quoted(text);
}

std::string StateLine(int tool, bool buttonsOn, const HeapTreeState& tree) {
    std::string line = std::string("state tool=") + ToolName(tool) +
                       " buttons=" + (buttonsOn ? "on" : "off") +
                       " nodes=" + std::to_string(tree.nodeCount) + " values=";
    for (int i = 1; i <= tree.nodeCount && i < nodeSlotCount; ++i)
        line += (i == 1 ? "" : ",") + std::to_string(tree.value[i]);
    return line + " pick=" + std::to_string(tree.firstPick) +
           " result=" + Quoted(tree.resultText, sizeof tree.resultText);
}

std::string ExitLine(int code) {
    return "exit " + std::to_string(code);
}

}  // namespace replay
