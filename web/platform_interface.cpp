// What the page asks of the program in a learning platform: the tree a student gets, made by
// heaptree-exercise's own code before the student's program starts (the same id, the same tree),
// and the session in the compact form the platform keeps. Texts come back in one buffer, valid
// until the next call.

#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "shell/tree_drawing.h"
#include "tools/exercise/exercise.h"
#include "tools/review/judge.h"
#include "web/compact_session.h"
#include "web/live_session.h"
#include "web/memory_files.h"
#include "web/page_interface.h"

namespace {

constexpr char compactPath[] = "/compact.txt";
constexpr char expandedPath[] = "/expanded.scenario";

std::string answer;

}  // namespace

extern "C" {

// heaptree-exercise --nodes nodes --seed S's tree, S = seedHigh * 2^32 + seedLow, as the line it
// prints without its line break; "" for a count it refuses.
EMSCRIPTEN_KEEPALIVE const char* PageExercise(int nodes, unsigned seedHigh, unsigned seedLow) {
    answer.clear();
    if (nodes < 1 || nodes > tallestDrawableTree) return answer.c_str();
    const std::uint64_t seed = (static_cast<std::uint64_t>(seedHigh) << 32) | seedLow;
    const exercise::Exercise made = exercise::MakeExercise(nodes, seed);
    for (std::size_t i = 0; i < made.values.size(); ++i) {
        if (i > 0) answer += ' ';
        answer += std::to_string(made.values[i]);
    }
    return answer.c_str();
}

// The running student's session so far in compact form ("" before there is one).
EMSCRIPTEN_KEEPALIVE const char* PageCompactSession() {
    std::string session;
    if (!web::ReadWholeFile(web::sessionPath, session) || !web::EncodeSession(session, answer))
        answer.clear();
    return answer.c_str();
}

// The scenario of the compact session the page wrote to /compact.txt, on the tree in Pemrak.in,
// written to /expanded.scenario (a tree file need not be text): its tree lines, then its input
// lines. Needs no running program. 0 when the text is not a compact session.
EMSCRIPTEN_KEEPALIVE int PageExpandSession() {
    std::string code;
    int badAt = 0;
    if (!web::ReadWholeFile(compactPath, code) || !web::DecodeSession(code, answer, badAt))
        return 0;
    std::FILE* out = std::fopen(expandedPath, "wb");
    if (!out) return 0;
    const bool written = std::fwrite(answer.data(), 1, answer.size(), out) == answer.size();
    return std::fclose(out) == 0 && written ? 1 : 0;
}

// What the platform's report needs of the live review: "complete ascending mistakes" (1 or 0 for
// each yes or no), then a line "kind line" for each mistake, kind as heaptree-review names it.
EMSCRIPTEN_KEEPALIVE const char* PageReport() {
    const review::Judge& judge = web::LiveReview();
    const review::Summary s = judge.summary();
    answer = std::to_string(s.complete ? 1 : 0) + " " + std::to_string(s.ascending ? 1 : 0) + " " +
             std::to_string(s.mistakes) + "\n";
    for (const review::Remark& r : judge.remarks()) {
        if (!r.isMistake) continue;
        answer += std::string(review::MistakeName(r.mistake)) + " " + std::to_string(r.line) + "\n";
    }
    return answer.c_str();
}

}  // extern "C"
