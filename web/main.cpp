// The web edition's entry: the program exactly as heaptree runs it, on the page's display, with
// what the student does written as a scenario by heaptree-record's own recorder, for the page's
// "Salveaza sesiunea". The page writes the tree file before the program starts.

#include <cstdio>
#include <cstdlib>

#include "tools/record/recorder.h"
#include "win32/system/startup.h"

namespace {

constexpr char sessionPath[] = "/sesiune.scenario";

}  // namespace

int main() {
    if (!w32::startup(record::RecordingDisplay(w32::defaultDisplay()))) std::exit(1);
    // The page's memory file system: if even this fails, the program runs unrecorded.
    std::FILE* session = std::fopen(sessionPath, "w");
    const int exitCode = record::RunRecorded(session);
    if (session) std::fclose(session);
    // exit, not return: main has been suspended while waiting, and only exit tells the page.
    std::exit(exitCode);
}
