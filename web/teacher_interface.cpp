#include "web/teacher_interface.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "model/heap_tree.h"
#include "model/tree_file.h"
#include "shell/tree_drawing.h"
#include "tools/replay/scenario.h"
#include "tools/review/review_tsv.h"
#include "web/live_session.h"

namespace {

constexpr char prefixPath[] = "/prefix.scenario";

std::string answer;

bool ReadWhole(const char* path, std::string& text) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        text.append(buffer, n);
    std::fclose(f);
    return true;
}

void WriteWhole(const char* path, const std::string& text) {
    if (std::FILE* f = std::fopen(path, "wb")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
}

}  // namespace

bool web::TreeFromSession() {
    std::string text;
    ReadWhole(prefixPath, text);
    replay::Scenario scenario;
    replay::ParseError error;
    if (!replay::ParseScenario(text.data(), text.size(), scenario, error)) {
        WriteWhole(reviewErrorPath, "parse " + std::to_string(error.line) + "\n");
        return false;
    }
    std::remove(treeFileName);
    if (scenario.hasTreeFile) WriteWhole(treeFileName, scenario.treeFile);
    // The program would say so and end: there is no session to play.
    LoadTreeFrom(treeFileName);
    const int count = HeapTree.nodeCount;
    HeapTree = HeapTreeState{};
    if (count > tallestDrawableTree) {
        WriteWhole(reviewErrorPath, "tall\n");
        return false;
    }
    return true;
}

void web::WriteReview(const char* name) {
    const review::Judge& judge = LiveReview();
    WriteWhole(reviewTsvPath, review::TsvLines(name, judge));
    std::string text;
    for (const review::Remark& r : judge.remarks())
        text += review::RemarkLine(r) + "\n";
    text += review::SummaryLine(name, judge.summary()) + "\n";
    WriteWhole(reviewTextPath, text);
}
