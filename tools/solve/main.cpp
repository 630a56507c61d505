// heaptree-solve [TREEFILE] [--shots]
//
// Prints the model answer to a tree as a heaptree-replay scenario. The tree is read by the
// program's own rules (./Pemrak.in by default); a tree the program cannot show gets one line on
// standard error and exit code 1.

#include <cstdio>
#include <cstring>

#include "heaptree_version.h"
#include "model/heap_tree.h"
#include "model/tree_file.h"
#include "shell/tree_drawing.h"
#include "tools/solve/model_answer.h"

namespace {

constexpr int badArguments = 2;

constexpr const char* usage = "Usage: heaptree-solve [TREEFILE] [--shots]\n";
constexpr const char* help =
    "Print the model answer to a heaptree tree as a heaptree-replay scenario.\n"
    "\n"
    "The tree is read exactly as heaptree reads it, from TREEFILE or else ./Pemrak.in. The answer\n"
    "gives the tree as file lines, then the presses of a careful student who sorts it by\n"
    "heapsort, each step after a comment in Romanian that says what it does and why: the max-heap\n"
    "built bottom up, verified, then, while nodes remain, the root recorded, exchanged with the\n"
    "last leaf, that leaf removed and the new root sunk; at the end the result shown.\n"
    "\n"
    "Options:\n"
    "  --shots        add a shot step-NNN.png line after each step that presses anything\n"
    "  --help         print this help and exit\n"
    "  --version      print the version and exit\n"
    "\n"
    "Exit status:\n"
    "  0  the answer was printed\n"
    "  1  a tree of more than 63 values, which the program cannot show, or the answer could not\n"
    "     be written\n"
    "  2  bad arguments\n"
    "\n"
    "Examples:\n"
    "  $ heaptree-solve Pemrak.in > answer.scenario\n";

int Usage() {
    std::fputs(usage, stderr);
    return badArguments;
}

// --help and --version answer on standard output; one that cannot take it (a full disk) fails.
int Answered() {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    std::fputs("heaptree-solve: cannot write to standard output\n", stderr);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const char* treePath = nullptr;
    AnswerOptions options;
    bool optionsEnd = false;  // after --, a name that starts with a dash is a file's
    for (int i = 1; i < argc; ++i) {
        if (!optionsEnd && std::strcmp(argv[i], "--help") == 0) {
            std::printf("%s%s", usage, help);
            return Answered();
        } else if (!optionsEnd && std::strcmp(argv[i], "--version") == 0) {
            std::printf("heaptree-solve %s\n", heaptreeVersion);
            return Answered();
        } else if (!optionsEnd && std::strcmp(argv[i], "--") == 0)
            optionsEnd = true;
        else if (!optionsEnd && std::strcmp(argv[i], "--shots") == 0)
            options.shots = true;
        else if (!treePath && (optionsEnd || argv[i][0] != '-'))
            treePath = argv[i];
        else
            return Usage();
    }
    options.treeName = treePath ? treePath : treeFileName;

    LoadTreeFrom(options.treeName);
    if (HeapTree.nodeCount > tallestDrawableTree) {
        std::fprintf(stderr,
                     "heaptree-solve: %s holds more than %d values; the program cannot show a "
                     "tree that tall\n",
                     options.treeName, tallestDrawableTree);
        return 1;
    }
    WriteModelAnswer(stdout, options);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fputs("heaptree-solve: cannot write the answer\n", stderr);
        return 1;
    }
    return 0;
}
