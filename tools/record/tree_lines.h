#pragma once

// The tree file as the first lines of a scenario: replayed, the program reads what it read here.

#include <cstdio>

namespace record {

// Text files of at most this size go in line by line, as they stand.
inline constexpr long rawTreeFileLimit = 64 * 1024;

// Writes the tree file at path as file-raw lines when it is text of at most rawTreeFileLimit
// bytes, otherwise as a file line of the values the program reads from it; nothing when it is
// missing. Leaves HeapTree as the program starts.
void WriteTreeLines(const char* path, std::FILE* out);

}  // namespace record
