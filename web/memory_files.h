#pragma once

// Whole files of the page's memory file system: how the page and the program hand each other
// trees, sessions and answers.

#include <string>

namespace web {

// Appends the file's bytes to text; false when it cannot be opened.
bool ReadWholeFile(const char* path, std::string& text);
// Replaces the file with text; false when it cannot be written.
bool WriteWholeFile(const char* path, const std::string& text);

}  // namespace web
