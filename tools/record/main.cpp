// heaptree-record SCENARIO
//
// Runs the program exactly as heaptree does, in the current folder and on the desktop, and writes
// what the student does as a heaptree-replay scenario: the tree file first, then one line per
// input as it happens. Exit code: the program's; 1 without a display or when the scenario could
// not be written whole; 2 for bad arguments or a scenario that cannot be created.

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/record/recorder.h"
#include "win32/system/startup.h"

namespace {

constexpr int badArguments = 2;

int Usage() {
    std::fputs("usage: heaptree-record SCENARIO\n", stderr);
    return badArguments;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-' || argv[1][0] == '\0') return Usage();
    const char* path = argv[1];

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
