#include "tools/replay/transcript_lines.h"

#include <cstdio>
#include <cstring>

#include "model/edits.h"

namespace replay {

namespace {

// A text between double quotes; a quote or backslash inside is escaped so lines stay parseable.
// At most limit bytes are read: a tree read from another process may lack its terminating zero.
void PrintQuoted(const char* text, std::size_t limit) {
    std::putchar('"');
    for (const char* c = text; c < text + limit && *c; ++c) {
        if (*c == '"' || *c == '\\') std::putchar('\\');
        std::putchar(*c);
    }
    std::putchar('"');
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

void PrintBoxLine(const char* caption, const char* text) {
    std::fputs("box ", stdout);
    PrintQuoted(caption, std::strlen(caption));
    std::putchar(' ');
    PrintQuoted(text, std::strlen(text));
    std::putchar('\n');
}

void PrintPromptLine(const char* text) {
    std::fputs("prompt ", stdout);
    PrintQuoted(text, std::strlen(text));
    std::putchar('\n');
}

void PrintStateLine(int tool, bool buttonsOn, const HeapTreeState& tree) {
    std::printf("state tool=%s buttons=%s nodes=%d values=", ToolName(tool),
                buttonsOn ? "on" : "off", tree.nodeCount);
    for (int i = 1; i <= tree.nodeCount && i < nodeSlotCount; ++i)
        std::printf(i == 1 ? "%d" : ",%d", tree.value[i]);
    std::printf(" pick=%d result=", tree.firstPick);
    PrintQuoted(tree.resultText, sizeof tree.resultText);
    std::putchar('\n');
}

void PrintExitLine(int code) {
    std::printf("exit %d\n", code);
    std::fflush(stdout);
}

}  // namespace replay
