// heaptree-web-plan SCENARIO
//
// Prints, as one JSON object, what the browser tests need to play a scenario in the web page as
// heaptree-replay plays it natively: the bytes of its tree file (base64, null when there is
// none), its lines as heaptree-replay's own parser reads them, and for each line that presses a
// control the point heaptree-replay presses, found by asking the running program where that
// control is; and the main window's title. So the tests keep no second copy of the parser or of the
// layout. Exit code: 0, or 2 for a scenario heaptree-replay would refuse (its message on stderr).

#include <windows.h>

#include <cstdio>
#include <string>

#include "model/heap_tree.h"
#include "shell/control_names.h"
#include "shell/tree_drawing.h"
#include "tools/replay/play.h"
#include "tools/replay/scenario.h"
#include "win32/testing/session.h"

namespace {

using replay::Command;

struct ControlPoint {
    const char* word;
    w32::Point at;
};
ControlPoint controlPoints[std::size(namedControls)];
std::string mainTitle;
w32::Point nodeCentres[tallestDrawableTree + 1];

// Where each named control's press lands: the centre heaptree-replay aims at, asked of the
// program as it runs, in a folder of its own (the layout does not depend on the tree), and where
// it draws the nodes of its tallest tree.
bool FindControlPoints() {
    replay::Scenario tallest;
    tallest.hasTreeFile = true;
    for (int i = 1; i <= tallestDrawableTree; ++i)
        tallest.treeFile += std::to_string(i) + " ";
    std::string folder;
    if (!replay::EnterWorkFolder(tallest, "heaptree-web-plan", folder)) return false;
    bool found = true;
    w32::testing::Session session;
    session.then([&found](w32::testing::Session& s) {
        mainTitle = w32::testing::Session::text(s.mainWindow());
        if (HeapTree.nodeCount != tallestDrawableTree) found = false;
        for (int i = 1; i <= tallestDrawableTree; ++i)
            nodeCentres[i] = {HeapTree.x[i], HeapTree.y[i]};
        for (std::size_t i = 0; i < std::size(namedControls); ++i) {
            HWND control = s.findControl(namedControls[i].id);
            if (!control) found = false;
            controlPoints[i] = {namedControls[i].word, w32::testing::Session::centreOf(control)};
        }
    });
    const int code = session.run(WinMain);
    replay::RemoveWorkFolder(folder);
    return found && code == 0;
}

const w32::Point* PointOf(const char* word) {
    for (const ControlPoint& c : controlPoints)
        if (std::string(c.word) == word) return &c.at;
    return nullptr;
}

std::string Base64(const std::string& bytes) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned n = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += {digits[n >> 18], digits[n >> 12 & 63], digits[n >> 6 & 63], digits[n & 63]};
    }
    if (i + 1 == bytes.size()) {
        const unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
        out += {digits[n >> 18], digits[n >> 12 & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        const unsigned n = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += {digits[n >> 18], digits[n >> 12 & 63], digits[n >> 6 & 63], '='};
    }
    return out;
}

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

const char* Word(Command command) {
    switch (command) {
        case Command::Click:
            return "click";
        case Command::RightClick:
            return "rclick";
        case Command::DoubleClick:
            return "dblclick";
        case Command::Tool:
            return "tool";
        case Command::Verify:
            return "verify";
        case Command::Record:
            return "record";
        case Command::Result:
            return "result";
        case Command::Ok:
            return "ok";
        case Command::Wait:
            return "wait";
        case Command::State:
            return "state";
        case Command::Shot:
            return "shot";
        case Command::Close:
            return "close";
    }
    return "?";
}

// The control a line presses, by the word control_names.h knows it by; null for other lines.
const char* ControlWord(const replay::Step& step) {
    switch (step.command) {
        case Command::Tool:
            return step.text.c_str();
        case Command::Verify:
        case Command::Record:
        case Command::Result:
            return Word(step.command);
        default:
            return nullptr;
    }
}

void PrintStep(const replay::Step& step) {
    std::printf("{\"line\":%d,\"command\":\"%s\",\"input\":%s", step.line, Word(step.command),
                replay::IsInput(step.command) ? "true" : "false");
    switch (step.command) {
        case Command::Click:
        case Command::RightClick:
        case Command::DoubleClick:
            std::printf(",\"x\":%d,\"y\":%d", step.x, step.y);
            break;
        case Command::Wait:
            std::printf(",\"milliseconds\":%u", step.milliseconds);
            break;
        case Command::Shot:
            std::printf(",\"name\":%s", Quoted(step.text).c_str());
            break;
        default:
            break;
    }
    if (const char* word = ControlWord(step)) {
        const w32::Point* at = PointOf(word);
        std::printf(",\"control\":\"%s\",\"x\":%d,\"y\":%d", word, at->x, at->y);
    }
    std::printf("}");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: heaptree-web-plan SCENARIO\n", stderr);
        return 2;
    }
    replay::Scenario scenario;
    if (!replay::LoadScenario("heaptree-web-plan", argv[1], scenario)) return 2;
    if (!FindControlPoints()) {
        std::fputs("heaptree-web-plan: the program did not show every named control\n", stderr);
        return 1;
    }
    std::printf("{\"title\":%s,\n \"treeFile\":%s,\n \"inputGap\":%u,\n \"steps\":[",
                Quoted(mainTitle).c_str(),
                scenario.hasTreeFile ? Quoted(Base64(scenario.treeFile)).c_str() : "null",
                replay::inputGap);
    const char* separator = "\n  ";
    for (const replay::Step& step : scenario.steps) {
        std::fputs(separator, stdout);
        PrintStep(step);
        separator = ",\n  ";
    }
    std::printf("],\n \"nodes\":[");
    for (int i = 1; i <= tallestDrawableTree; ++i)
        std::printf("%s[%d,%d]", i == 1 ? "" : ",", nodeCentres[i].x, nodeCentres[i].y);
    std::printf("]}\n");
    return 0;
}
