/*
 * Helpers for running the tools as separate processes. Run makes its own TempFolder, redirects the
 * command's output and error into files there, reads them back with Slurp, and the folder is
 * removed when Run returns. TempFolder removes itself and all it holds on destruction.
 * ExpectRefused checks an Outcome against the exit code 2, empty output and exact error text of a
 * refusal.
 */
#include "tests/tools/tool_process.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace tools_test {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "heaptree-tools.XXXXXX");
    // mkdtemp rewrites the XXXXXX in place; if it fails, path_ stays empty, the test records a
    // failure and the destructor removes nothing.
    if (mkdtemp(pattern.data())) path_ = pattern;
    EXPECT_FALSE(path_.empty()) << "cannot make a temporary folder";
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code overload reports failure instead of throwing, so a destructor never throws.
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
}

void ExpectRefused(const Outcome& outcome, const Refusal& refusal) {
    EXPECT_EQ(outcome.code, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, refusal.message);
}

Outcome Run(const std::string& commandLine, const std::string& folder) {
    TempFolder capture;
    std::string command = "cd '" + folder + "' && " + commandLine + " >" + (capture / "out") +
                          " 2>" + (capture / "err");
    Outcome r;
    int status = std::system(command.c_str());
    // A command that did not exit normally, such as one ended by a signal, gets code -1.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(capture / "out");
    r.err = Slurp(capture / "err");
    return r;
}

}  // namespace tools_test
