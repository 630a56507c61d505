// heaptree-windows-driver HEAPTREE_EXE LINK_MAP SCENARIO [--out DIR]
//
// Plays a heaptree-replay scenario into the real heaptree.exe with real input and prints, in
// heaptree-replay's transcript format, what a student would have seen. Beeps cannot be seen from
// outside, so the transcript has none. With --out, a shot line writes the client area as the
// screen shows it into DIR, as a BMP file of the same name. Exit code: the program's, or 2 for
// a scenario or map that cannot be read.

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "model/edits.h"
#include "shell/control_names.h"
#include "tests/windows/driver/target.h"
#include "tools/replay/scenario.h"
#include "tools/replay/transcript_lines.h"

namespace {

// Plays a scenario into the real program and rebuilds heaptree-replay's transcript from what it
// observes. main checks the arguments and reads the HeapTree offset from the link map, then reads
// and parses the scenario. It prepares a temporary work folder holding the scenario's tree file
// and starts a Target. It then loops over the steps: play one, settle, observe, and let Transcript
// print only what changed. After the steps it confirms any open box, closes the program if it
// still runs, waits up to exitTimeout milliseconds and prints the exit line. A failure to prepare
// the folder or start the program returns 1.
constexpr int badInput = 2;
constexpr DWORD exitTimeout = 30000;

bool ReadFile(const char* path, std::string& contents) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reading up to end of file is normal here, so only a hard read error counts as failure.
    return !in.bad();
}

// The exercise state's distance from the image base, from GNU ld's map: the symbol's line
// "0x... HeapTree" and the line "0x... __image_base__ = ...".
bool StateOffset(const std::string& map, std::uintptr_t& offset) {
    std::istringstream lines(map);
    std::string line;
    unsigned long long state = 0, base = 0;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string address, name;
        // Lines without at least two words, or whose first word does not start with "0x", are
        // skipped.
        if (!(words >> address >> name) || address.rfind("0x", 0) != 0) continue;
        std::string rest;
        // Whether a third word exists tells a plain symbol line, address and name only, from an
        // assignment line such as the image base's.
        bool more = static_cast<bool>(words >> rest);
        // Example: "0x00402000 HeapTree" sets state to 0x402000 and "0x00400000 __image_base__ =
        // 0x400000" sets base to 0x400000, so the offset is 0x2000.
        if (name == "HeapTree" && !more)
            state = std::stoull(address, nullptr, 16);
        else if (name == "__image_base__" && more && rest == "=")
            base = std::stoull(address, nullptr, 16);
    }
    // A zero means the line was never found. A state below the base gives no offset.
    if (!state || !base || state < base) return false;
    offset = static_cast<std::uintptr_t>(state - base);
    return true;
}

bool MakeWorkFolder(const replay::Scenario& scenario, std::string& folder) {
    char temp[MAX_PATH];
    if (!GetTempPathA(MAX_PATH, temp)) return false;
    // Up to 100 names built from the process ID and an attempt number are tried. A name that
    // already exists moves on to the next; any other error gives up.
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        folder = std::string(temp) + "heaptree-driver-" + std::to_string(GetCurrentProcessId()) +
                 "-" + std::to_string(attempt);
        if (CreateDirectoryA(folder.c_str(), nullptr)) break;
        if (GetLastError() != ERROR_ALREADY_EXISTS) return false;
    }
    // Without a tree file the empty folder is enough.
    if (!scenario.hasTreeFile) return true;
    std::ofstream tree(folder + "\\Pemrak.in", std::ios::binary);
    tree << scenario.treeFile;
    return static_cast<bool>(tree);
}

void RemoveWorkFolder(const std::string& folder) {
    // The tree file is deleted first because RemoveDirectoryA removes only an empty folder.
    DeleteFileA((folder + "\\Pemrak.in").c_str());
    RemoveDirectoryA(folder.c_str());
}

class Transcript {
  public:
    // prompt_ starts empty, so an empty first prompt prints nothing.
    void start(const std::string& prompt) {
        if (prompt != prompt_) printPrompt(prompt);
    }

    void update(const driver::Observation& now) {
        if (now.prompt != prompt_) printPrompt(now.prompt);
        // A box line is printed only when a box is present and differs from the last one observed.
        // box_ is then updated even to NULL, so a new box after a closed one is printed again.
        if (now.box && now.box != box_)
            std::puts(replay::BoxLine(now.caption.c_str(), now.text.c_str()).c_str());
        box_ = now.box;
    }

    static void printState(const driver::Observation& now) {
        std::puts(replay::StateLine(now.tool, now.buttonsEnabled, now.model).c_str());
    }

  private:
    void printPrompt(const std::string& prompt) {
        std::puts(replay::PromptLine(prompt.c_str()).c_str());
        prompt_ = prompt;
    }

    std::string prompt_;
    HWND box_ = nullptr;
};

// Carries out one line; false when it cannot.
bool Play(const replay::Step& step, driver::Target& target, const driver::Observation& now,
          bool seen, const std::string& outDir) {
    using replay::Command;
    switch (step.command) {
        case Command::Click:
            target.click(step.x, step.y, driver::Button::Left);
            return true;
        case Command::RightClick:
            target.click(step.x, step.y, driver::Button::Right);
            return true;
        case Command::DoubleClick:
            target.click(step.x, step.y, driver::Button::Left, true);
            return true;
        case Command::Tool:
            return target.clickControl(ControlId(step.text));
        case Command::Verify:
            return target.clickControl(ControlId("verify"));
        case Command::Record:
            return target.clickControl(ControlId("record"));
        case Command::Result:
            return target.clickControl(ControlId("result"));
        case Command::Ok:
            // With no box open, Ok does nothing and still counts as carried out.
            if (now.box) target.pressEnter(now.box);
            return true;
        case Command::Wait:
            Sleep(step.milliseconds);
            return true;
        case Command::State:
            if (seen) Transcript::printState(now);
            return true;
        case Command::Shot: {
            if (outDir.empty()) return true;
            // substr drops the last four characters of the shot's name, so "tree.png" is written
            // as DIR\tree.bmp.
            std::string path = outDir + "\\" + step.text.substr(0, step.text.size() - 4) + ".bmp";
            if (!target.saveShot(path.c_str()))
                std::fprintf(stderr, "heaptree-windows-driver: cannot write %s\n", path.c_str());
            return true;
        }
        case Command::Close:
            target.clickCloseBox();
            return true;
    }
    // Reached only for a command value outside the cases above.
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Lines end as heaptree-replay's do, so transcripts compare byte for byte.
    _setmode(_fileno(stdout), _O_BINARY);
    std::string outDir;
    // --out is accepted only in the six-argument form. Any other count except 4, or an empty DIR,
    // ends with the usage message.
    if (argc == 6 && std::string(argv[4]) == "--out") outDir = argv[5];
    if (argc != 4 && outDir.empty()) {
        std::fputs("usage: heaptree-windows-driver HEAPTREE_EXE LINK_MAP SCENARIO [--out DIR]\n",
                   stderr);
        return badInput;
    }
    std::string map, text;
    std::uintptr_t stateOffset = 0;
    if (!ReadFile(argv[2], map) || !StateOffset(map, stateOffset)) {
        std::fprintf(stderr, "heaptree-windows-driver: no HeapTree in the link map %s\n", argv[2]);
        return badInput;
    }
    if (!ReadFile(argv[3], text)) {
        std::fprintf(stderr, "heaptree-windows-driver: cannot read %s\n", argv[3]);
        return badInput;
    }
    replay::Scenario scenario;
    replay::ParseError error;
    if (!replay::ParseScenario(text.data(), text.size(), scenario, error)) {
        std::fprintf(stderr, "heaptree-windows-driver: %s:%d: %s\n", argv[3], error.line,
                     error.message.c_str());
        return badInput;
    }
    std::string folder;
    if (!MakeWorkFolder(scenario, folder)) {
        std::fputs("heaptree-windows-driver: cannot prepare a temporary folder\n", stderr);
        return 1;
    }

    int code = -1;
    {
        // The inner block ends the Target's lifetime before the work folder is removed.
        driver::Target target;
        std::string why;
        if (!target.start(argv[1], folder, stateOffset, why)) {
            std::fprintf(stderr, "heaptree-windows-driver: %s\n", why.c_str());
            RemoveWorkFolder(folder);
            return 1;
        }
        Transcript transcript;
        transcript.start(target.firstPrompt());
        target.settle();
        driver::Observation now;
        bool seen = target.observe(now);
        if (seen) transcript.update(now);
        for (const replay::Step& step : scenario.steps) {
            // Once the program can no longer be observed, no further steps are played.
            if (!seen) break;
            // A step that cannot be carried out ends the steps, and the driver moves on to closing
            // the program.
            if (!Play(step, target, now, seen, outDir)) {
                std::fprintf(stderr, "heaptree-windows-driver: line %d: nothing to press\n",
                             step.line);
                break;
            }
            target.settle();
            seen = target.observe(now);
            if (seen) transcript.update(now);
        }
        // As heaptree-replay ends a scenario: OK for an open box, then the close box.
        if (seen && now.box) {
            target.pressEnter(now.box);
            target.settle();
            seen = target.observe(now);
            if (seen) transcript.update(now);
        }
        // The close box is clicked only if the program has not already ended during the steps.
        if (target.running()) {
            target.clickCloseBox();
            target.settle();
        }
        code = target.waitForExit(exitTimeout);
        // The exit line is printed last, then stdout is flushed before the folder is removed and
        // main returns the program's code.
        std::puts(replay::ExitLine(code).c_str());
        std::fflush(stdout);
    }
    RemoveWorkFolder(folder);
    return code;
}
