/*
 * Checks the max-heap property of the tree and handles the three command buttons, each answering
 * through a message box. Recording the root prepends its value to the running result text and
 * marks the current node count, so each tree size is recorded at most once.
 */
#include "model/heap_check.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/heap_tree.h"
#include "model/presentation.h"

bool IsHeap() {
    const int* value = HeapTree.value;
    // Walks the left children i = 2, 4, … and checks each one, and its right sibling i + 1 if that
    // exists, against the parent i / 2. With 5 nodes, i = 2 checks nodes 2 and 3 against node 1,
    // and i = 4 checks nodes 4 and 5 against node 2. A tree of zero or one node counts as a heap.
    for (int i = 2; i <= HeapTree.nodeCount; i += 2) {
        const int parent = i / 2;
        if (value[parent] < value[i]) return false;
        if (i < HeapTree.nodeCount && value[i + 1] > value[parent]) return false;
    }
    return true;
}

void RecordRoot() {
    // "%d" writes what _itoa(value, text, 10) writes, minus sign and INT_MIN included.
    const int length = std::snprintf(HeapTree.scratchText, scratchTextSize, "%d, %s",
                                     HeapTree.value[1], HeapTree.resultText);
    // Each count is recorded once, so 99 records at most: the buffers are sized for them.
    if (length < 0 || length >= resultTextSize) {
        std::fputs("heaptree: a root record overflows the result text\n", stderr);
        std::abort();
    }
    // The new text is built in scratchText first because snprintf reads the old resultText while
    // writing.
    std::memcpy(HeapTree.resultText, HeapTree.scratchText, length + 1);
    HeapTree.rootRecorded[HeapTree.nodeCount] = true;
}

namespace {

void HandleRecordRoot() {
    const char* caption = "Memorare informatie";
    // The non-heap case is checked first; an empty tree passes IsHeap and reaches the next branch.
    if (!IsHeap()) {
        ShowVerdict(caption, "Nu ati transformat arborele in ansamblu");
    } else if (HeapTree.nodeCount == 0) {
        // An empty tree has no root: recording the 0 left in slot 1 would only mislead.
        ShowVerdict(caption, "Arborele nu mai are noduri");
    } else if (HeapTree.rootRecorded[HeapTree.nodeCount]) {
        std::snprintf(HeapTree.scratchText, scratchTextSize,
                      "Pentru arborele cu %d noduri, s-a memorat informatia radacinii",
                      HeapTree.nodeCount);
        ShowVerdict(caption, HeapTree.scratchText);
    } else {
        RecordRoot();
        ShowVerdict(caption, "S-a memorat informatia radacinii");
    }
}

}  // namespace

void HandleCommand(unsigned id) {
    switch (id) {
        case IDC_VERIFY_HEAP:
            ShowVerdict("Verificare proprietate", IsHeap() ? "Arborele este ansamblu (heap)"
                                                           : "Arborele nu este ansamblu (heap)");
            break;
        case IDC_RECORD_ROOT:
            HandleRecordRoot();
            break;
        case IDC_SHOW_RESULT:
            // The caption reads final once every node has been removed.
            ShowVerdict(HeapTree.nodeCount == 0 ? "Rezultat final" : "Rezultat intermediar",
                        HeapTree.resultText);
            break;
        default:
            break;
    }
}
