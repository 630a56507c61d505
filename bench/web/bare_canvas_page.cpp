// bare-canvas-page: the yardstick for the web edition's first frame. The least a program built
// with the same toolchain and flags does to show one canvas of heaptree's client size: fill its
// pixels once and hand them to the page (index.html), which puts them on the canvas and notes the
// time as heaptree's page does. Nothing else: no window, no text, no input.

#include <emscripten.h>

#include <cstdint>

namespace {

constexpr int kWidth = 1214;  // heaptree's client size
constexpr int kHeight = 635;
constexpr std::uint32_t kGrey = 0xFFC8C8C8;  // RGBA bytes C8 C8 C8 FF in memory (little-endian)

std::uint32_t pixels[kWidth * kHeight];

}  // namespace

// The page's present(pixels, width, height) takes a view of our memory, as heaptree's does.
EM_JS(void, presentToPage, (const void* frame, int width, int height), {
    Module["present"](new Uint8ClampedArray(HEAPU8.buffer, frame, width * height * 4), width,
                      height);
});

int main() {
    for (std::uint32_t& pixel : pixels)
        pixel = kGrey;
    presentToPage(pixels, kWidth, kHeight);
    return 0;
}
