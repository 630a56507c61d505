#include "tools/hint/current_situation.h"

#include <windows.h>

#include <cstdlib>

#include "model/edits.h"
#include "model/heap_check.h"
#include "model/heap_tree.h"
#include "shell/main_window.h"

namespace hint {

namespace {

// The newest record is the first entry of the result text: "9, 7, 5, ".
int NewestRecord() {
    return static_cast<int>(std::strtol(HeapTree.resultText, nullptr, 10));
}

Tool ToolOf(int code) {
    switch (code) {
        case TOOL_SWAP:
            return Tool::Swap;
        case TOOL_REMOVE_LEAF:
            return Tool::Remove;
        default:
            return Tool::None;
    }
}

}  // namespace

Situation CurrentSituation() {
    Situation s;
    s.count = HeapTree.nodeCount;
    for (int i = 0; i < nodeSlotCount; ++i)
        s.value[i] = HeapTree.value[i];
    s.recorded = s.count >= 0 && s.count < nodeSlotCount && HeapTree.rootRecorded[s.count];
    // Sizes are recorded in falling order, so the current size's record is the newest one.
    s.recordedValue = s.recorded ? NewestRecord() : 0;
    s.firstPick = HeapTree.firstPick;
    // Found by id, as the program reads its tool: the check marks are the only record of it.
    HWND actions = hwndMain ? GetDlgItem(hwndMain, IDC_ACTIONS_GROUP) : nullptr;
    s.tool = actions ? ToolOf(CurrentTool(actions)) : Tool::None;
    HWND record = hwndMain ? GetDlgItem(hwndMain, IDC_RECORD_ROOT) : nullptr;
    HWND result = hwndMain ? GetDlgItem(hwndMain, IDC_SHOW_RESULT) : nullptr;
    s.commandsEnabled = record && result && IsWindowEnabled(record) && IsWindowEnabled(result);
    // A message box disables its owner until it is closed.
    s.boxOpen = hwndMain && IsWindow(hwndMain) && !IsWindowEnabled(hwndMain);
    return s;
}

Hint CurrentHint() {
    return NextHint(CurrentSituation());
}

}  // namespace hint
