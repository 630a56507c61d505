// heaptree-solve [TREEFILE] [--shots]
//
// Prints the model answer to a tree as a heaptree-replay scenario. The tree is read by the
// program's own rules (./Pemrak.in by default); a tree the program cannot show gets one line on
// standard error and exit code 1.

#include <cstdio>
#include <cstring>

#include "model/heap_tree.h"
#include "model/tree_file.h"
#include "shell/tree_drawing.h"
#include "tools/solve/model_answer.h"

namespace {

constexpr int badArguments = 2;

int Usage() {
    std::fputs("usage: heaptree-solve [TREEFILE] [--shots]\n", stderr);
    return badArguments;
}

}  // namespace

int main(int argc, char** argv) {
    const char* treePath = nullptr;
    AnswerOptions options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--shots") == 0)
            options.shots = true;
        else if (!treePath && argv[i][0] != '-')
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
