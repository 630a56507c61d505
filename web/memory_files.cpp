/*
 * Moves whole files through stdio in binary mode, so bytes pass unchanged.
 */
#include "web/memory_files.h"

#include <cstdio>

namespace web {

bool ReadWholeFile(const char* path, std::string& text) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        text.append(buffer, n);
    std::fclose(f);
    return true;
}

bool WriteWholeFile(const char* path, const std::string& text) {
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // The close is checked too, since buffered bytes are written out there.
    return std::fclose(f) == 0 && written;
}

}  // namespace web
