// heaptree-record SCENARIO
//
// Runs the program exactly as heaptree does, in the current folder and on the desktop, and writes
// what the student does as a heaptree-replay scenario: the tree file first, then one line per
// input as it happens. Exit code: the program's; 1 without a display or when the scenario could
// not be written whole; 2 for bad arguments or a scenario that cannot be created.

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "heaptree_version.h"
#include "tools/record/recorder.h"
#include "win32/system/startup.h"

namespace {

constexpr int badArguments = 2;

constexpr const char* usage = "Usage: heaptree-record SCENARIO\n";
constexpr const char* help =
    "Run heaptree on the desktop and write what the student does as a heaptree-replay scenario.\n"
    "\n"
    "The program is exactly heaptree, in the real window, on ./Pemrak.in from the current folder.\n"
    "SCENARIO is created, or overwritten: first the tree file, then one line per press, each\n"
    "written as it happens, so a session that ends badly keeps what was done. heaptree-replay\n"
    "plays it and heaptree-review judges it.\n"
    "\n"
    "Options:\n"
    "  --help         print this help and exit\n"
    "  --version      print the version and exit\n"
    "\n"
    "Exit status:\n"
    "  1  no display, or the scenario could not be written whole\n"
    "  2  bad arguments, or a SCENARIO that cannot be created\n"
    "  otherwise  the program's own (0 when the student closed its window)\n"
    "\n"
    "Examples:\n"
    "  $ heaptree-record ana.scenario\n";

int Usage() {
    std::fputs(usage, stderr);
    return badArguments;
}

// --help and --version answer on standard output; one that cannot take it (a full disk) fails.
int Answered() {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    std::fputs("heaptree-record: cannot write to standard output\n", stderr);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const char* path = nullptr;
    bool optionsEnd = false;  // after --, a name that starts with a dash is a file's
    for (int i = 1; i < argc; ++i) {
        if (!optionsEnd && std::strcmp(argv[i], "--help") == 0) {
            std::printf("%s%s", usage, help);
            return Answered();
        } else if (!optionsEnd && std::strcmp(argv[i], "--version") == 0) {
            std::printf("heaptree-record %s\n", heaptreeVersion);
            return Answered();
        } else if (!optionsEnd && std::strcmp(argv[i], "--") == 0) {
            optionsEnd = true;
        } else if (!path && argv[i][0] != '\0' && (optionsEnd || argv[i][0] != '-')) {
            path = argv[i];
        } else {
            return Usage();
        }
    }
    if (!path) return Usage();

    // The display first: without one nothing is recorded and no file is touched.
    if (!w32::startup(record::RecordingDisplay(w32::defaultDisplay()))) return 1;
    std::FILE* out = std::fopen(path, "w");
    if (!out) {
        std::fprintf(stderr, "heaptree-record: cannot write %s: %s\n", path, std::strerror(errno));
        w32::shutdown();
        return badArguments;
    }
    int exitCode = record::RunRecorded(out);
    const bool written = record::RecordingWritten() && std::fclose(out) == 0;
    if (!written) {
        std::fprintf(stderr, "heaptree-record: %s could not be written whole\n", path);
        if (exitCode == 0) exitCode = 1;
    }
    return exitCode;
}
