// The dialog-button helpers: checking buttons of a parent by id.

#include <windows.h>

#include "win32/user/window.h"

using namespace w32;
using namespace w32::user;

// Each child whose id lies in firstId..lastId inclusive is set: with 10..12 and checkId 11, child
// 11 is checked and 10 and 12 unchecked; children outside the range are left alone.
BOOL WINAPI CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    Window* d = fromHandle(dialog);
    if (!d) return FALSE;
    for (Window* c = d->firstChild; c; c = c->nextSibling) {
        if (c->id < firstId || c->id > lastId) continue;
        SendMessageA(handleOf(c), BM_SETCHECK, c->id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return TRUE;
}

BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND button = GetDlgItem(dialog, id);
    if (!button) return FALSE;
    SendMessageA(button, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT WINAPI IsDlgButtonChecked(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    // A missing button reads as 0, the same as BST_UNCHECKED.
    if (!button) return 0;
    return static_cast<UINT>(SendMessageA(button, BM_GETCHECK, 0, 0));
}
