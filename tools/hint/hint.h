#pragma once

// The student's hint: the next step of a correct heapsort from where the student stands now,
// whatever happened before, as one sentence in Romanian without diacritics, the step in scenario
// words and the nodes to ring. The first of these that applies, n nodes now:
//
//   1. no node left: "Vezi rezultat";
//   2. the root of the n-node tree recorded, and the last leaf holds the recorded value: remove it;
//   3. not a max-heap: the parent with the largest number that is smaller than one of its
//      children goes down towards its larger child (the left one on a tie);
//   4. not recorded: record the root;
//   5. recorded (a heap, its root the recorded value): exchange the root with the last leaf.
//
// The removal comes before the heap rule, or a root just exchanged with the last leaf would be
// sent straight back up; and only on a recorded tree, or 8 8 1 would lose its second 8. The step
// waits for its tool: the hint first names the radio button to choose; a waiting first pick that
// the step uses is kept ("swap A B" then asks for B only), any other is dropped with "Anulare
// actiune" first. Before all that, an open message box takes no step but its OK.
//
// Pure and allocation-free: it reads the situation record only, so the page can ask for a hint
// after every press.

#include "model/heap_tree.h"

namespace hint {

// The checked radio button, as the program's CurrentTool reads it.
enum class Tool { None, Swap, Remove };

struct Situation {
    int count = 0;                  // HeapTree.nodeCount
    int value[nodeSlotCount] = {};  // 1-based, as HeapTree.value; slots above count unused
    bool recorded = false;          // HeapTree.rootRecorded[count]
    int recordedValue = 0;          // the value recorded last, the front of the result text
    int firstPick = 0;              // HeapTree.firstPick: 0, or the node waiting for its pair
    Tool tool = Tool::None;
    bool commandsEnabled = true;  // the command buttons take presses ("Anulare actiune" pressed)
    bool boxOpen = false;         // a message box of the program waits for OK
};

inline constexpr int stepSize = 32;
inline constexpr int sentenceSize = 256;

struct Hint {
    // In scenario words: "swap A B" (A already picked when a pick waits, else the parent, or
    // the root), "remove A", "record", "result", "tool swap", "tool remove", "tool none", and
    // "ok" while a message box is open.
    // Empty only for a situation the program cannot be in (a count or a pick out of range).
    char step[stepSize];
    char sentence[sentenceSize];
    int nodes[2];  // the nodes the sentence names, to ring; 0 = none
};

Hint NextHint(const Situation& situation);

}  // namespace hint
