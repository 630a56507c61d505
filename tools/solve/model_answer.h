#pragma once

// The model answer to a tree as a heaptree-replay scenario: the tree, then each step of the
// careful student's heapsort as a comment in Romanian followed by the presses that carry it out.

#include <cstdio>

struct AnswerOptions {
    bool shots = false;  // a screenshot after each step that presses anything
    const char* treeName = "Pemrak.in";
};

// Writes the answer to the tree now in HeapTree (as LoadTree left it) to out.
void WriteModelAnswer(std::FILE* out, const AnswerOptions& options);
