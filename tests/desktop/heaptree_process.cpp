#include "tests/desktop/heaptree_process.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace desktop {

TreeFolder::TreeFolder(const std::string& tree) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/heaptree-desktop.XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return;
    path_ = pattern;
    std::ofstream(path_ + "/Pemrak.in", std::ios::binary) << tree;
}

TreeFolder::~TreeFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

int becomeHeaptree(const char* folder) {
    if (::chdir(folder) != 0) {
        std::perror(folder);
        return 126;
    }
    ::execl(HEAPTREE, "heaptree", static_cast<char*>(nullptr));
    std::perror(HEAPTREE);
    return 127;
}

bool pressAt(WindowId window, Point at) {
    int status = -1;
    run("xdotool mousemove --window " + std::to_string(window) + " --sync " + std::to_string(at.x) +
            " " + std::to_string(at.y) + " click 1",
        &status);
    return status == 0;
}

bool pressKey(const char* keysym) {
    int status = -1;
    run(std::string("xdotool key ") + keysym, &status);
    return status == 0;
}

bool windowManagerRuns() {
    return windowProperty(rootWindow(), "_NET_SUPPORTING_WM_CHECK").find("window id") !=
           std::string::npos;
}

}  // namespace desktop
