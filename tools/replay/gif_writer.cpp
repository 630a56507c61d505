#include "tools/replay/gif_writer.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace replay {

namespace {

constexpr int maxColours = 256;
constexpr unsigned maxDelay = 65535;  // hundredths of a second, what the format holds
// Viewers show a frame of 10 ms or less for 100 ms; 20 ms they keep. A step's picture always
// stands longer than a blink, so that steps and bands can be told apart.
constexpr unsigned blink = 2;
constexpr unsigned shortestStep = blink + 1;
// Changed rows this close together make one frame: a frame costs more than a few rows.
constexpr int bandGap = 16;
constexpr std::size_t maxBands = 4;

// Colours to palette indices, for the few colours of a picture.
class ColourIndex {
  public:
    explicit ColourIndex(const std::vector<w32::Pixel>& palette) {
        std::fill(std::begin(keys_), std::end(keys_), empty);
        for (std::size_t i = 0; i < palette.size(); ++i)
            add(palette[i], static_cast<int>(i));
    }
    // -1 when the colour is not in the palette.
    int find(w32::Pixel colour) const {
        for (unsigned slot = hash(colour);; slot = (slot + 1) % slotCount) {
            if (keys_[slot] == empty) return -1;
            if (keys_[slot] == colour) return values_[slot];
        }
    }
    void add(w32::Pixel colour, int index) {
        unsigned slot = hash(colour);
        while (keys_[slot] != empty && keys_[slot] != colour)
            slot = (slot + 1) % slotCount;
        keys_[slot] = colour;
        values_[slot] = index;
    }

  private:
    static constexpr unsigned slotCount = 1024;      // four times the largest palette
    static constexpr w32::Pixel empty = 0xFFFFFFFF;  // pixels never have a top byte
    static unsigned hash(w32::Pixel c) { return (c * 2654435761u) >> 22; }
    w32::Pixel keys_[slotCount];
    int values_[slotCount];
};

// The distinct colours of the pixels that changed, up to one more than limit.
std::vector<w32::Pixel> ColoursOf(const w32::Canvas& picture, w32::Rect area,
                                  const std::vector<w32::Pixel>* last, int width, int limit) {
    std::vector<w32::Pixel> colours;
    ColourIndex seen({});
    for (int y = area.top; y < area.bottom; ++y) {
        const w32::Pixel* row = picture.row(y);
        for (int x = area.left; x < area.right; ++x) {
            if (last && (*last)[static_cast<std::size_t>(y) * width + x] == row[x]) continue;
            if (seen.find(row[x]) >= 0) continue;
            if (static_cast<int>(colours.size()) > limit) return colours;
            seen.add(row[x], static_cast<int>(colours.size()));
            colours.push_back(row[x]);
        }
    }
    return colours;
}

// The nearest of 256 evenly spread colours (3 bits red, 3 green, 2 blue): only for a picture
// with more colours than a palette holds, which the program never draws.
std::vector<w32::Pixel> SpreadPalette() {
    std::vector<w32::Pixel> palette;
    for (int i = 0; i < maxColours; ++i) {
        const w32::Pixel r = ((i >> 5) & 7) * 255 / 7;
        const w32::Pixel g = ((i >> 2) & 7) * 255 / 7;
        const w32::Pixel b = (i & 3) * 255 / 3;
        palette.push_back((r << 16) | (g << 8) | b);
    }
    return palette;
}

std::uint8_t SpreadIndex(w32::Pixel p) {
    return static_cast<std::uint8_t>((((p >> 16) & 0xFF) * 7 + 127) / 255 << 5 |
                                     (((p >> 8) & 0xFF) * 7 + 127) / 255 << 2 |
                                     ((p & 0xFF) * 3 + 127) / 255);
}

// The palette and, when it has room, one more entry for the transparent index.
ColorMapObject* MakeMap(const std::vector<w32::Pixel>& palette) {
    int size = 2;
    while (size < static_cast<int>(palette.size()) + 1 && size < maxColours)
        size *= 2;
    std::vector<GifColorType> colours(size, GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < palette.size(); ++i)
        colours[i] = {static_cast<GifByteType>(palette[i] >> 16),
                      static_cast<GifByteType>(palette[i] >> 8),
                      static_cast<GifByteType>(palette[i])};
    return GifMakeMapObject(size, colours.data());
}

// giflib names no error 0, nor any it does not know.
const char* Why(int code) {
    const char* why = GifErrorString(code);
    return why ? why : "unknown error";
}

unsigned Hundredths(unsigned milliseconds) {
    return std::clamp((milliseconds + 5) / 10, shortestStep, maxDelay);
}

}  // namespace

GifWriter::~GifWriter() {
    if (file_) EGifCloseFile(file_, nullptr);
}

bool GifWriter::open(const char* path, unsigned delayMilliseconds) {
    int code = 0;
    // As any file a teacher writes: the permissions the umask leaves.
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) {
        error_ = std::string("cannot write ") + path + ": " + std::strerror(errno);
        return false;
    }
    file_ = EGifOpenFileHandle(fd, &code);
    if (!file_) {
        ::close(fd);
        error_ = std::string("cannot write ") + path + ": " + Why(code);
        return false;
    }
    EGifSetGifVersion(file_, true);
    path_ = path;
    delay_ = Hundredths(delayMilliseconds);
    return true;
}

void GifWriter::fail(const char* what) {
    if (error_.empty()) error_ = "cannot write " + path_ + " (" + what + "): " + Why(file_->Error);
}

bool GifWriter::start(const w32::Canvas& picture) {
    width_ = picture.width;
    height_ = picture.height;
    last_.assign(static_cast<std::size_t>(width_) * height_, 0);
    // The first picture's colours, and room for a transparent index: most frames need no
    // palette of their own.
    globalPalette_ = ColoursOf(picture, picture.bounds(), nullptr, width_, maxColours - 1);
    if (static_cast<int>(globalPalette_.size()) > maxColours - 1) globalPalette_.clear();
    ColorMapObject* map = MakeMap(globalPalette_);
    const int ok = map ? EGifPutScreenDesc(file_, width_, height_, 8, 0, map) : GIF_ERROR;
    GifFreeMapObject(map);
    if (ok == GIF_ERROR) {
        fail("header");
        return false;
    }
    // Played again and again, as a teacher shows it beside the lesson.
    static const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A',
                                              'P', 'E', '2', '.', '0'};
    static const GifByteType forever[] = {1, 0, 0};
    if (EGifPutExtensionLeader(file_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(file_, sizeof application, application) == GIF_ERROR ||
        EGifPutExtensionBlock(file_, sizeof forever, forever) == GIF_ERROR ||
        EGifPutExtensionTrailer(file_) == GIF_ERROR) {
        fail("loop");
        return false;
    }
    return true;
}

std::vector<w32::Rect> GifWriter::changedAreas(const w32::Canvas& picture) const {
    std::vector<w32::Rect> areas;
    int gap = 0;
    for (int y = 0; y < height_; ++y) {
        const w32::Pixel* now = picture.row(y);
        const w32::Pixel* before = &last_[static_cast<std::size_t>(y) * width_];
        if (std::memcmp(now, before, sizeof(w32::Pixel) * width_) == 0) {
            ++gap;
            continue;
        }
        int left = 0;
        while (now[left] == before[left])
            ++left;
        int right = width_;
        while (now[right - 1] == before[right - 1])
            --right;
        const w32::Rect row{left, y, right, y + 1};
        if (areas.empty() || gap > bandGap)
            areas.push_back(row);
        else
            areas.back() = areas.back().unite(row);
        gap = 0;
    }
    // Too many bands would lag behind: the nearest ones join.
    while (areas.size() > maxBands) {
        std::size_t nearest = 0;
        for (std::size_t i = 1; i + 1 < areas.size(); ++i)
            if (areas[i + 1].top - areas[i].bottom < areas[nearest + 1].top - areas[nearest].bottom)
                nearest = i;
        areas[nearest] = areas[nearest].unite(areas[nearest + 1]);
        areas.erase(areas.begin() + nearest + 1);
    }
    return areas;
}

void GifWriter::encode(const w32::Canvas& picture, w32::Rect area, bool keepUnchanged,
                       unsigned delay) {
    Frame& f = pending_;
    f.area = area;
    f.delay = delay;
    f.palette.clear();
    f.transparent = -1;
    const std::vector<w32::Pixel>* last = keepUnchanged ? &last_ : nullptr;
    const std::vector<w32::Pixel> colours = ColoursOf(picture, area, last, width_, maxColours);

    const ColourIndex global(globalPalette_);
    bool inGlobal = true;
    for (w32::Pixel c : colours)
        inGlobal = inGlobal && global.find(c) >= 0;
    const bool spread = static_cast<int>(colours.size()) > maxColours - 1;
    if (!inGlobal) f.palette = spread ? SpreadPalette() : colours;
    const std::vector<w32::Pixel>& palette = inGlobal ? globalPalette_ : f.palette;
    const int transparent = spread ? -1 : static_cast<int>(palette.size());
    const ColourIndex index(palette);

    f.indices.resize(static_cast<std::size_t>(area.width()) * area.height());
    std::uint8_t* out = f.indices.data();
    for (int y = area.top; y < area.bottom; ++y) {
        const w32::Pixel* now = picture.row(y);
        w32::Pixel* before = &last_[static_cast<std::size_t>(y) * width_];
        for (int x = area.left; x < area.right; ++x) {
            if (keepUnchanged && transparent >= 0 && now[x] == before[x]) {
                *out++ = static_cast<std::uint8_t>(transparent);
                f.transparent = transparent;
                continue;
            }
            *out++ = spread ? SpreadIndex(now[x]) : static_cast<std::uint8_t>(index.find(now[x]));
            before[x] = now[x];
        }
    }
    hasPending_ = true;
}

void GifWriter::add(const w32::Canvas& picture) {
    if (!file_ || !picture.pixels) return;
    if (width_ == 0) {
        if (!start(picture)) return;
        encode(picture, picture.bounds(), false, delay_);
        return;
    }
    if (picture.width != width_ || picture.height != height_) return;
    const std::vector<w32::Rect> areas = changedAreas(picture);
    if (areas.empty() && pending_.delay + delay_ <= maxDelay) {
        pending_.delay += delay_;
        return;
    }
    // A picture like the last, held longer than one frame can say: one pixel again.
    if (areas.empty()) {
        flush();
        encode(picture, {0, 0, 1, 1}, false, delay_);
        return;
    }
    // Each band of change is a frame of its own, all but the last shown for a blink, so a
    // step that changes a label at the top and the prompt at the bottom stores no more than
    // those two.
    // The bands' blinks come out of the step's delay, as long as it lasts.
    const unsigned blinks = blink * static_cast<unsigned>(areas.size() - 1);
    const unsigned rest = delay_ >= blinks + shortestStep ? delay_ - blinks : shortestStep;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        flush();
        encode(picture, areas[i], true, i + 1 == areas.size() ? rest : blink);
    }
}

void GifWriter::flush() {
    if (!hasPending_ || !error_.empty()) return;
    hasPending_ = false;
    const Frame& f = pending_;
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = static_cast<int>(f.delay);
    control.TransparentColor = f.transparent >= 0 ? f.transparent : NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(file_, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) == GIF_ERROR) {
        fail("frame timing");
        return;
    }
    // giflib 5.2.1 drops the copy of the last image's palette without freeing it when the next
    // image has none of its own.
    if (f.palette.empty() && file_->Image.ColorMap) {
        GifFreeMapObject(file_->Image.ColorMap);
        file_->Image.ColorMap = nullptr;
    }
    ColorMapObject* map = f.palette.empty() ? nullptr : MakeMap(f.palette);
    const int ok = EGifPutImageDesc(file_, f.area.left, f.area.top, f.area.width(), f.area.height(),
                                    false, map);
    GifFreeMapObject(map);
    if (ok == GIF_ERROR) {
        fail("frame");
        return;
    }
    std::uint8_t* row = const_cast<std::uint8_t*>(f.indices.data());
    for (int y = 0; y < f.area.height(); ++y, row += f.area.width()) {
        if (EGifPutLine(file_, row, f.area.width()) == GIF_ERROR) {
            fail("pixels");
            return;
        }
    }
}

bool GifWriter::close() {
    if (!file_) return error_.empty();
    if (hasPending_)
        pending_.delay = std::min(pending_.delay + (lastFrameHold - 1) * delay_, maxDelay);
    flush();
    int code = 0;
    if (EGifCloseFile(file_, &code) == GIF_ERROR && error_.empty())
        error_ = "cannot write " + path_ + ": " + Why(code);
    file_ = nullptr;
    return error_.empty();
}

}  // namespace replay
