#pragma once

// Heapsort as the textbook writes it (0-based, a recursive max-heapify), kept apart from the
// tools' own walk so that the tests compare two independent computations.

#include <vector>

namespace tools_test {

struct Exchange {
    int parent = 0;  // 1-based, level order, as the program numbers its nodes
    int child = 0;
    int sift = 0;  // which call of heapify from outside began the sift
    bool building = false;
};

struct TextbookRun {
    std::vector<Exchange> exchanges;
    // Parents that, at their turn in the build, are larger than each of their children.
    std::vector<int> parentsInPlace;
    std::vector<int> sorted;
};

TextbookRun TextbookHeapsort(std::vector<int> values);

}  // namespace tools_test
