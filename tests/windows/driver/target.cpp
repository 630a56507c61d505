#include "tests/windows/driver/target.h"

#include <commctrl.h>
#include <psapi.h>

#include <cstdlib>
#include <vector>

#include "model/edits.h"
#include "model/heap_check.h"
#include "shell/main_window.h"
#include "tests/windows/driver/screenshot.h"

namespace driver {

namespace {

constexpr DWORD startTimeout = 30000;
constexpr DWORD messageTimeout = 10000;
constexpr SIZE_T remoteBufferSize = 4096;
constexpr ULONGLONG doubleClickMargin = 100;  // beyond the double-click time, never at its edge

struct ThreadWindows {
    HWND main = nullptr;
    HWND box = nullptr;
};

BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM context) {
    auto* found = reinterpret_cast<ThreadWindows*>(context);
    char className[64] = "";
    GetClassNameA(hwnd, className, sizeof className);
    // A message box is a dialog box of the system's dialog class; the main window is the one
    // top-level window without an owner that has a system menu (the thread's input-method
    // window has none).
    if (std::string(className) == "#32770") {
        if (IsWindowVisible(hwnd)) found->box = hwnd;
    } else if (!GetWindow(hwnd, GW_OWNER) && (GetWindowLongA(hwnd, GWL_STYLE) & WS_SYSMENU))
        found->main = hwnd;
    return TRUE;
}

// The box's message: its one static control with text (the icon's static has none).
BOOL CALLBACK FindBoxText(HWND hwnd, LPARAM context) {
    char className[16] = "";
    GetClassNameA(hwnd, className, sizeof className);
    if (CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, className, -1, "Static", -1) !=
        CSTR_EQUAL)
        return TRUE;
    char text[1024] = "";
    if (GetWindowTextA(hwnd, text, sizeof text) <= 0) return TRUE;
    *reinterpret_cast<std::string*>(context) = text;
    return FALSE;
}

std::string WindowText(HWND hwnd) {
    char text[1024] = "";
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

INPUT MouseInput(DWORD flags, POINT screen) {
    // Absolute coordinates run from 0 to 65535 over the screen; aim at the pixel's centre so that
    // rounding either way lands on it.
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = static_cast<LONG>(((2LL * screen.x + 1) * 65536) / (2LL * width));
    in.mi.dy = static_cast<LONG>(((2LL * screen.y + 1) * 65536) / (2LL * height));
    in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    return in;
}

}  // namespace

Target::~Target() {
    if (remoteBuffer_) VirtualFreeEx(process_.hProcess, remoteBuffer_, 0, MEM_RELEASE);
    if (process_.hProcess) {
        if (running()) TerminateProcess(process_.hProcess, 1);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
}

bool Target::start(const std::string& exe, const std::string& folder, std::uintptr_t stateOffset,
                   std::string& error) {
    // Started hidden, the program has nothing to paint and waits in its loop once set up, where
    // its start-up state can be read at leisure; then it is shown as a desktop would. Shown at
    // once, the first paint of a tree too tall to draw would sleep and end the program before
    // anything could be read.
    std::string commandLine = "\"" + exe + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    if (!CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &process_)) {
        error = "cannot start " + exe;
        return false;
    }
    remoteBuffer_ = VirtualAllocEx(process_.hProcess, nullptr, remoteBufferSize,
                                   MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!remoteBuffer_) {
        error = "cannot make a buffer in the program";
        return false;
    }
    // Waiting for input idleness alone is not enough: it may end before the program has made
    // its queue. The status bar gets its texts right after it is made, before the program next
    // looks at its queue, so a message sent to it once it exists is answered with them.
    WaitForInputIdle(process_.hProcess, startTimeout);
    ThreadWindows windows;
    ULONGLONG deadline = GetTickCount64() + startTimeout;
    while (!status_ && running() && GetTickCount64() < deadline) {
        EnumThreadWindows(process_.dwThreadId, CollectWindow, reinterpret_cast<LPARAM>(&windows));
        if (windows.main) status_ = GetDlgItem(windows.main, IDC_STATUSBAR);
        if (!status_) WaitForSingleObject(process_.hProcess, 1);
    }
    if (!status_) {
        error = "the program made no main window with a status bar";
        return false;
    }
    main_ = windows.main;
    actions_ = GetDlgItem(main_, IDC_ACTIONS_GROUP);
    verify_ = GetDlgItem(main_, IDC_VERIFY_HEAP);
    stateOffset_ = stateOffset;
    if (!statusText(1, firstPrompt_)) {
        error = "cannot read the status bar";
        return false;
    }

    // Another thread's window is shown asynchronously: the request waits in its queue.
    ShowWindowAsync(main_, SW_SHOWNORMAL);
    deadline = GetTickCount64() + startTimeout;
    while (running() && !IsWindowVisible(main_) && GetTickCount64() < deadline)
        WaitForSingleObject(process_.hProcess, 1);
    return true;
}

bool Target::running() const {
    return process_.hProcess && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

void Target::settle() {
    // A window's paint comes only when nothing else waits in its thread's queue: sent, posted
    // or input. So once a pixel invalidated now has been painted again, everything sent before
    // it has been handled, a message box opened meanwhile included (its loop serves the paint).
    // A second round covers what the first input's handling posted from a loop of its own that
    // serves paints too, as the close box's tracking may.
    RECT probe{0, 0, 1, 1};
    for (int round = 0; round < 2; ++round) {
        if (!main_ || !IsWindow(main_)) return;
        InvalidateRect(main_, &probe, FALSE);
        RECT pending;
        while (running() && IsWindow(main_) && GetUpdateRect(main_, &pending, FALSE)) {
            DWORD_PTR result;
            SendMessageTimeoutA(main_, WM_NULL, 0, 0, SMTO_NORMAL, messageTimeout, &result);
            if (GetUpdateRect(main_, &pending, FALSE)) WaitForSingleObject(process_.hProcess, 1);
        }
    }
}

bool Target::statusText(int part, std::string& text) {
    // The status bar fills a buffer in its own process; the system copies none across. One
    // message only: see start.
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(status_, SB_GETTEXTA, part, reinterpret_cast<LPARAM>(remoteBuffer_),
                             SMTO_NORMAL, messageTimeout, &result))
        return false;
    SIZE_T length = LOWORD(result) < remoteBufferSize ? LOWORD(result) : remoteBufferSize - 1;
    std::vector<char> buffer(length + 1, '\0');
    SIZE_T read = 0;
    if (!ReadProcessMemory(process_.hProcess, remoteBuffer_, buffer.data(), length, &read))
        return false;
    text.assign(buffer.data(), read);
    return true;
}

HWND Target::findBox() const {
    ThreadWindows windows;
    EnumThreadWindows(process_.dwThreadId, CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows.box;
}

bool Target::observe(Observation& out) {
    if (!main_ || !running() || !IsWindow(main_)) return false;
    if (!statusText(1, out.prompt)) return false;
    out.box = findBox();
    out.caption.clear();
    out.text.clear();
    if (out.box) {
        out.caption = WindowText(out.box);
        EnumChildWindows(out.box, FindBoxText, reinterpret_cast<LPARAM>(&out.text));
    }
    out.tool = IsDlgButtonChecked(actions_, IDC_REMOVE_LEAF) == BST_CHECKED ? TOOL_REMOVE_LEAF
               : IsDlgButtonChecked(actions_, IDC_SWAP) == BST_CHECKED      ? TOOL_SWAP
                                                                            : TOOL_NONE;
    out.buttonsEnabled = IsWindowEnabled(verify_);
    if (!stateAddress_) {
        // Asked once the program runs its loop: its list of modules is complete by then.
        HMODULE modules[1];
        DWORD needed = 0;
        if (!EnumProcessModules(process_.hProcess, modules, sizeof modules, &needed) || !needed)
            return false;
        stateAddress_ = reinterpret_cast<std::uintptr_t>(modules[0]) + stateOffset_;
    }
    SIZE_T read = 0;
    if (!ReadProcessMemory(process_.hProcess, reinterpret_cast<void*>(stateAddress_), &out.model,
                           sizeof out.model, &read) ||
        read != sizeof out.model)
        return false;
    out.model.resultText[resultTextSize - 1] = '\0';
    return true;
}

void Target::pressAt(POINT screen, Button button, bool twice) {
    // Presses not meant as a double click are spaced beyond the double-click time when they land
    // within the double-click rectangle of the last one.
    bool nearLast = std::abs(screen.x - lastPoint_.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
                    std::abs(screen.y - lastPoint_.y) <= GetSystemMetrics(SM_CYDOUBLECLK);
    ULONGLONG apart = GetDoubleClickTime() + doubleClickMargin;
    ULONGLONG since = GetTickCount64() - lastPressTime_;
    if (nearLast && button == lastButton_ && since < apart)
        Sleep(static_cast<DWORD>(apart - since));

    DWORD down = button == Button::Left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN;
    DWORD up = button == Button::Left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP;
    INPUT events[4] = {MouseInput(down, screen), MouseInput(up, screen), MouseInput(down, screen),
                       MouseInput(up, screen)};
    SendInput(twice ? 4 : 2, events, sizeof(INPUT));
    lastButton_ = button;
    lastPoint_ = screen;
    lastPressTime_ = GetTickCount64();
}

void Target::click(int x, int y, Button button, bool twice) {
    if (!main_) return;
    POINT at{x, y};
    ClientToScreen(main_, &at);
    pressAt(at, button, twice);
}

bool Target::clickControl(int id) {
    HWND control = id ? GetDlgItem(main_, id) : nullptr;
    if (!control && id) control = GetDlgItem(actions_, id);
    if (!control) return false;
    // The centre of what can be seen of it: a radio button wider than its box is cut by it.
    RECT visible;
    GetWindowRect(control, &visible);
    for (HWND parent = GetParent(control); parent; parent = GetParent(parent)) {
        RECT client;
        GetClientRect(parent, &client);
        MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&client), 2);
        IntersectRect(&visible, &visible, &client);
        if (parent == main_) break;
    }
    pressAt({(visible.left + visible.right) / 2, (visible.top + visible.bottom) / 2}, Button::Left,
            false);
    return true;
}

bool Target::saveShot(const char* path) const {
    return main_ && SaveClientArea(main_, path);
}

void Target::pressEnter(HWND box) {
    // Keys go to the active window: the box, as on a desktop where it has just opened.
    SetForegroundWindow(box);
    INPUT keys[2]{};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = VK_RETURN;
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
}

void Target::clickCloseBox() {
    if (!main_ || !IsWindow(main_)) return;
    // The close box is wherever the window says it is: ask it along its title bar.
    RECT frame;
    GetWindowRect(main_, &frame);
    POINT client{0, 0};
    ClientToScreen(main_, &client);
    int y = (frame.top + client.y) / 2;
    for (int x = frame.right - 1; x > frame.left; --x) {
        DWORD_PTR hit = 0;
        SendMessageTimeoutA(main_, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_NORMAL, messageTimeout,
                            &hit);
        if (hit != HTCLOSE) continue;
        int right = x;
        while (x > frame.left && hit == HTCLOSE) {
            --x;
            SendMessageTimeoutA(main_, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_NORMAL,
                                messageTimeout, &hit);
        }
        pressAt({(x + 1 + right) / 2, y}, Button::Left, false);
        return;
    }
}

int Target::waitForExit(DWORD milliseconds) {
    if (WaitForSingleObject(process_.hProcess, milliseconds) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return static_cast<int>(code);
}

}  // namespace driver
