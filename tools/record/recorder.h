#pragma once

// heaptree-record's ear on the program: the SDL display with its input watched. Every event the
// display hands to our Win32 is written, as it arrives, as the scenario line that heaptree-replay
// turns back into the same messages: the program itself is not touched.

#include <cstdio>

#include "win32/display/display.h"

namespace record {

// The display to start our Win32 on: inner, with its input watched.
const w32::Display& RecordingDisplay(const w32::Display& inner);

// From now on every input is written to out as it happens. Lines are flushed one by one, so a
// session that ends badly keeps what was done.
void StartRecording(std::FILE* out);

// Told of each input line as it is written (the web edition judges the session live). A click
// that later turns out to begin a double click is rewritten in place and not told again: both
// press the same node.
void SetLineListener(void (*listener)(const char* line));

// Whether every line could be written.
bool RecordingWritten();

// Runs the program exactly as heaptree does, in the current folder, on the display our Win32 was
// started on (RecordingDisplay), writing what the student does to out: the tree file first, then
// a line per input (with out null, nothing is written). Shuts our Win32 down at the end and returns
// the program's exit code.
int RunRecorded(std::FILE* out);

}  // namespace record
