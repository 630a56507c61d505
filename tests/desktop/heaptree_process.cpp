/*
 * Starts heaptree, or another program of the project, in a fresh temporary folder and drives its
 * window as a user would. TreeFolder makes the folder with its Pemrak.in and removes it when
 * destroyed. The child changes into that folder and replaces itself with the binary. displayScale
 * reads HEAPTREE_SCALE, and pressAt, clientPixels and closeBox use it to convert between client
 * and screen pixels. The test must therefore see the same environment the program inherits.
 */
#include "tests/desktop/heaptree_process.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace desktop {

TreeFolder::TreeFolder(const std::string& tree) {
    const char* base = std::getenv("TMPDIR");
    // mkdtemp rewrites the trailing XXXXXX in place, so the pattern must be a writable string. An
    // unset or empty TMPDIR falls back to /tmp.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/heaptree-desktop.XXXXXX";
    // If mkdtemp fails, path_ stays empty and no file is written; callers detect this through
    // path().
    if (::mkdtemp(pattern.data()) == nullptr) return;
    path_ = pattern;
    std::ofstream(path_ + "/Pemrak.in", std::ios::binary) << tree;
}

TreeFolder::~TreeFolder() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing if removal fails.
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

int becomeHeaptree(const char* folder) {
    return becomeProgram(folder, HEAPTREE, nullptr);
}

int becomeProgram(const char* folder, const char* binary, const char* argument) {
    if (::chdir(folder) != 0) {
        std::perror(folder);
        // The two exit codes tell a failed chdir (126) from a failed exec (127).
        return 126;
    }
    // argv[0] is the binary's last path component. A null argument also ends the argument list,
    // giving no arguments.
    const char* slash = std::strrchr(binary, '/');
    ::execl(binary, slash ? slash + 1 : binary, argument, static_cast<char*>(nullptr));
    std::perror(binary);
    return 127;
}

int displayScale() {
    const char* scale = std::getenv("HEAPTREE_SCALE");
    // Only a single digit from 1 to 4 is taken, so "2" gives 2, while "5", "0" or "12" give 1.
    return scale && *scale >= '1' && *scale <= '4' && scale[1] == '\0' ? *scale - '0' : 1;
}

Image clientPixels(const Image& shot) {
    const int s = displayScale();
    if (s == 1) return shot;
    Image client;
    // A size that is not a whole number of blocks gives an empty image.
    if (shot.width % s != 0 || shot.height % s != 0) return client;
    client.width = shot.width / s;
    client.height = shot.height / s;
    client.pixels.resize(static_cast<std::size_t>(client.width) * client.height);
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            std::uint32_t& pixel = client.pixels[static_cast<std::size_t>(y / s) * client.width +
                                                 static_cast<std::size_t>(x / s)];
            // Rows and columns run in order, so each block's top-left pixel sets the client pixel
            // before the rest of the block is compared with it. At scale 2, screen pixel (3, 5) is
            // checked against (2, 4).
            if (x % s == 0 && y % s == 0) {
                pixel = shot.at(x, y);
            } else if (pixel != shot.at(x, y)) {
                return {};
            }
        }
    }
    return client;
}

bool pressAt(WindowId window, Point at, int button, bool twice) {
    const int s = displayScale();
    int status = -1;
    // The press lands on the middle of the block. At scale 3, client point (10, 20) becomes screen
    // (31, 61).
    run("xdotool mousemove --window " + std::to_string(window) + " --sync " +
            std::to_string(at.x * s + s / 2) + " " + std::to_string(at.y * s + s / 2) +
            (twice ? " click --repeat 2 --delay 100 " : " click ") + std::to_string(button),
        &status);
    return status == 0;
}

bool pressKey(const char* keysym) {
    int status = -1;
    run(std::string("xdotool key ") + keysym, &status);
    return status == 0;
}

const char* closeWayName(CloseWay way) {
    switch (way) {
        case CloseWay::Enter:
            return "Enter";
        case CloseWay::Escape:
            return "Escape";
        case CloseWay::Space:
            return "Space";
        case CloseWay::ClickOk:
            return "a click on OK";
        case CloseWay::CloseBox:
            return "the close box";
        case CloseWay::AltF4:
            return "Alt+F4";
    }
    // Reached only for a value outside the enumerators.
    return "?";
}

// The OK button is centred 12 client pixels above the box's bottom edge, 75 x 23.
bool closeBox(WindowId box, CloseWay way) {
    switch (way) {
        case CloseWay::Enter:
            return pressKey("Return");
        case CloseWay::Escape:
            return pressKey("Escape");
        case CloseWay::Space:
            return pressKey("space");
        case CloseWay::ClickOk: {
            const Geometry g = windowGeometry(box);
            const int s = displayScale();
            // The geometry is in screen pixels, so it is divided by the scale first. A 300 x 150
            // box at scale 1 is pressed at (150, 127).
            return pressAt(box, {g.width / s / 2, g.height / s - 12 - 11});
        }
        case CloseWay::CloseBox:
            return sendClose(box);
        case CloseWay::AltF4:
            return pressKey("alt+F4");
    }
    return false;
}

bool sendClose(WindowId window) {
    int status = -1;
    run(std::string(X11_SEND_CLOSE) + " " + std::to_string(window), &status);
    return status == 0;
}

}  // namespace desktop
