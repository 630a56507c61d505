/*
 * Builds heapsort exercises from random level-order values, marking which kinds of step the
 * heap-building phase needs. MakeExercise draws values from one seeded engine and classifies them,
 * redrawing until every kind is covered. When the tree has too few nodes to cover every kind, it
 * takes the first draw instead. Describe gives each kind's wording.
 */
#include "tools/exercise/exercise.h"

#include <random>

#include "tools/heapsort/heapsort_steps.h"

namespace exercise {

const char* Describe(Kind kind) {
    switch (kind) {
        case ExchangeWithLeftChild:
            return "an exchange with a left child";
        case ExchangeWithRightChild:
            return "an exchange with a right child";
        case SiftOverTwoLevels:
            return "a sift over two levels or more";
        case ParentAlreadyLarger:
            return "a parent already larger than its children";
        case kindCount:
            break;
    }
    // Reached only for kindCount or a value outside the enum.
    return "?";
}

void Classify(Exercise& exercise) {
    // This reset is needed because MakeExercise reuses one Exercise across draws, so kinds from an
    // earlier draw must not carry over.
    for (bool& c : exercise.covers)
        c = false;
    for (const heapsort::Step& step : heapsort::HeapsortSteps(exercise.values)) {
        if (!step.building) break;
        if (step.move == heapsort::Move::Exchange) {
            exercise.covers[step.other % 2 == 0 ? ExchangeWithLeftChild : ExchangeWithRightChild] =
                true;
            if (step.level >= 1) exercise.covers[SiftOverTwoLevels] = true;
        }
        // Larger, not merely no smaller: a child of equal value shows nothing.
        if (step.move == heapsort::Move::Stays && step.level == 0 && step.value > step.otherValue)
            exercise.covers[ParentAlreadyLarger] = true;
    }
}

Exercise MakeExercise(int nodes, std::uint64_t seed) {
    // The engine's output is fixed by the language standard, unlike its distributions: the same
    // seed gives the same tree with any library.
    std::mt19937_64 random(seed);
    const std::uint64_t span = largestValue - smallestValue + 1;
    Exercise exercise;
    for (;;) {
        exercise.values.clear();
        for (int i = 0; i < nodes; ++i)
            exercise.values.push_back(smallestValue + static_cast<int>(random() % span));
        Classify(exercise);
        if (nodes < nodesForEveryKind) return exercise;
        bool all = true;
        for (bool c : exercise.covers)
            all = all && c;
        if (all) return exercise;
    }
}

}  // namespace exercise
