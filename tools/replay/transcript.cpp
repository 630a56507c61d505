#include "tools/replay/transcript.h"

#include <cstdio>

#include "model/edits.h"
#include "model/heap_tree.h"
#include "shell/main_window.h"

namespace replay {

namespace {

// A text between double quotes; a quote or backslash inside is escaped so lines stay parseable.
std::string Quoted(const char* text) {
    std::string quoted = "\"";
    for (const char* c = text; *c; ++c) {
        if (*c == '"' || *c == '\\') quoted += '\\';
        quoted += *c;
    }
    return quoted + '"';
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

Transcript::Transcript()
    : sink_([](const std::string& line) {
          std::fputs(line.c_str(), stdout);
          std::putchar('\n');
      }) {}

void Transcript::messageBoxOpened(const char* caption, const char* text) {
    sink_("box " + Quoted(caption) + " " + Quoted(text));
}

void Transcript::beeped() {
    sink_("beep");
}

void Transcript::statusTextChanged(HWND statusBar, int part, const char* text) {
    if (statusBar != hwndStatus || part != 1) return;
    sink_("prompt " + Quoted(text));
}

void Transcript::PrintState() {
    std::printf("state tool=%s buttons=%s nodes=%d values=", ToolName(CurrentTool(hwndActions)),
                IsWindowEnabled(hwndVerify) ? "on" : "off", HeapTree.nodeCount);
    for (int i = 1; i <= HeapTree.nodeCount; ++i)
        std::printf(i == 1 ? "%d" : ",%d", HeapTree.value[i]);
    std::printf(" pick=%d result=%s\n", HeapTree.firstPick, Quoted(HeapTree.resultText).c_str());
}

void Transcript::PrintExit(int code) {
    std::printf("exit %d\n", code);
    std::fflush(stdout);
}

}  // namespace replay
