/*
 * Turns a judged session into tab-separated lines. TsvField escapes the file's name once, and that
 * name starts each mistake line and the closing summary line; the summary's yes/no and count
 * fields come from the judge's summary.
 */
#include "tools/review/review_tsv.h"

#include <cstdio>

namespace review {

namespace {

const char* YesNo(bool yes) {
    return yes ? "yes" : "no";
}

}  // namespace

// Each tab, line break, carriage return and backslash becomes a two-character backslash pair.
// Because the backslash itself is escaped too, an escaped field never mixes up with a literal
// backslash.
std::string TsvField(const char* text) {
    std::string field;
    for (const char* c = text; *c; ++c) {
        switch (*c) {
            case '\t':
                field += "\\t";
                break;
            case '\n':
                field += "\\n";
                break;
            case '\r':
                field += "\\r";
                break;
            case '\\':
                field += "\\\\";
                break;
            default:
                field += *c;
        }
    }
    return field;
}

std::string TsvLines(const char* path, const Judge& judge) {
    const std::string file = TsvField(path);
    std::string lines;
    for (const Remark& r : judge.remarks()) {
        // Remarks not marked as mistakes appear only in the text review, never here.
        if (!r.isMistake) continue;
        lines += file + "\t" + std::to_string(r.line) + "\t" + MistakeName(r.mistake) + "\t" +
                 r.why + "\n";
    }
    const Summary s = judge.summary();
    lines += file + "\tsummary\tcomplete=" + YesNo(s.complete) +
             "\tascending=" + YesNo(s.ascending) + "\texchanges=" + std::to_string(s.exchanges) +
             "\tmodel=" + std::to_string(s.modelExchanges) +
             "\tmistakes=" + std::to_string(s.mistakes) + "\n";
    return lines;
}

}  // namespace review
