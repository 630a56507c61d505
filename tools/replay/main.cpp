// heaptree-replay SCENARIO [--out DIR] [--gif FILE [--delay MS]]
//
// Runs the program headless in a fresh temporary folder, feeds it the scenario's input and
// prints the transcript; with --gif, also an animation of what the student sees after each input
// line. Exit code: the program's, 2 for a scenario that cannot be read or bad arguments, 1 when
// a screenshot or the animation could not be written.

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shell/control_names.h"
#include "tools/replay/gif_writer.h"
#include "tools/replay/scenario.h"
#include "tools/replay/transcript.h"
#include "win32/testing/screen.h"
#include "win32/testing/session.h"

namespace {

constexpr int badScenario = 2;
constexpr std::uint32_t inputGap = 1000;  // separate lines never form a double click
constexpr unsigned shortestDelay = 30;    // a step outlasts the 20 ms blink of its bands
constexpr unsigned longestDelay = 60000;

std::string workFolder;
bool exitPrinted = false;
bool shotFailed = false;

replay::GifWriter animation;
std::vector<w32::Pixel> screenPixels;
w32::testing::Session* running = nullptr;

// What the whole screen shows over the main window, as the next picture of the animation.
void AddPicture(HWND mainWindow) {
    animation.add(w32::testing::screenPicture(mainWindow, screenPixels));
}

bool FinishAnimation() {
    if (animation.close()) return true;
    std::fprintf(stderr, "heaptree-replay: %s\n", animation.error().c_str());
    return false;
}

void RemoveWorkFolder() {
    if (workFolder.empty()) return;
    std::string treeFile = workFolder + "/Pemrak.in";
    unlink(treeFile.c_str());
    rmdir(workFolder.c_str());
    workFolder.clear();
}

// The program may end the process itself (a tree too tall to draw); the transcript still ends
// with its exit line, and the temporary folder still goes.
void AtProcessExit(int status, void*) {
    if (!exitPrinted) {
        // The program ends itself with its last picture still on the screen.
        if (animation.isOpen() && running) {
            AddPicture(running->mainWindow());
            FinishAnimation();
        }
        replay::Transcript::PrintExit(status);
    }
    exitPrinted = true;
    RemoveWorkFolder();
}

int Usage() {
    std::fputs("usage: heaptree-replay SCENARIO [--out DIR] [--gif FILE [--delay MS]]\n", stderr);
    return badScenario;
}

bool ParseDelay(const char* text, unsigned& delay) {
    char* end = nullptr;
    errno = 0;
    const unsigned long value = std::strtoul(text, &end, 10);
    if (*text < '0' || *text > '9' || *end != '\0' || errno != 0) return false;
    if (value < shortestDelay || value > longestDelay) return false;
    delay = static_cast<unsigned>(value);
    return true;
}

bool ReadFile(const char* path, std::string& contents) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// An absolute path for DIR, made if missing: the program runs in another folder.
bool PrepareOutput(const char* dir, std::string& absolute) {
    if (mkdir(dir, 0777) != 0 && errno != EEXIST) return false;
    char* resolved = realpath(dir, nullptr);
    if (!resolved) return false;
    absolute = resolved;
    free(resolved);
    return true;
}

bool EnterWorkFolder(const replay::Scenario& scenario) {
    const char* tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/heaptree-replay.XXXXXX";
    if (!mkdtemp(pattern.data())) return false;
    workFolder = pattern;
    if (chdir(workFolder.c_str()) != 0) return false;
    if (!scenario.hasTreeFile) return true;
    std::ofstream tree("Pemrak.in", std::ios::binary);
    tree << scenario.treeFile;
    return static_cast<bool>(tree);
}

void AddSteps(const replay::Scenario& scenario, const std::string& outDir, bool animate,
              w32::testing::Session& session) {
    using replay::Command;
    const auto picture = [](w32::testing::Session& s) { AddPicture(s.mainWindow()); };
    if (animate) session.then(picture);
    bool firstInput = true;
    for (const replay::Step& step : scenario.steps) {
        const bool input = replay::IsInput(step.command);
        if (input) {
            if (!firstInput) session.wait(inputGap);
            firstInput = false;
        }
        switch (step.command) {
            case Command::Click:
                session.click(step.x, step.y);
                break;
            case Command::RightClick:
                session.click(step.x, step.y, w32::MouseButton::Right);
                break;
            case Command::DoubleClick:
                session.doubleClick(step.x, step.y);
                break;
            case Command::Tool:
                session.clickOnControl(ControlId(step.text));
                break;
            case Command::Verify:
                session.clickOnControl(ControlId("verify"));
                break;
            case Command::Record:
                session.clickOnControl(ControlId("record"));
                break;
            case Command::Result:
                session.clickOnControl(ControlId("result"));
                break;
            case Command::Ok:
                session.key(VK_RETURN);
                break;
            case Command::Wait:
                session.wait(step.milliseconds);
                break;
            case Command::State:
                session.then([](w32::testing::Session&) { replay::Transcript::PrintState(); });
                break;
            case Command::Shot: {
                std::string path = outDir + "/" + step.text;
                session.then([path](w32::testing::Session& s) {
                    if (w32::testing::Session::screenshot(s.mainWindow(), path.c_str())) return;
                    std::fprintf(stderr, "heaptree-replay: cannot write %s\n", path.c_str());
                    shotFailed = true;
                });
                break;
            }
            case Command::Close:
                session.close();
                break;
        }
        if (animate && input) session.then(picture);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const char* scenarioPath = nullptr;
    const char* outArgument = ".";
    const char* gifPath = nullptr;
    const char* delayArgument = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc)
            outArgument = argv[++i];
        else if (std::strcmp(argv[i], "--gif") == 0 && i + 1 < argc)
            gifPath = argv[++i];
        else if (std::strcmp(argv[i], "--delay") == 0 && i + 1 < argc)
            delayArgument = argv[++i];
        else if (!scenarioPath && argv[i][0] != '-')
            scenarioPath = argv[i];
        else
            return Usage();
    }
    if (!scenarioPath || (delayArgument && !gifPath)) return Usage();
    unsigned delay = replay::defaultFrameDelay;
    if (delayArgument && !ParseDelay(delayArgument, delay)) {
        std::fprintf(stderr, "heaptree-replay: --delay takes milliseconds from %u to %u\n",
                     shortestDelay, longestDelay);
        return badScenario;
    }

    std::string text;
    if (!ReadFile(scenarioPath, text)) {
        std::fprintf(stderr, "heaptree-replay: cannot read %s\n", scenarioPath);
        return badScenario;
    }
    replay::Scenario scenario;
    replay::ParseError error;
    if (!replay::ParseScenario(text.data(), text.size(), scenario, error)) {
        std::fprintf(stderr, "heaptree-replay: %s:%d: %s\n", scenarioPath, error.line,
                     error.message.c_str());
        return badScenario;
    }
    std::string outDir;
    if (!PrepareOutput(outArgument, outDir)) {
        std::fprintf(stderr, "heaptree-replay: cannot use %s for screenshots\n", outArgument);
        return badScenario;
    }

    // Opened before the program runs in its own folder, where a relative path would not lead.
    if (gifPath && !animation.open(gifPath, delay)) {
        std::fprintf(stderr, "heaptree-replay: %s\n", animation.error().c_str());
        return badScenario;
    }

    on_exit(AtProcessExit, nullptr);
    if (!EnterWorkFolder(scenario)) {
        std::fputs("heaptree-replay: cannot prepare a temporary folder\n", stderr);
        return 1;
    }

    replay::Transcript transcript;
    w32::testing::Session session;
    running = &session;
    session.watch(&transcript);
    session.allowEarlyEnd();
    AddSteps(scenario, outDir, gifPath != nullptr, session);
    int code = session.run(WinMain);
    if (gifPath && !FinishAnimation() && code == 0) code = 1;
    if (shotFailed && code == 0) code = 1;
    replay::Transcript::PrintExit(code);
    exitPrinted = true;
    return code;
}
