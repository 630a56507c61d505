#pragma once

// The careful student's heapsort, as the steps a teacher would explain: build the max-heap
// bottom up, then record the root, move it to the end, remove it and restore the heap, until the
// tree is empty. The model answer prints these steps; the exercise maker judges trees by them.

#include <vector>

namespace heapsort {

enum class Move {
    Exchange,       // node and other (its larger child) trade values
    Stays,          // node has a child, and none is larger than it
    Verify,         // the tree is now a heap
    Record,         // the root's value goes in front of the result
    MoveRootToEnd,  // the root (node) and the last leaf (other) trade values
    RemoveLast,     // the last leaf (node) goes
    Result,         // the tree is empty: the recorded values, ascending
};

struct Step {
    Move move;
    bool building = false;  // part of the bottom-up build of the heap
    int node = 0;           // 1-based, level order, as the program numbers its nodes
    int other = 0;          // 0 when the move concerns one node only
    int value = 0;          // node's value before the move
    int otherValue = 0;     // other's value before the move; for Stays, the larger child's
    int level = 0;          // Exchange: how many exchanges of the same sift came before this one
    int count = 0;          // the number of nodes before the move
    int children = 0;       // Exchange and Stays: how many children node has
    bool equalChildren = false;  // Exchange and Stays: both children hold the same value
};

// The steps for a tree of these values in level order (values[0] is the root).
std::vector<Step> HeapsortSteps(std::vector<int> values);

}  // namespace heapsort
