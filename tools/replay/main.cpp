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

#include "heaptree_version.h"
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

constexpr const char* usage =
    "Usage: heaptree-replay SCENARIO [--out DIR] [--gif FILE [--delay MS]]\n";
constexpr const char* help =
    "Run the heaptree program headless on a scenario and print what the student would see.\n"
    "\n"
    "The program runs in a fresh temporary folder, with the scenario's tree as its Pemrak.in, and\n"
    "gets the scenario's presses one line at a time; between two input lines the clock moves on\n"
    "by 1000 ms. The transcript on standard output has a line for each message box (box\n"
    "\"CAPTION\" \"TEXT\"), error beep (beep), change of the status bar (prompt \"TEXT\") and "
    "state\n"
    "line of the scenario, and always last exit CODE. The whole scenario is checked before the\n"
    "program starts.\n"
    "\n"
    "Options:\n"
    "  --out DIR      write the scenario's shots into DIR, made if missing (default: the current\n"
    "                 folder)\n"
    "  --gif FILE     also write an animated GIF: a picture at the start and after each input\n"
    "                 line, an open message box drawn over the window\n"
    "  --delay MS     how long each picture of the GIF shows, 30 to 60000 ms (default 700)\n"
    "  --help         print this help and exit\n"
    "  --version      print the version and exit\n"
    "\n"
    "Scenario lines (# starts a comment; X Y are client pixels of the main window):\n"
    "  file INT...    before start: these integers become Pemrak.in (lines are joined)\n"
    "  file-raw TEXT  before start: TEXT and a line break go into Pemrak.in as they stand\n"
    "  click X Y      a left click; rclick X Y a right click; dblclick X Y two left clicks\n"
    "  tool remove|swap|none   a click on that radio button\n"
    "  verify|record|result    a click on that command button\n"
    "  ok             Enter in the open message box\n"
    "  wait MS        the clock moves on\n"
    "  state          print tool, command buttons, nodes, values, pending pick and result\n"
    "  shot NAME.png  the main window's client area as PNG, into DIR\n"
    "  close          the main window's close box\n"
    "\n"
    "Exit status:\n"
    "  1  a screenshot or the animation could not be written\n"
    "  2  bad arguments, or a scenario that cannot be read or has a bad line\n"
    "  otherwise  the program's own (0 when the scenario closed its window)\n"
    "\n"
    "Examples:\n"
    "  $ heaptree-replay examples/demo.scenario --out shots\n"
    "  $ heaptree-solve Pemrak.in > answer.scenario\n"
    "  $ heaptree-replay answer.scenario --gif answer.gif\n";

int Usage() {
    std::fputs(usage, stderr);
    return badScenario;
}

// --help and --version answer on standard output; one that cannot take it (a full disk) fails.
int Answered() {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    std::fputs("heaptree-replay: cannot write to standard output\n", stderr);
    return 1;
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
    bool optionsEnd = false;  // after --, a name that starts with a dash is a file's
    for (int i = 1; i < argc; ++i) {
        if (!optionsEnd && std::strcmp(argv[i], "--help") == 0) {
            std::printf("%s%s", usage, help);
            return Answered();
        } else if (!optionsEnd && std::strcmp(argv[i], "--version") == 0) {
            std::printf("heaptree-replay %s\n", heaptreeVersion);
            return Answered();
        } else if (!optionsEnd && std::strcmp(argv[i], "--") == 0)
            optionsEnd = true;
        else if (!optionsEnd && std::strcmp(argv[i], "--out") == 0 && i + 1 < argc)
            outArgument = argv[++i];
        else if (!optionsEnd && std::strcmp(argv[i], "--gif") == 0 && i + 1 < argc)
            gifPath = argv[++i];
        else if (!optionsEnd && std::strcmp(argv[i], "--delay") == 0 && i + 1 < argc)
            delayArgument = argv[++i];
        else if (!scenarioPath && (optionsEnd || argv[i][0] != '-'))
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
