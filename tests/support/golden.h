#pragma once

// Golden images: a canvas compared pixel by pixel with a PNG kept in the source tree.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/base/canvas.h"

namespace golden {

// Compares the canvas with <goldenDir>/<name>.png pixel by pixel. On a mismatch it writes
// <name>.actual.png and <name>.diff.png (differences magenta on a faded copy of the golden) into
// outputDir and fails naming the first differing pixel. With HEAPTREE_UPDATE_GOLDEN=1 it writes
// the golden instead.
void expectMatchesGolden(const std::string& goldenDir, const std::string& outputDir,
                         const std::string& name, const w32::Canvas& canvas);

// Reads an 8-bit RGB PNG into pixels; false when it cannot.
bool loadPng(const std::string& path, std::vector<w32::Pixel>& pixels, int& width, int& height);

}  // namespace golden
