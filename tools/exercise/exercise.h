#pragma once

// Trees worth sorting: values that show whole in a node, and a bottom-up build that needs every
// kind of step a student must learn.

#include <cstdint>
#include <vector>

namespace exercise {

inline constexpr int smallestValue = -9;  // two characters, as wide as a label gets
inline constexpr int largestValue = 99;
inline constexpr int defaultNodes = 12;
// Below this, no tree can need every kind: a sift over two levels needs a root with grandchildren.
inline constexpr int nodesForEveryKind = 7;

enum Kind {
    ExchangeWithLeftChild,
    ExchangeWithRightChild,
    SiftOverTwoLevels,
    ParentAlreadyLarger,
    kindCount,
};

const char* Describe(Kind kind);

struct Exercise {
    std::vector<int> values;  // level order
    bool covers[kindCount] = {};
};

// Which kinds of step the bottom-up build of this tree needs.
void Classify(Exercise& exercise);

// The same tree for the same count and seed: the first that covers every kind, where the count
// allows it.
Exercise MakeExercise(int nodes, std::uint64_t seed);

}  // namespace exercise
