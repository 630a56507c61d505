/*
 * Checks a session before the teacher's page plays it, and writes the review once it has been
 * played. The check parses the session, puts its tree file in place, and loads that tree once to
 * count its values. Both functions report only through files that the page reads.
 */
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
#include "web/memory_files.h"

namespace {

constexpr char prefixPath[] = "/prefix.scenario";

}  // namespace

bool web::TreeFromSession() {
    std::string text;
    web::ReadWholeFile(prefixPath, text);
    replay::Scenario scenario;
    replay::ParseError error;
    if (!replay::ParseScenario(text.data(), text.size(), scenario, error)) {
        // The page gets the line where parsing stopped, and no review.
        web::WriteWholeFile(reviewErrorPath, "parse " + std::to_string(error.line) + "\n");
        return false;
    }
    // Any tree file left from an earlier session is removed first, so a session without tree lines
    // cannot load someone else's tree.
    std::remove(treeFileName);
    if (scenario.hasTreeFile) web::WriteWholeFile(treeFileName, scenario.treeFile);
    // The program would say so and end: there is no session to play.
    LoadTreeFrom(treeFileName);
    const int count = HeapTree.nodeCount;
    // The load is only to count the values: the state is cleared again so the session is played
    // from a fresh tree.
    HeapTree = HeapTreeState{};
    if (count > tallestDrawableTree) {
        web::WriteWholeFile(reviewErrorPath, "tall\n");
        return false;
    }
    return true;
}

void web::WriteReview(const char* name) {
    const review::Judge& judge = LiveReview();
    web::WriteWholeFile(reviewTsvPath, review::TsvLines(name, judge));
    std::string text;
    for (const review::Remark& r : judge.remarks())
        text += review::RemarkLine(r) + "\n";
    text += review::SummaryLine(name, judge.summary()) + "\n";
    web::WriteWholeFile(reviewTextPath, text);
}
