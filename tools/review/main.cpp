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

#include "heaptree_version.h"
#include "model/heap_tree.h"
#include "model/tree_file.h"
#include "shell/tree_drawing.h"
#include "tools/replay/play.h"
#include "tools/review/judge.h"
#include "tools/review/review_tsv.h"

namespace {

constexpr int badInput = 2;

enum class Format { Text, Tsv };

constexpr const char* usage = "Usage: heaptree-review [--format text|tsv] SCENARIO...\n";
constexpr const char* help =
    "Replay students' heaptree sessions and judge them as a teacher would, naming each mistake.\n"
    "\n"
    "Each SCENARIO (as heaptree-record writes it) is played headless through the program. For one\n"
    "file, a line for each exchange, removal, record, heap check and refusal, then a summary\n"
    "line: whether the sort is complete and the result ascending, the exchanges against those of\n"
    "heaptree-solve's model answer, and the number of mistakes. For several files, only the\n"
    "summary lines. The review is in Romanian without diacritics.\n"
    "\n"
    "Options:\n"
    "  --format text  lines for a person to read (the default)\n"
    "  --format tsv   one line per mistake and one summary line per file, fields separated by\n"
    "                 tabs: FILE LINE KIND details, FILE summary complete= ascending= exchanges=\n"
    "                 model= mistakes=\n"
    "  --help         print this help and exit\n"
    "  --version      print the version and exit\n"
    "\n"
    "Mistakes:\n"
    "  not-parent-child     exchanged two nodes neither of which is the other's parent\n"
    "  child-not-larger     exchanged a parent with a child whose value is not larger\n"
    "  smaller-child        exchanged a parent with the smaller of two larger children\n"
    "  record-not-heap      recorded the root while the tree is not a heap\n"
    "  remove-not-recorded  removed the last leaf before the root was recorded\n"
    "  remove-not-max       removed a last leaf that does not hold the value recorded last\n"
    "  wrong-leaf           pressed with the remove tool elsewhere than on the last leaf\n"
    "  missed-node          a press of a swap that picked no node\n"
    "\n"
    "Exit status:\n"
    "  0  every file was reviewed\n"
    "  2  bad arguments, or a file that cannot be read or played (the others are still reviewed)\n"
    "\n"
    "Examples:\n"
    "  $ heaptree-review ana.scenario\n"
    "  $ heaptree-review --format tsv class/*.scenario > class.tsv\n";

int Usage() {
    std::fputs(usage, stderr);
    return badInput;
}

// --help and --version answer on standard output; one that cannot take it (a full disk) fails.
int Answered() {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    std::fputs("heaptree-review: cannot write to standard output\n", stderr);
    return 1;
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
    bool optionsEnd = false;  // after --, a name that starts with a dash is a file's
    for (int i = 1; i < argc; ++i) {
        if (optionsEnd) {
            files.push_back(argv[i]);
        } else if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("%s%s", usage, help);
            return Answered();
        } else if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("heaptree-review %s\n", heaptreeVersion);
            return Answered();
        } else if (std::strcmp(argv[i], "--") == 0) {
            optionsEnd = true;
        } else if (std::strcmp(argv[i], "--format") == 0 && i + 1 < argc) {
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
