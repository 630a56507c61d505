#pragma once

// An animated GIF decoded the way a viewer shows it: each image drawn over what the ones before
// left (transparent pixels keep what was there), shown for its delay.

#include <cstdint>
#include <string>
#include <vector>

namespace tools_test {

struct ShownPicture {
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, row after row
    int left = 0;                       // the image that made this picture
    int top = 0;
    int width = 0;
    int height = 0;
    int hundredths = 0;  // how long it is shown
    bool transparent = false;
    bool ownPalette = false;
};

struct Animation {
    int width = 0;
    int height = 0;
    bool loops = false;
    std::vector<ShownPicture> pictures;
    std::string error;  // empty when the file read whole
};

Animation ReadAnimation(const std::string& path);

// A PNG file as 0x00RRGGBB pixels; empty when it cannot be read.
std::vector<std::uint32_t> ReadPng(const std::string& path, int& width, int& height);

}  // namespace tools_test
