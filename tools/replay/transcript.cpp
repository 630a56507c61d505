/*
 * Turns the program's observer notifications into transcript lines built by the transcript_lines
 * helpers and passes them to the sink, which by default prints each one on standard output; the
 * static printers read the program's globals and write straight to standard output.
 */
#include "tools/replay/transcript.h"

#include <cstdio>

#include "model/edits.h"
#include "model/heap_tree.h"
#include "shell/main_window.h"
#include "tools/replay/transcript_lines.h"

namespace replay {

Transcript::Transcript()
    : sink_([](const std::string& line) {
          std::fputs(line.c_str(), stdout);
          std::putchar('\n');
      }) {}

void Transcript::messageBoxOpened(const char* caption, const char* text) {
    sink_(BoxLine(caption, text));
}

void Transcript::beeped() {
    sink_("beep");
}

void Transcript::statusTextChanged(HWND statusBar, int part, const char* text) {
    // Only part 1 of the main status bar becomes a prompt line; other parts and windows are
    // ignored.
    if (statusBar == hwndStatus && part == 1) sink_(PromptLine(text));
}

void Transcript::PrintState() {
    std::puts(StateLine(CurrentTool(hwndActions), IsWindowEnabled(hwndVerify), HeapTree).c_str());
}

void Transcript::PrintExit(int code) {
    std::puts(ExitLine(code).c_str());
    std::fflush(stdout);
}

}  // namespace replay
