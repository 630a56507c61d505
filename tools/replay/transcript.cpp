#include "tools/replay/transcript.h"

#include <cstdio>

#include "model/edits.h"
#include "model/heap_tree.h"
#include "shell/main_window.h"
#include "tools/replay/transcript_lines.h"

namespace replay {

void Transcript::messageBoxOpened(const char* caption, const char* text) {
    PrintBoxLine(caption, text);
}

void Transcript::beeped() {
    std::puts("beep");
}

void Transcript::statusTextChanged(HWND statusBar, int part, const char* text) {
    if (statusBar == hwndStatus && part == 1) PrintPromptLine(text);
}

void Transcript::PrintState() {
    PrintStateLine(CurrentTool(hwndActions), IsWindowEnabled(hwndVerify), HeapTree);
}

void Transcript::PrintExit(int code) {
    PrintExitLine(code);
}

}  // namespace replay
