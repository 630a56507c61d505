// Each line becomes atoms, exactly as heaptree-replay's session turns it into steps: a press and
// a release for a click, two clicks 100 ms apart for a double click, a press and a release on the
// centre of a control's visible part for tool, verify, record and result, Enter to the front
// window for ok, and a second of clock before every input line but the first. One atom is handed
// over each time the program waits (never while it still has messages or paints to see to), so
// the program meets the lines at the moments a replay would. Quiet atoms are handed over as soon
// as the program has no messages left, before its paints: painting changes nothing the program
// keeps, and a long session played after an undo would spend most of its time on pictures that
// nobody sees.
//
// The clock: the program's time is the page's plus an offset that only grows. A played line's
// time is at least a second after the last played line's, and the clock jumps ahead to it when
// the page's time is behind; events from the page keep their own time stamps plus the offset.

#include "web/scripted_input.h"

#include <windows.h>

#include <cstdint>

#include "shell/control_names.h"
#include "web/control_place.h"
#include "win32/user/window.h"

namespace web {

namespace {

using replay::Command;
using replay::Step;
using w32::InputEvent;
using w32::InputKind;
using w32::MouseButton;

// Between two input lines, and between a double click's two clicks (as heaptree-replay).
constexpr std::uint32_t lineGap = 1000;
constexpr std::uint32_t doubleClickGap = 100;

struct Atom {
    enum class Kind { Event, ControlPress, ControlRelease, Wait, LinePlayed } kind;
    InputEvent event;  // Event: its surface is found when it is handed over
    int control = 0;   // ControlPress, ControlRelease
    std::uint32_t milliseconds = 0;
    Step step;  // LinePlayed
    bool quiet = false;
};

struct Player {
    const w32::Display* inner = nullptr;
    PlayListener listener;
    std::vector<Atom> atoms;
    std::size_t next = 0;
    bool started = false;
    bool anyInput = false;  // an input line has been queued: the next one waits a second first
    bool blocked = false;
    std::uint32_t offset = 0;
    std::uint32_t lineTime = 0;  // the clock at the last played atom
    w32::Point controlPoint;     // where the pending control release goes
    w32::SurfaceId controlSurface = w32::kNoSurface;
    bool unshown = false;  // the quiet lines are over and their pictures not yet presented
};

Player player;
w32::Display scriptedDisplay;

bool AtomsLeft() {
    return player.next < player.atoms.size();
}

bool Quiet() {
    return AtomsLeft() && player.atoms[player.next].quiet;
}

std::uint32_t Now() {
    return player.inner->now() + player.offset;
}

// The later of two times on a clock that may wrap.
std::uint32_t Later(std::uint32_t a, std::uint32_t b) {
    return static_cast<std::int32_t>(a - b) >= 0 ? a : b;
}

void MoveClockTo(std::uint32_t time) {
    const std::uint32_t now = Now();
    if (static_cast<std::int32_t>(time - now) > 0) player.offset += time - now;
}

w32::user::Window* TopLevel(int index) {
    w32::user::Window* tops[w32::kMaxWindows];
    const int n = w32::user::topLevelWindows(tops, w32::kMaxWindows);
    return index < n ? tops[index] : nullptr;
}

w32::SurfaceId MainSurface() {
    w32::user::Window* main = TopLevel(0);
    return main ? main->surface : w32::kNoSurface;
}

// The newest visible top-level window: an open message box, else the main window.
w32::SurfaceId FrontSurface() {
    w32::user::Window* tops[w32::kMaxWindows];
    const int n = w32::user::topLevelWindows(tops, w32::kMaxWindows);
    for (int i = n - 1; i >= 0; --i)
        if (tops[i]->visible()) return tops[i]->surface;
    return w32::kNoSurface;
}

bool ControlCentre(int id, w32::Point& at) {
    RECT visible;
    if (!web::ControlVisiblePart(id, visible)) return false;
    at = {(visible.left + visible.right) / 2, (visible.top + visible.bottom) / 2};
    return true;
}

void Add(Atom atom, bool quiet) {
    atom.quiet = quiet;
    player.atoms.push_back(atom);
}

void AddEvent(InputKind kind, int x, int y, MouseButton button, int key, bool quiet) {
    Atom a{Atom::Kind::Event, {}, 0, 0, {}, false};
    a.event.kind = kind;
    a.event.at = {x, y};
    a.event.button = button;
    a.event.key = key;
    Add(a, quiet);
}

void AddClick(int x, int y, MouseButton button, bool quiet) {
    AddEvent(InputKind::ButtonDown, x, y, button, 0, quiet);
    AddEvent(InputKind::ButtonUp, x, y, button, 0, quiet);
}

void AddWait(std::uint32_t milliseconds, bool quiet) {
    Add(Atom{Atom::Kind::Wait, {}, 0, milliseconds, {}, false}, quiet);
}

void AddControlClick(const char* word, bool quiet) {
    const int id = ControlId(word);
    Add(Atom{Atom::Kind::ControlPress, {}, id, 0, {}, false}, quiet);
    Add(Atom{Atom::Kind::ControlRelease, {}, id, 0, {}, false}, quiet);
}

// Hands the atom over as an event, or does what it says; false when it is not an event.
bool Play(const Atom& atom, InputEvent& event) {
    switch (atom.kind) {
        case Atom::Kind::Wait:
            player.lineTime = Later(player.lineTime, Now()) + atom.milliseconds;
            MoveClockTo(player.lineTime);
            return false;
        case Atom::Kind::LinePlayed:
            if (player.listener.linePlayed) player.listener.linePlayed(atom.step);
            return false;
        case Atom::Kind::ControlPress: {
            w32::Point at;
            if (!ControlCentre(atom.control, at)) return false;  // the program has no window
            player.controlPoint = at;
            player.controlSurface = MainSurface();
            event = InputEvent{};
            event.kind = InputKind::ButtonDown;
            event.surface = player.controlSurface;
            event.at = at;
            break;
        }
        case Atom::Kind::ControlRelease:
            if (player.controlSurface == w32::kNoSurface) return false;
            event = InputEvent{};
            event.kind = InputKind::ButtonUp;
            event.surface = player.controlSurface;
            event.at = player.controlPoint;
            player.controlSurface = w32::kNoSurface;
            break;
        case Atom::Kind::Event:
            event = atom.event;
            event.surface = event.kind == InputKind::KeyDown ? FrontSurface() : MainSurface();
            if (event.surface == w32::kNoSurface) return false;
            break;
    }
    player.lineTime = Later(player.lineTime, Now());
    MoveClockTo(player.lineTime);
    event.time = player.lineTime;
    return true;
}

bool IsPageInput(InputKind kind) {
    return kind == InputKind::ButtonDown || kind == InputKind::ButtonUp ||
           kind == InputKind::KeyDown || kind == InputKind::CloseRequest;
}

// --- the display table, wrapped ------------------------------------------------------------------

// Plays the next atom; true when it was handed over as an event.
bool PlayNext(InputEvent& event) {
    const Atom atom = player.atoms[player.next++];
    const bool handed = Play(atom, event);
    if (atom.quiet && !Quiet()) {
        player.unshown = true;
        if (player.listener.quietEnded) player.listener.quietEnded();
    }
    return handed;
}

bool NextEvent(InputEvent& event, bool wait) {
    if (!player.started) {
        player.started = true;
        if (player.listener.started) player.listener.started();
    }
    // A control's release follows its press at once, before any paint, as in a replay.
    if (player.controlSurface != w32::kNoSurface && AtomsLeft() &&
        player.atoms[player.next].kind == Atom::Kind::ControlRelease && PlayNext(event))
        return true;
    // Quiet lines are played without the paints between them: nobody sees those, and the
    // pictures are drawn from the program's state once the lines are over.
    while (Quiet())
        if (PlayNext(event)) return true;
    if (wait) {
        while (AtomsLeft())
            if (PlayNext(event)) return true;
        player.atoms.clear();
        player.next = 0;
        if (player.listener.waiting) player.listener.waiting();
        // The program presents only before it waits: once more round its loop, then wait.
        if (player.unshown) {
            player.unshown = false;
            event = InputEvent{};
            event.kind = InputKind::Wake;
            event.time = Now();
            return true;
        }
    }
    if (!player.inner->nextEvent(event, wait)) return false;
    event.time += player.offset;
    if (player.blocked && IsPageInput(event.kind)) event.kind = InputKind::Wake;
    return true;
}

bool Present(w32::SurfaceId surface, const w32::Canvas& content, const w32::Rect* rects,
             int count) {
    // Not shown: the core keeps what was drawn and offers it again after the last quiet line.
    if (Quiet()) return false;
    return player.inner->present(surface, content, rects, count);
}

void Beep() {
    if (!Quiet()) player.inner->beep();
}

std::uint32_t ClockNow() {
    return Now();
}

}  // namespace

const w32::Display& ScriptedDisplay(const w32::Display& inner, const PlayListener& listener) {
    player = Player{};
    player.inner = &inner;
    player.listener = listener;
    scriptedDisplay = inner;
    scriptedDisplay.nextEvent = NextEvent;
    scriptedDisplay.present = Present;
    scriptedDisplay.beep = Beep;
    scriptedDisplay.now = ClockNow;
    return scriptedDisplay;
}

void PlaySteps(const std::vector<Step>& steps, bool quiet) {
    for (const Step& step : steps) {
        if (!replay::IsInput(step.command) && step.command != Command::Wait) continue;
        if (replay::IsInput(step.command)) {
            if (player.anyInput) AddWait(lineGap, quiet);
            player.anyInput = true;
        }
        switch (step.command) {
            case Command::Click:
                AddClick(step.x, step.y, MouseButton::Left, quiet);
                break;
            case Command::RightClick:
                AddClick(step.x, step.y, MouseButton::Right, quiet);
                break;
            case Command::DoubleClick:
                AddClick(step.x, step.y, MouseButton::Left, quiet);
                AddWait(doubleClickGap, quiet);
                AddClick(step.x, step.y, MouseButton::Left, quiet);
                break;
            case Command::Tool:
                AddControlClick(step.text.c_str(), quiet);
                break;
            case Command::Verify:
                AddControlClick("verify", quiet);
                break;
            case Command::Record:
                AddControlClick("record", quiet);
                break;
            case Command::Result:
                AddControlClick("result", quiet);
                break;
            case Command::Ok:
                AddEvent(InputKind::KeyDown, 0, 0, MouseButton::Left, VK_RETURN, quiet);
                break;
            case Command::Close:
                AddEvent(InputKind::CloseRequest, 0, 0, MouseButton::Left, 0, quiet);
                break;
            case Command::Wait:
                AddWait(step.milliseconds, quiet);
                break;
            case Command::State:
            case Command::Shot:
                break;
        }
        if (replay::IsInput(step.command))
            Add(Atom{Atom::Kind::LinePlayed, {}, 0, 0, step, false}, quiet);
    }
}

bool Playing() {
    return AtomsLeft();
}

void BlockPageInput(bool blocked) {
    player.blocked = blocked;
}

}  // namespace web
