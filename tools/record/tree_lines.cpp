#include "tools/record/tree_lines.h"

#include <cstring>
#include <string>

#include "model/heap_tree.h"
#include "model/tree_file.h"

namespace record {

namespace {

constexpr int valuesPerLine = 16;

// The whole file, or false when it cannot be read; at most limit + 1 bytes, enough to tell.
bool ReadAtMost(const char* path, long limit, std::string& text) {
    std::FILE* in = std::fopen(path, "rb");
    if (!in) return false;
    text.resize(static_cast<std::size_t>(limit) + 1);
    const std::size_t got = std::fread(text.data(), 1, text.size(), in);
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    text.resize(got);
    return !failed;
}

bool IsText(const std::string& text) {
    return text.size() <= static_cast<std::size_t>(rawTreeFileLimit) &&
           std::memchr(text.data(), '\0', text.size()) == nullptr;
}

void WriteRaw(const std::string& text, std::FILE* out) {
    // An empty file still exists: one empty line reads the same.
    if (text.empty()) std::fputs("file-raw \n", out);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::fputs("file-raw ", out);
        std::fwrite(text.data() + start, 1, end - start, out);
        std::fputc('\n', out);
        start = end + 1;
    }
}

void WriteValues(const char* path, std::FILE* out) {
    LoadTreeFrom(path);
    for (int i = 1; i <= HeapTree.nodeCount; ++i) {
        const bool first = (i - 1) % valuesPerLine == 0;
        std::fprintf(out, first ? "file %d" : " %d", HeapTree.value[i]);
        if (i % valuesPerLine == 0 || i == HeapTree.nodeCount) std::fputc('\n', out);
    }
    // The program reads the file again itself and expects the state it starts with.
    HeapTree = HeapTreeState{};
}

}  // namespace

void WriteTreeLines(const char* path, std::FILE* out) {
    std::string text;
    if (!ReadAtMost(path, rawTreeFileLimit, text)) return;
    if (IsText(text)) {
        WriteRaw(text, out);
    } else {
        WriteValues(path, out);
    }
    std::fflush(out);
}

}  // namespace record
