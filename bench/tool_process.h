#pragma once

// The teachers' tools run as the processes a teacher starts, for the benchmarks that time them.

#include <string>
#include <vector>

namespace bench {

// Runs tool with these arguments, its standard output into outPath. 0 when it ran to a normal
// end with exit code 0; its exit code, or -1 when it could not start or did not end normally.
int RunTool(const char* tool, const std::vector<std::string>& arguments,
            const std::string& outPath);

}  // namespace bench
