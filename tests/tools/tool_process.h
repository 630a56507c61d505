#pragma once

// The teachers' tools as a teacher runs them: a command line in a folder of its own, its exit
// code and what it printed.

#include <string>

namespace tools_test {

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
void WriteFile(const std::string& path, const std::string& contents);

// Runs the shell command line in folder; its standard output and error are captured.
Outcome Run(const std::string& commandLine, const std::string& folder);

}  // namespace tools_test
