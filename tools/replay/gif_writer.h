#pragma once

// An animated GIF of a session, written as it goes: one picture after each input line. Each
// frame stores only a rectangle that changed, and inside it the pixels that stayed the same
// are transparent, so a step that changes two labels costs little. Palettes are exact: the
// program's pictures have few colours.

#include <cstdint>
#include <string>
#include <vector>

#include "win32/base/canvas.h"

struct GifFileType;

namespace replay {

inline constexpr unsigned defaultFrameDelay = 700;  // milliseconds
inline constexpr unsigned lastFrameHold = 4;        // the last picture stays this many delays

class GifWriter {
  public:
    GifWriter() = default;
    ~GifWriter();
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    // False when the file cannot be made; error then says why.
    bool open(const char* path, unsigned delayMilliseconds);
    bool isOpen() const { return file_ != nullptr; }

    // The next picture. Pictures are the size of the first; one like the last only holds the
    // last one longer.
    void add(const w32::Canvas& picture);

    // Holds the last picture longer and ends the file. False when anything failed on the way.
    bool close();

    const std::string& error() const { return error_; }

  private:
    struct Frame {
        w32::Rect area;
        std::vector<std::uint8_t> indices;
        std::vector<w32::Pixel> palette;  // empty: the global one
        int transparent = -1;
        unsigned delay = 0;  // hundredths of a second
    };

    bool start(const w32::Canvas& picture);
    // The bands of rows that changed since the last picture, each cut to its changed columns.
    std::vector<w32::Rect> changedAreas(const w32::Canvas& picture) const;
    void encode(const w32::Canvas& picture, w32::Rect area, bool keepUnchanged, unsigned delay);
    void flush();
    void fail(const char* what);

    GifFileType* file_ = nullptr;
    std::string path_;
    std::string error_;
    unsigned delay_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::vector<w32::Pixel> last_;  // the picture as the GIF shows it so far
    std::vector<w32::Pixel> globalPalette_;
    Frame pending_;  // written once the next picture tells whether it is the last
    bool hasPending_ = false;
};

}  // namespace replay
