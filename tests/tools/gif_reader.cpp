/*
 * Decodes a GIF with giflib into the pictures a viewer would show in turn. One screen buffer lives
 * across all images: each image paints its opaque pixels over it, and each picture then keeps a
 * full copy of that screen together with the image's rectangle, delay and palette flags. Problems
 * are written into Animation::error. ReadPng reads a PNG through libpng's simplified API into the
 * same 0x00RRGGBB form.
 */
#include "tests/tools/gif_reader.h"

#include <gif_lib.h>
#include <png.h>

#include <cstring>

namespace tools_test {

Animation ReadAnimation(const std::string& path) {
    Animation a;
    int code = 0;
    // If the file cannot be opened, only the error is set: width, height and pictures stay empty.
    GifFileType* gif = DGifOpenFileName(path.c_str(), &code);
    if (!gif) {
        a.error = GifErrorString(code);
        return a;
    }
    if (DGifSlurp(gif) == GIF_ERROR) {
        a.error = GifErrorString(gif->Error);
        DGifCloseFile(gif, &code);
        return a;
    }
    a.width = gif->SWidth;
    a.height = gif->SHeight;
    // The screen starts as 0, which is black, and is never cleared between images, so transparent
    // pixels show whatever earlier images left there.
    std::vector<std::uint32_t> screen(static_cast<std::size_t>(a.width) * a.height, 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        for (int e = 0; e < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock& b = image.ExtensionBlocks[e];
            if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
                std::memcmp(b.Bytes, "NETSCAPE2.0", 11) == 0)
                a.loops = true;
        }
        // This preset means no colour is transparent unless the image's graphics control extension
        // names one.
        GraphicsControlBlock control{};
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, i, &control);
        const GifImageDesc& d = image.ImageDesc;
        // An image's own palette takes precedence over the global one.
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        // This check keeps the screen writes in range: with a width of 120, an image at Left 100
        // with Width 30 is refused.
        if (!map || d.Left < 0 || d.Top < 0 || d.Left + d.Width > a.width ||
            d.Top + d.Height > a.height) {
            a.error = "image " + std::to_string(i) + " has no palette or lies outside";
            break;
        }
        for (int y = 0; y < d.Height; ++y) {
            for (int x = 0; x < d.Width; ++x) {
                const int index = image.RasterBits[y * d.Width + x];
                if (index == control.TransparentColor) continue;
                if (index >= map->ColorCount) {
                    a.error = "an index outside the palette";
                    break;
                }
                const GifColorType c = map->Colors[index];
                screen[static_cast<std::size_t>(d.Top + y) * a.width + d.Left + x] =
                    (std::uint32_t{c.Red} << 16) | (std::uint32_t{c.Green} << 8) | c.Blue;
            }
        }
        ShownPicture p;
        // The picture gets a copy of the whole screen as it stands after this image, not just the
        // image's own rectangle.
        p.pixels = screen;
        p.left = d.Left;
        p.top = d.Top;
        p.width = d.Width;
        p.height = d.Height;
        p.hundredths = control.DelayTime;
        p.transparent = control.TransparentColor != NO_TRANSPARENT_COLOR;
        p.ownPalette = d.ColorMap != nullptr;
        a.pictures.push_back(std::move(p));
    }
    DGifCloseFile(gif, &code);
    return a;
}

std::vector<std::uint32_t> ReadPng(const std::string& path, int& width, int& height) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    // RGB makes libpng write three bytes per pixel, so pixel i starts at byte 3*i.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (std::uint32_t{rgb[3 * i]} << 16) | (std::uint32_t{rgb[3 * i + 1]} << 8) |
                    rgb[3 * i + 2];
    return pixels;
}

}  // namespace tools_test
