/*
 * Copies a window's client area from the screen into a top-down 32-bit DIB section and writes it
 * as a BMP file: file header, info header, then the pixels. It returns true only when the copy,
 * every write and the close all succeed, and it frees the GDI objects and screen DC it got.
 */
#include "tests/windows/driver/screenshot.h"

#include <cstdio>

namespace driver {

bool SaveClientArea(HWND window, const char* path) {
    RECT client;
    if (!GetClientRect(window, &client)) return false;
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    const int width = client.right, height = client.bottom;
    if (width <= 0 || height <= 0) return false;

    // Top-down rows of 32-bit pixels, so the file's rows are the screen's rows as they stand.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool copied = false;
    if (memory && bitmap) {
        HGDIOBJ kept = SelectObject(memory, bitmap);
        copied = BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
        // The bits are read directly below, so any GDI drawing still pending into the DIB section
        // must be finished first.
        GdiFlush();
        SelectObject(memory, kept);
    }
    bool written = false;
    if (copied) {
        // A 32-bit row is always a multiple of four bytes, so rows need no padding: 640 by 480
        // gives 640 * 480 * 4 = 1,228,800 bytes.
        const DWORD imageSize = static_cast<DWORD>(width) * height * 4;
        BITMAPFILEHEADER file{};
        file.bfType = 0x4D42;  // "BM"
        file.bfOffBits = sizeof file + sizeof info.bmiHeader;
        file.bfSize = file.bfOffBits + imageSize;
        if (std::FILE* out = std::fopen(path, "wb")) {
            written = std::fwrite(&file, sizeof file, 1, out) == 1 &&
                      std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out) == 1 &&
                      std::fwrite(bits, imageSize, 1, out) == 1;
            // The file is closed even when a write failed, and a failed close also counts as not
            // written.
            written = std::fclose(out) == 0 && written;
        }
    }
    if (bitmap) DeleteObject(bitmap);
    if (memory) DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return written;
}

}  // namespace driver
