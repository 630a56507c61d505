#include "web/page_interface.h"

#include <emscripten.h>

#include <cstdio>

#include <string>

#include "model/heap_tree.h"
#include "tools/hint/current_situation.h"
#include "web/live_session.h"
#include "web/memory_files.h"
#include "web/scripted_input.h"

namespace {

std::string answer;

// clang-format off
EM_JS(void, pageLineDone, (), { if (Module['onLineDone']) Module['onLineDone'](); });
// clang-format on

const char* Answer(std::string text) {
    answer = std::move(text);
    return answer.c_str();
}

}  // namespace

void web::TellPageLineDone() {
    pageLineDone();
}

extern "C" {

// Plays the input lines of the scenario the page wrote to /play.scenario, shown or quietly, from
// the program's next wait on (the page wakes it). Returns 0, or the number of the first bad line.
EMSCRIPTEN_KEEPALIVE int PagePlay(int quiet) {
    std::string text;
    web::ReadWholeFile(web::playPath, text);
    replay::Scenario scenario;
    replay::ParseError error;
    if (!replay::ParseScenario(text.data(), text.size(), scenario, error))
        return error.line > 0 ? error.line : 1;
    web::PlaySteps(scenario.steps, quiet != 0);
    return 0;
}

EMSCRIPTEN_KEEPALIVE int PagePlaying() {
    return web::Playing() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int PageUndoCut() {
    return web::UndoCut();
}

// The hint from where the student stands, three lines: its step in scenario words, its sentence,
// and "node x y" for each node it names (its centre in the main window's client pixels).
EMSCRIPTEN_KEEPALIVE const char* PageHint() {
    const hint::Hint h = hint::CurrentHint();
    std::string text = std::string(h.step) + "\n" + h.sentence + "\n";
    for (int node : h.nodes) {
        if (node <= 0 || node >= nodeSlotCount) continue;
        text += std::to_string(node) + " " + std::to_string(HeapTree.x[node]) + " " +
                std::to_string(HeapTree.y[node]) + " ";
    }
    return Answer(std::move(text));
}

EMSCRIPTEN_KEEPALIVE int PageRemarkCount() {
    return static_cast<int>(web::LiveReview().remarks().size());
}

// heaptree-review's line for remark i, the same text.
EMSCRIPTEN_KEEPALIVE const char* PageRemark(int i) {
    const auto& remarks = web::LiveReview().remarks();
    if (i < 0 || i >= static_cast<int>(remarks.size())) return "";
    return Answer(review::RemarkLine(remarks[i]));
}

EMSCRIPTEN_KEEPALIVE int PageRemarkIsMistake(int i) {
    const auto& remarks = web::LiveReview().remarks();
    return i >= 0 && i < static_cast<int>(remarks.size()) && remarks[i].isMistake ? 1 : 0;
}

// heaptree-review's summary line for the session saved as sesiune.scenario.
EMSCRIPTEN_KEEPALIVE const char* PageSummary() {
    return Answer(review::SummaryLine("sesiune.scenario", web::LiveReview().summary()));
}

EMSCRIPTEN_KEEPALIVE int PageResultShown() {
    return web::ResultShown() ? 1 : 0;
}

}  // extern "C"
