// Each event is judged the moment the display hands it over, before our Win32 routes it: the
// windows are then exactly as the routing will find them. The routing's own rules are followed
// (which window takes a press, when a second press is a double click), so that a line is written
// only for input that reaches the program, and replays as the same messages:
//
//   left press on the main window itself       click X Y at once; a double click's second press
//                                              turns that line into dblclick X Y (it only ever
//                                              arrives as WM_LBUTTONDBLCLK, which does nothing)
//   left press on a control, released on it   click X Y (the press point) at the release
//   left press on a control, released off it   rclick X Y: the parent hears of the press, the
//                                              control does not fire
//   right or middle press                      rclick X Y (nothing tells the two apart)
//   a message box destroyed                    ok, whatever closed it
//   close request for the main window          close
//
// Presses while a box holds the main window disabled, keys (only a box takes them, and its
// closing is the ok) and a request to quit (the replay ends the program itself) write nothing.

#include "tools/record/recorder.h"

#include <unistd.h>

#include <windows.h>

#include "model/tree_file.h"
#include "tools/record/tree_lines.h"
#include "win32/base/contract.h"
#include "win32/controls/message_box.h"
#include "win32/system/startup.h"
#include "win32/user/input.h"
#include "win32/user/window.h"

namespace record {

namespace {

using w32::InputEvent;
using w32::InputKind;
using w32::MouseButton;
using w32::Point;
using w32::SurfaceId;
using w32::user::Window;

// Every box our Win32 can have open at once.
constexpr int maxBoxes = w32::kMaxOpenMessageBoxes;

struct LastPress {
    bool valid = false;
    MouseButton button = MouseButton::Left;
    std::uint32_t time = 0;
    Point screen;
    HWND window = nullptr;
};

struct PendingPress {
    bool valid = false;
    HWND control = nullptr;
    Point at;  // client pixels of the main window
};

struct Recorder {
    const w32::Display* inner = nullptr;
    std::FILE* out = nullptr;
    bool failed = false;
    bool ended = false;
    SurfaceId mainSurface = w32::kNoSurface;
    SurfaceId boxes[maxBoxes] = {};
    int boxCount = 0;
    LastPress lastPress;
    PendingPress pending;
    long lastLineStart = -1;  // where the last line begins, while it is a click that may double
    Point lastClick;
    void (*lineListener)(const char* line) = nullptr;
};

Recorder recorder;
w32::Display recordingDisplay;

void Flush() {
    if (std::fflush(recorder.out) != 0) recorder.failed = true;
}

void WriteLine(const char* line, bool tell = true) {
    recorder.lastLineStart = -1;
    if (std::fprintf(recorder.out, "%s\n", line) < 0) recorder.failed = true;
    Flush();
    if (tell && recorder.lineListener) recorder.lineListener(line);
}

void WritePoint(const char* command, Point at, bool tell = true) {
    char line[64];
    std::snprintf(line, sizeof line, "%s %d %d", command, at.x, at.y);
    WriteLine(line, tell);
}

void WriteClick(Point at) {
    Flush();
    const long start = std::ftell(recorder.out);
    WritePoint("click", at);
    recorder.lastLineStart = start;
    recorder.lastClick = at;
}

// The click just written was the first press of a double click.
void MakeLastClickDouble() {
    if (recorder.lastLineStart < 0) return;
    const long start = recorder.lastLineStart;
    if (std::fseek(recorder.out, start, SEEK_SET) != 0) {
        recorder.failed = true;
        return;
    }
    WritePoint("dblclick", recorder.lastClick, false);
    if (ftruncate(fileno(recorder.out), std::ftell(recorder.out)) != 0) recorder.failed = true;
}

Window* TopLevelOf(SurfaceId surface) {
    Window* tops[w32::kMaxWindows];
    const int n = w32::user::topLevelWindows(tops, w32::kMaxWindows);
    for (int i = 0; i < n; ++i)
        if (tops[i]->surface == surface) return tops[i];
    return nullptr;
}

Point ToScreen(const Window* w, Point local) {
    const Point o = w32::user::screenOrigin(w);
    return {local.x + o.x, local.y + o.y};
}

bool IsDoubleClick(MouseButton button, HWND target, Point screen, std::uint32_t time) {
    const LastPress& last = recorder.lastPress;
    if (!last.valid || last.button != button || last.window != target) return false;
    return w32::user::formsDoubleClick(last.screen, last.time, screen, time);
}

void ButtonDown(Window* top, const InputEvent& e) {
    Window* capture = w32::user::captureWindow();
    if (!capture && !top->clientSize().contains(e.at)) return;
    Point local;
    Window* target = capture ? capture : w32::user::windowAt(top, e.at, &local);
    if (!target) return;
    const HWND hwnd = w32::user::handleOf(target);
    const Point screen = ToScreen(top, e.at);
    const bool twice = IsDoubleClick(e.button, hwnd, screen, e.time);
    if (twice) {
        recorder.lastPress.valid = false;
    } else {
        recorder.lastPress = {true, e.button, e.time, screen, hwnd};
    }
    if (top->surface != recorder.mainSurface) return;
    if (e.button != MouseButton::Left) {
        WritePoint("rclick", e.at);
    } else if (target != top) {
        recorder.pending = {true, hwnd, e.at};
    } else if (twice) {
        MakeLastClickDouble();
    } else {
        WriteClick(e.at);
    }
}

void ButtonUp(Window* top, const InputEvent& e) {
    PendingPress& pending = recorder.pending;
    if (top->surface != recorder.mainSurface || e.button != MouseButton::Left || !pending.valid)
        return;
    pending.valid = false;
    Window* control = w32::user::fromHandle(pending.control);
    if (!control) return;
    const Point screen = ToScreen(top, e.at);
    const Point origin = w32::user::screenOrigin(control);
    const bool onControl =
        control->clientSize().contains({screen.x - origin.x, screen.y - origin.y});
    WritePoint(onControl ? "click" : "rclick", pending.at);
}

void Observe(const InputEvent& e) {
    if (recorder.ended || !recorder.out) return;
    if (e.kind == InputKind::Quit) {
        recorder.ended = true;
        return;
    }
    Window* top = TopLevelOf(e.surface);
    if (!top || !top->visible() || !top->enabled()) return;
    switch (e.kind) {
        case InputKind::ButtonDown:
            ButtonDown(top, e);
            break;
        case InputKind::ButtonUp:
            ButtonUp(top, e);
            break;
        case InputKind::CloseRequest:
            if (e.surface == recorder.mainSurface) {
                WriteLine("close");
                recorder.ended = true;
            }
            break;
        default:
            break;
    }
}

// --- the display table, wrapped ------------------------------------------------------------------

bool NextEvent(InputEvent& event, bool wait) {
    if (!recorder.inner->nextEvent(event, wait)) return false;
    Observe(event);
    return true;
}

SurfaceId CreateSurface(const w32::SurfaceRequest& request) {
    const SurfaceId id = recorder.inner->createSurface(request);
    if (id == w32::kNoSurface) return id;
    if (recorder.mainSurface == w32::kNoSurface && request.owner == w32::kNoSurface) {
        recorder.mainSurface = id;
    } else {
        W32_EXPECT(recorder.boxCount < maxBoxes, "more message boxes open than the recorder keeps");
        recorder.boxes[recorder.boxCount++] = id;
    }
    return id;
}

void DestroySurface(SurfaceId surface) {
    recorder.inner->destroySurface(surface);
    if (surface == recorder.mainSurface) recorder.ended = true;
    for (int i = 0; i < recorder.boxCount; ++i) {
        if (recorder.boxes[i] != surface) continue;
        recorder.boxes[i] = recorder.boxes[--recorder.boxCount];
        if (!recorder.ended && recorder.out) WriteLine("ok");
        return;
    }
}

}  // namespace

const w32::Display& RecordingDisplay(const w32::Display& inner) {
    recorder = Recorder{};
    recorder.inner = &inner;
    recordingDisplay = inner;
    recordingDisplay.nextEvent = NextEvent;
    recordingDisplay.createSurface = CreateSurface;
    recordingDisplay.destroySurface = DestroySurface;
    return recordingDisplay;
}

void StartRecording(std::FILE* out) {
    recorder.out = out;
}

void SetLineListener(void (*listener)(const char* line)) {
    recorder.lineListener = listener;
}

bool RecordingWritten() {
    return !recorder.failed;
}

int RunRecorded(std::FILE* out) {
    if (out) {
        WriteTreeLines(treeFileName, out);
        StartRecording(out);
    }
    static char commandLine[] = "";
    const int exitCode =
        WinMain(reinterpret_cast<HINSTANCE>(0x400000), nullptr, commandLine, SW_SHOWDEFAULT);
    w32::shutdown();
    return exitCode;
}

}  // namespace record
