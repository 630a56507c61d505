/*
 * Backs the shared test canvas: the constructor places a smaller canvas view inside a block filled
 * with kSentinel, fill paints part of it, marginIntact scans the surrounding ring for stray
 * writes, and inkOn lists every canvas pixel that differs from a given background. Golden
 * comparison passes this suite's golden and output directories to the shared helper.
 */
#include "gdi_test_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace w32::gdi::testing {

// With width 4, height 2 and margin 16 the block is 36 x 34 pixels; the canvas starts 16 rows and
// 16 pixels in, and its stride is the block's width, 36, so each row steps over both side margins.
TestCanvas::TestCanvas(int width, int height, Pixel fill, int margin)
    : block_(static_cast<std::size_t>(width + 2 * margin) * (height + 2 * margin), kSentinel),
      margin_(margin) {
    const int stride = width + 2 * margin;
    canvas_ = {block_.data() + static_cast<std::ptrdiff_t>(margin) * stride + margin, width, height,
               stride};
    // this-> is required because the parameter named fill hides the member function.
    this->fill(canvas_.bounds(), fill);
}

void TestCanvas::fill(Rect area, Pixel color) {
    // Clipping to the canvas first keeps a test's own fill out of the margin, where marginIntact
    // would report it as a stray write.
    area = area.intersect(canvas_.bounds());
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            canvas_.row(y)[x] = color;
    }
}

bool TestCanvas::marginIntact() const {
    const int stride = canvas_.stride;
    const int rows = canvas_.height + 2 * margin_;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < stride; ++x) {
            // A block pixel belongs to the ring when its row or its column falls outside the
            // canvas window.
            const bool inside = y >= margin_ && y < margin_ + canvas_.height && x >= margin_ &&
                                x < margin_ + canvas_.width;
            if (!inside && block_[static_cast<std::size_t>(y) * stride + x] != kSentinel) {
                return false;
            }
        }
    }
    return true;
}

std::vector<Point> TestCanvas::inkOn(Pixel background) const {
    std::vector<Point> ink;
    for (int y = 0; y < canvas_.height; ++y) {
        for (int x = 0; x < canvas_.width; ++x) {
            if (at(x, y) != background) ink.push_back({x, y});
        }
    }
    return ink;
}

void expectMatchesGolden(const std::string& name, const Canvas& canvas) {
    golden::expectMatchesGolden(HEAPTREE_GOLDEN_DIR, HEAPTREE_OUTPUT_DIR, name, canvas);
}

}  // namespace w32::gdi::testing
