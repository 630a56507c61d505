/*
 * Checks a rendered canvas against a golden PNG, pixel by pixel. loadPng decodes a file with
 * libpng's simplified API into pixels packed as 0xRRGGBB, the form the comparison reads. When
 * HEAPTREE_UPDATE_GOLDEN is "1", expectMatchesGolden writes the golden and returns. Otherwise it
 * loads the golden and checks its size, then builds a diff image. On any mismatch it saves the
 * actual image, plus the diff image when pixels differ, and reports the first differing pixel.
 */
#include "golden.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "win32/testing/png.h"

namespace golden {

using w32::Canvas;
using w32::Pixel;
using w32::Point;
using w32::testing::savePng;

bool loadPng(const std::string& path, std::vector<Pixel>& pixels, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // The format is set after begin_read, so finish_read converts whatever the file stores to
    // 8-bit RGB at three bytes per pixel, which the packing loop relies on.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    // A stride of 0 means tightly packed rows.
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    pixels.resize(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // Bytes 0x12, 0x34, 0x56 pack to 0x123456.
        pixels[i] = (Pixel{rgb[3 * i]} << 16) | (Pixel{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
    }
    return true;
}

namespace {

std::string hex(Pixel p) {
    char text[8];
    // The mask drops any bits above the colour; eight bytes hold '#', six digits and the
    // terminator.
    std::snprintf(text, sizeof text, "#%06X", p & 0xFFFFFF);
    return text;
}

bool updatingGoldens() {
    const char* flag = std::getenv("HEAPTREE_UPDATE_GOLDEN");
    // Only exactly "1" turns updating on; "0", "true" or an unset variable compare instead.
    return flag && std::strcmp(flag, "1") == 0;
}

}  // namespace

void expectMatchesGolden(const std::string& goldenDir, const std::string& outputDir,
                         const std::string& name, const Canvas& canvas) {
    const std::string golden = goldenDir + "/" + name + ".png";
    const std::string actual = outputDir + "/" + name + ".actual.png";
    const std::string diff = outputDir + "/" + name + ".diff.png";
    if (updatingGoldens()) {
        ASSERT_TRUE(savePng(canvas, canvas.bounds(), golden.c_str())) << golden;
        std::printf("wrote %s\n", golden.c_str());
        return;
    }
    std::vector<Pixel> expected;
    int width = 0;
    int height = 0;
    if (!loadPng(golden, expected, width, height)) {
        savePng(canvas, canvas.bounds(), actual.c_str());
        // FAIL returns from this function, so no comparison runs on a missing golden.
        FAIL() << "cannot read " << golden << "; the actual image is " << actual
               << " (HEAPTREE_UPDATE_GOLDEN=1 writes goldens)";
    }
    // Checking the size first keeps every index into expected and canvas rows in range.
    if (width != canvas.width || height != canvas.height) {
        savePng(canvas, canvas.bounds(), actual.c_str());
        FAIL() << name << ": golden is " << width << " x " << height << ", actual " << canvas.width
               << " x " << canvas.height << "; wrote " << actual;
    }
    std::vector<Pixel> diffPixels(expected.size());
    int differing = 0;
    Point first{-1, -1};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Pixel want = expected[static_cast<std::size_t>(y) * width + x];
            const Pixel got = canvas.row(y)[x];
            Pixel& d = diffPixels[static_cast<std::size_t>(y) * width + x];
            if (want == got) {
                // A faded copy of the golden: a quarter of its colour on white.
                const auto fade = [&](int shift) {
                    // A channel of 0 becomes (0 + 765) / 4 = 191, and 255 stays 255, so matches
                    // show pale.
                    return ((((want >> shift) & 0xFF) + 3 * 255) / 4) << shift;
                };
                d = fade(16) | fade(8) | fade(0);
                continue;
            }
            d = 0xFF00FF;
            // Row-major scanning makes first the topmost, then leftmost, differing pixel.
            if (differing++ == 0) first = {x, y};
        }
    }
    if (differing == 0) return;
    savePng(canvas, canvas.bounds(), actual.c_str());
    const Canvas diffCanvas{diffPixels.data(), width, height, width};
    savePng(diffCanvas, diffCanvas.bounds(), diff.c_str());
    ADD_FAILURE() << name << ": " << differing << " pixels differ, the first at (" << first.x
                  << ", " << first.y << "): golden "
                  << hex(expected[static_cast<std::size_t>(first.y) * width + first.x])
                  << ", actual " << hex(canvas.row(first.y)[first.x]) << "; wrote " << actual
                  << " and " << diff;
}

}  // namespace golden
