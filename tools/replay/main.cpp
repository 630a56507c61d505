// heaptree-replay SCENARIO [--out DIR] [--gif FILE [--delay MS]]
//
// Runs the program headless in a fresh temporary folder, feeds it the scenario's input and
// prints the transcript; with --gif, also an animation of what the student sees after each input
// line. Exit code: the program's, 2 for a scenario that cannot be read or bad arguments, 1 when
// a screenshot or the animation could not be written.

#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/replay/gif_writer.h"
#include "tools/replay/play.h"
#include "tools/replay/scenario.h"
#include "tools/replay/transcript.h"
#include "win32/testing/screen.h"
#include "win32/testing/session.h"

namespace {

constexpr int badScenario = 2;
constexpr unsigned shortestDelay = 30;  // a step outlasts the 20 ms blink of its bands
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
    replay::RemoveWorkFolder(workFolder);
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

// An absolute path for DIR, made if missing: the program runs in another folder.
bool PrepareOutput(const char* dir, std::string& absolute) {
    if (mkdir(dir, 0777) != 0 && errno != EEXIST) return false;
    char* resolved = realpath(dir, nullptr);
    if (!resolved) return false;
    absolute = resolved;
    free(resolved);
    return true;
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

    replay::Scenario scenario;
    if (!replay::LoadScenario("heaptree-replay", scenarioPath, scenario)) return badScenario;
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
    if (!replay::EnterWorkFolder(scenario, "heaptree-replay", workFolder)) {
        std::fputs("heaptree-replay: cannot prepare a temporary folder\n", stderr);
        return 1;
    }

    replay::Transcript transcript;
    w32::testing::Session session;
    running = &session;
    session.watch(&transcript);
    replay::PlayHooks hooks;
    if (gifPath) {
        hooks.afterInput = [](w32::testing::Session& s, const replay::Step*) {
            AddPicture(s.mainWindow());
        };
    }
    hooks.look = [&outDir](w32::testing::Session& s, const replay::Step& step) {
        if (step.command == replay::Command::State) {
            replay::Transcript::PrintState();
            return;
        }
        const std::string path = outDir + "/" + step.text;
        if (w32::testing::Session::screenshot(s.mainWindow(), path.c_str())) return;
        std::fprintf(stderr, "heaptree-replay: cannot write %s\n", path.c_str());
        shotFailed = true;
    };
    replay::AddSteps(scenario, session, hooks);
    // A scenario may go on after the program has ended (a close, a tree too tall).
    session.allowEarlyEnd();
    int code = session.run(WinMain);
    if (shotFailed && code == 0) code = 1;
    if (gifPath && !FinishAnimation() && code == 0) code = 1;
    replay::Transcript::PrintExit(code);
    exitPrinted = true;
    return code;
}
