#pragma once

// The program's controls by id, and the one word that scenarios and tests use for each: the
// table through which heaptree-replay and the tests address a control, whatever its caption.

#include <string_view>

#include "model/heap_check.h"

// Ids of the tool panel; the command buttons' ids are in model/heap_check.h.
inline constexpr int IDC_ACTIONS_GROUP = 100;
inline constexpr int IDC_REMOVE_LEAF = 102;
inline constexpr int IDC_SWAP = 103;
inline constexpr int IDC_CANCEL_ACTION = 107;
inline constexpr int IDC_STATUSBAR = 108;

struct NamedControl {
    const char* word;
    int id;
};

inline constexpr NamedControl namedControls[] = {
    {"remove", IDC_REMOVE_LEAF}, {"swap", IDC_SWAP},          {"none", IDC_CANCEL_ACTION},
    {"verify", IDC_VERIFY_HEAP}, {"record", IDC_RECORD_ROOT}, {"result", IDC_SHOW_RESULT},
};

// The id of the control the word names; 0 for a word that names none.
constexpr int ControlId(std::string_view word) {
    for (const NamedControl& c : namedControls)
        if (word == c.word) return c.id;
    return 0;
}
