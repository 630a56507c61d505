// heaptree-exercise [--nodes N] [--seed S]
//
// Prints a tree file worth sorting: N values (12 by default, 1 to 63) on one line, the same tree
// for the same seed. Standard error names the seed and the kinds of step the tree's bottom-up
// build needs.

#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "heaptree_version.h"
#include "shell/tree_drawing.h"
#include "tools/exercise/exercise.h"

namespace {

// Exit status for every argument error, whether returned directly or through Usage, as the help
// text lists it.
constexpr int badArguments = 2;

constexpr const char* usage = "Usage: heaptree-exercise [--nodes N] [--seed S]\n";
constexpr const char* help =
    "Print a tree file worth sorting by heapsort, for heaptree's Pemrak.in.\n"
    "\n"
    "The tree has N values from -9 to 99, so that every label shows whole, on one line. From 7\n"
    "nodes on, its bottom-up heap build needs every kind of step: an exchange with a left child,\n"
    "an exchange with a right child, a sift over two levels or more and a parent already larger\n"
    "than its children. Standard error names the seed and the kinds of step the tree covers; the\n"
    "same seed gives the same tree.\n"
    "\n"
    "Options:\n"
    "  --nodes N      the number of values, from 1 to 63 (default 12)\n"
    "  --seed S       the seed, a whole number (default: a fresh one each run)\n"
    "  --help         print this help and exit\n"
    "  --version      print the version and exit\n"
    "\n"
    "Exit status:\n"
    "  0  the tree was printed\n"
    "  1  the tree could not be written\n"
    "  2  bad arguments\n"
    "\n"
    "Examples:\n"
    "  $ heaptree-exercise --nodes 15 > Pemrak.in\n";

// Prints only the short usage line and returns 2; this is where an unknown word lands, and also
// --nodes or --seed given as the last word, since their hasValue test fails and they fall through
// to the else.
int Usage() {
    std::fputs(usage, stderr);
    return badArguments;
}

// --help and --version answer on standard output; one that cannot take it (a full disk) fails.
int Answered() {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    std::fputs("heaptree-exercise: cannot write to standard output\n", stderr);
    return 1;
}

// For an unsigned type from_chars takes digits only, with no sign or leading space, so "-3", "+3",
// " 3" and "12x" are all refused; the whole text must be consumed and be non-empty, and a number
// above 2^64-1 gives result_out_of_range, so it is refused rather than wrapped.
bool ParseUnsigned(const char* text, std::uint64_t& value) {
    const char* end = text + std::strlen(text);
    auto [stop, error] = std::from_chars(text, end, value);
    return *text != '\0' && error == std::errc() && stop == end;
}

// A seed of its own for each run: the teacher reruns it from what standard error says.
std::uint64_t FreshSeed() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // Unsigned arithmetic wraps rather than overflowing; the process id keeps two runs started in
    // the same nanosecond apart.
    return static_cast<std::uint64_t>(now.tv_sec) * 1000003u + now.tv_nsec +
           static_cast<std::uint64_t>(getpid());
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t nodes = exercise::defaultNodes;
    std::uint64_t seed = 0;
    bool seeded = false;
    for (int i = 1; i < argc; ++i) {
        // Decided before the option is matched, so a value-taking option with nothing after it is
        // treated as an unknown word.
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("%s%s", usage, help);
            return Answered();
        } else if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("heaptree-exercise %s\n", heaptreeVersion);
            return Answered();
        } else if (std::strcmp(argv[i], "--nodes") == 0 && hasValue) {
            // The range is checked on the 64-bit value, which keeps the cast to int at the
            // MakeExercise call exact; zero is refused here.
            if (!ParseUnsigned(argv[++i], nodes) || nodes < 1 || nodes > tallestDrawableTree) {
                std::fprintf(stderr, "heaptree-exercise: --nodes takes a count from 1 to %d\n",
                             tallestDrawableTree);
                return badArguments;
            }
        } else if (std::strcmp(argv[i], "--seed") == 0 && hasValue) {
            // Any 64-bit value is accepted, 0 included; the seeded flag rather than the value
            // tells a given seed from none.
            if (!ParseUnsigned(argv[++i], seed)) {
                std::fputs(
                    "heaptree-exercise: --seed takes a whole number from 0 to "
                    "18446744073709551615\n",
                    stderr);
                return badArguments;
            }
            seeded = true;
        } else {
            return Usage();
        }
    }
    // Chosen only after every option is read, so the seed reported below is the one actually used.
    if (!seeded) seed = FreshSeed();

    const exercise::Exercise tree = exercise::MakeExercise(static_cast<int>(nodes), seed);
    for (std::size_t i = 0; i < tree.values.size(); ++i)
        std::printf(i == 0 ? "%d" : " %d", tree.values[i]);
    std::putchar('\n');
    // The seed report is written only once the tree is known to have reached standard output, so a
    // failed write exits with 1 and says nothing of a tree.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fputs("heaptree-exercise: cannot write the tree\n", stderr);
        return 1;
    }

    // Reports the exact command that rebuilds this tree, with the seed repeated for the rerun.
    std::fprintf(stderr, "seed %llu: heaptree-exercise --nodes %d --seed %llu gives this tree\n",
                 static_cast<unsigned long long>(seed), static_cast<int>(nodes),
                 static_cast<unsigned long long>(seed));
    // One line per kind, in the order of Kind, taken from the tree's covers flags.
    for (int k = 0; k < exercise::kindCount; ++k)
        std::fprintf(stderr, "%s: %s\n", tree.covers[k] ? "covers" : "misses",
                     exercise::Describe(static_cast<exercise::Kind>(k)));
    return 0;
}
