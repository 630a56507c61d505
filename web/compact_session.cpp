// The compact form, one line each:
//
//   A-Z a-z 0-9 - _   a press on node 1..63 (the alphabet's k-th character for node k)
//   ( ) /             tool remove, tool swap, tool none
//   ! + = . $         verify, record, result, ok, close
//   * ^ : X Y         click, rclick, dblclick at X Y, three characters of the alphabet each
//   % MS              wait MS milliseconds, five characters

#include "web/compact_session.h"

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "model/edits.h"
#include "model/heap_tree.h"
#include "model/tree_file.h"
#include "shell/control_names.h"
#include "shell/main_window.h"
#include "tools/record/tree_lines.h"
#include "tools/replay/scenario.h"
#include "web/control_place.h"

namespace web {

namespace {

constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr int base = 64;
constexpr int pointDigits = 3;  // a press position is at most 65535
constexpr int waitDigits = 5;   // a wait is at most a day of milliseconds

struct Word {
    char code;
    replay::Command command;
    const char* tool;  // Tool's word, else null
    const char* line;
};

constexpr Word words[] = {
    {'(', replay::Command::Tool, "remove", "tool remove"},
    {')', replay::Command::Tool, "swap", "tool swap"},
    {'/', replay::Command::Tool, "none", "tool none"},
    {'!', replay::Command::Verify, nullptr, "verify"},
    {'+', replay::Command::Record, nullptr, "record"},
    {'=', replay::Command::Result, nullptr, "result"},
    {'.', replay::Command::Ok, nullptr, "ok"},
    {'$', replay::Command::Close, nullptr, "close"},
};

struct Raw {
    char code;
    replay::Command command;
    const char* name;
};

constexpr Raw raws[] = {
    {'*', replay::Command::Click, "click"},
    {'^', replay::Command::RightClick, "rclick"},
    {':', replay::Command::DoubleClick, "dblclick"},
};

// The nodes' centres as the program lays out the tree file: fixed once loaded.
struct Layout {
    int count = 0;
    int x[nodeSlotCount] = {};
    int y[nodeSlotCount] = {};
};

Layout LoadLayout() {
    const HeapTreeState kept = HeapTree;
    LoadTreeFrom(treeFileName);
    Layout layout;
    layout.count = HeapTree.nodeCount;
    std::memcpy(layout.x, HeapTree.x, sizeof layout.x);
    std::memcpy(layout.y, HeapTree.y, sizeof layout.y);
    HeapTree = kept;
    return layout;
}

double Distance(int ax, int ay, int bx, int by) {
    const double dx = static_cast<double>(ax) - bx;
    const double dy = static_cast<double>(ay) - by;
    return std::sqrt(dx * dx + dy * dy);
}

// The node a press at (x, y) hits whenever that node is in the tree, as NodeAt finds it; 0 when
// none, or when its centre is within another node's reach, where a press on the centre could hit
// that one instead.
int NodeOf(const Layout& layout, int x, int y) {
    int hit = 0;
    for (int i = 1; i <= layout.count && hit == 0; ++i)
        if (Distance(layout.x[i], layout.y[i], x, y) <= hitRadius) hit = i;
    if (hit == 0 || hit >= base) return 0;
    for (int i = 1; i <= layout.count; ++i) {
        if (i != hit &&
            Distance(layout.x[i], layout.y[i], layout.x[hit], layout.y[hit]) <= hitRadius)
            return 0;
    }
    return hit;
}

// The named controls' visible parts, each with its code.
struct ControlParts {
    int count = 0;
    RECT part[std::size(namedControls)] = {};
    char code[std::size(namedControls)] = {};

    static ControlParts Now() {
        ControlParts parts;
        for (const NamedControl& c : namedControls) {
            RECT visible;
            if (!web::ControlVisiblePart(c.id, visible)) continue;
            for (const Word& w : words) {
                if (std::strcmp(w.tool ? w.tool : w.line, c.word) != 0) continue;
                parts.part[parts.count] = visible;
                parts.code[parts.count++] = w.code;
            }
        }
        return parts;
    }

    // The code of the named control a click at (x, y) presses; 0 for none.
    char At(int x, int y) const {
        for (int i = 0; i < count; ++i) {
            const RECT& r = part[i];
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return code[i];
        }
        return 0;
    }
};

void PutNumber(std::string& out, long long value, int count) {
    char text[8];
    for (int i = count - 1; i >= 0; --i) {
        text[i] = digits[value % base];
        value /= base;
    }
    out.append(text, count);
}

// The number in count characters at code[at]; -1 when they are not all of the alphabet.
long long TakeNumber(const std::string& code, std::size_t at, int count) {
    if (at + count > code.size()) return -1;
    long long value = 0;
    for (int i = 0; i < count; ++i) {
        const char* digit = std::strchr(digits, code[at + i]);
        if (!digit || code[at + i] == '\0') return -1;
        value = value * base + (digit - digits);
    }
    return value;
}

}  // namespace

bool EncodeSession(const std::string& scenario, std::string& out) {
    out.clear();
    replay::Scenario parsed;
    replay::ParseError error;
    if (!replay::ParseScenario(scenario.data(), scenario.size(), parsed, error)) return false;
    const Layout layout = LoadLayout();
    const ControlParts controls = ControlParts::Now();
    for (const replay::Step& step : parsed.steps) {
        if (step.command == replay::Command::Click) {
            if (const char control = controls.At(step.x, step.y)) {
                out += control;
                continue;
            }
            if (const int node = NodeOf(layout, step.x, step.y)) {
                out += digits[node - 1];
                continue;
            }
        }
        bool done = false;
        for (const Raw& r : raws) {
            if (r.command != step.command) continue;
            out += r.code;
            PutNumber(out, step.x, pointDigits);
            PutNumber(out, step.y, pointDigits);
            done = true;
        }
        for (const Word& w : words) {
            if (done || w.command != step.command) continue;
            if (w.tool && step.text != w.tool) continue;
            out += w.code;
            done = true;
        }
        if (!done && step.command == replay::Command::Wait) {
            out += '%';
            PutNumber(out, step.milliseconds, waitDigits);
        }
        // State and shot lines are looks, not input: left out.
    }
    return true;
}

bool DecodeSession(const std::string& code, std::string& out, int& badAt) {
    out.clear();
    badAt = 0;
    if (std::FILE* lines = std::fopen("/compact-tree.scenario", "w+")) {
        record::WriteTreeLines(treeFileName, lines);
        std::rewind(lines);
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, lines)) > 0)
            out.append(buffer, n);
        std::fclose(lines);
        std::remove("/compact-tree.scenario");
    }
    const Layout layout = LoadLayout();
    char line[64];
    for (std::size_t i = 0; i < code.size();) {
        const char c = code[i];
        const char* digit = c != '\0' ? std::strchr(digits, c) : nullptr;
        if (digit && digit - digits + 1 <= layout.count && digit - digits + 1 < base) {
            const int node = static_cast<int>(digit - digits) + 1;
            std::snprintf(line, sizeof line, "click %d %d\n", layout.x[node], layout.y[node]);
            out += line;
            ++i;
            continue;
        }
        bool done = false;
        for (const Word& w : words) {
            if (w.code != c) continue;
            out += w.line;
            out += '\n';
            ++i;
            done = true;
        }
        for (const Raw& r : raws) {
            if (done || r.code != c) continue;
            const long long x = TakeNumber(code, i + 1, pointDigits);
            const long long y = TakeNumber(code, i + 1 + pointDigits, pointDigits);
            if (x < 0 || y < 0 || x > 65535 || y > 65535) break;
            std::snprintf(line, sizeof line, "%s %lld %lld\n", r.name, x, y);
            out += line;
            i += 1 + 2 * pointDigits;
            done = true;
        }
        if (!done && c == '%') {
            const long long ms = TakeNumber(code, i + 1, waitDigits);
            if (ms >= 0 && ms <= 24LL * 3600 * 1000) {
                std::snprintf(line, sizeof line, "wait %lld\n", ms);
                out += line;
                i += 1 + waitDigits;
                done = true;
            }
        }
        if (!done) {
            badAt = static_cast<int>(i) + 1;
            out.clear();
            return false;
        }
    }
    return true;
}

}  // namespace web
