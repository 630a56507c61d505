#pragma once

// heaptree-review's tsv, for the command line and the teacher's page alike: both write the same
// bytes for the same session.

#include <string>

#include "tools/review/judge.h"

namespace review {

// A file's name as one tsv field: tabs, line breaks and backslashes escaped.
std::string TsvField(const char* text);

// One line per mistake, then the summary line, each ending in a line break.
std::string TsvLines(const char* path, const Judge& judge);

}  // namespace review
