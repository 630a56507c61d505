// heaptree-review [--format text|tsv] SCENARIO...
//
// Replays each session headless through the program, each in a process of its own (the
// program's state is static), and judges it: in text, one line per exchange, removal, record
// and refusal that matters, then a summary line; with several files, only the summary lines, one
// per student. In tsv, one line per mistake and one summary line per file. Exit code: 0 when
// every file was reviewed, 2 for bad arguments or a file that cannot be read or played.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "model/heap_tree.h"
#include "model/tree_file.h"
#include "shell/tree_drawing.h"
#include "tools/replay/play.h"
#include "tools/review/judge.h"
#include "tools/review/review_tsv.h"

namespace {

constexpr int badInput = 2;

enum class Format { Text, Tsv };

int Usage() {
    std::fputs("usage: heaptree-review [--format text|tsv] SCENARIO...\n", stderr);
    return badInput;
}

void PrintReview(const char* path, const review::Judge& judge, Format format, bool details) {
    const review::Summary s = judge.summary();
    if (format == Format::Tsv) {
        std::fputs(review::TsvLines(path, judge).c_str(), stdout);
        return;
    }
    if (details)
        for (const review::Remark& r : judge.remarks())
            std::printf("%s\n", review::RemarkLine(r).c_str());
    std::printf("%s\n", review::SummaryLine(path, s).c_str());
}

// The child's work: one session played and judged. Returns its exit code.
int ReviewOne(const char* path, Format format, bool details) {
    replay::Scenario scenario;
    if (!replay::LoadScenario("heaptree-review", path, scenario)) return badInput;
    std::string folder;
    if (!replay::EnterWorkFolder(scenario, "heaptree-review", folder)) {
        std::fputs("heaptree-review: cannot prepare a temporary folder\n", stderr);
        replay::RemoveWorkFolder(folder);
        return 1;
    }
    // The program would show a message and end the process; there is no session to judge.
    LoadTree();
    const int count = HeapTree.nodeCount;
    HeapTree = HeapTreeState{};
    if (count > tallestDrawableTree) {
        replay::RemoveWorkFolder(folder);
        std::fprintf(stderr,
                     "heaptree-review: %s: the tree has more than %d values; the program cannot "
                     "show it, so there is no session to review\n",
                     path, tallestDrawableTree);
        return badInput;
    }

    review::Judge judge;
    w32::testing::Session session;
    session.drawNothing();
    // A student who closed the window ends the session there: heaptree-record writes close.
    session.allowEarlyEnd();
    session.watch(&judge);
    replay::PlayHooks hooks;
    hooks.afterInput = [&judge](w32::testing::Session&, const replay::Step* step) {
        if (step) {
            judge.AfterInput(*step);
        } else {
            judge.Start();
        }
    };
    replay::AddSteps(scenario, session, hooks);
    session.run(WinMain);
    replay::RemoveWorkFolder(folder);
    PrintReview(path, judge, format, details);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Format format = Format::Text;
    std::vector<const char*> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--format") == 0 && i + 1 < argc) {
            const char* name = argv[++i];
            if (std::strcmp(name, "text") == 0) {
                format = Format::Text;
            } else if (std::strcmp(name, "tsv") == 0) {
                format = Format::Tsv;
            } else {
                return Usage();
            }
        } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
            return Usage();
        } else {
            files.push_back(argv[i]);
        }
    }
    if (files.empty()) return Usage();

    // Each child would otherwise load the fonts again: half of what a session's review took.
    w32::testing::Session::startFonts();
    const bool details = files.size() == 1;
    int worst = 0;
    for (const char* path : files) {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child < 0) {
            std::perror("heaptree-review: fork");
            return 1;
        }
        if (child == 0) _exit(ReviewOne(path, format, details));
        int status = 0;
        if (waitpid(child, &status, 0) != child) status = 1 << 8;
        int code = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
        if (!WIFEXITED(status))
            std::fprintf(stderr, "heaptree-review: %s: the replay ended abnormally\n", path);
        worst = std::max(worst, code);
    }
    return worst;
}
