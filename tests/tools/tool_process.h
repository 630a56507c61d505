#pragma once

// The teachers' tools as a teacher runs them: a command line in a folder of its own, its exit
// code and what it printed.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tools_test {

// Arguments a tool refuses, and the one line it says on standard error.
struct Refusal {
    const char* name;
    const char* arguments;
    const char* message;
};

inline void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.name;
}

inline std::string RefusalName(const testing::TestParamInfo<Refusal>& info) {
    return info.param.name;
}

struct Outcome;
// Exit code 2, nothing on standard output, and the refusal's message.
void ExpectRefused(const Outcome& outcome, const Refusal& refusal);

struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

// A fresh folder under the temporary directory, removed with everything in it at the end.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

std::string Slurp(const std::string& path);
std::vector<std::string> Lines(const std::string& text);
void WriteFile(const std::string& path, const std::string& contents);

// Runs the shell command line in folder; its standard output and error are captured.
Outcome Run(const std::string& commandLine, const std::string& folder);

}  // namespace tools_test
