// A host window's picture as the X server holds it (taken with ImageMagick's
// import), the offscreen render in the same 8-bit red, green, blue bytes to
// compare it with, and the picture saved as a PNG file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gui/pixel_buffer.h"
#include "platform/gui/png_codec.h"
#include "platform/os/process.h"

namespace x11_test {

// The pixels of window `id`; empty when import failed.
inline std::vector<uint8_t> windowPicture(const std::string& import, unsigned long id,
                                          const std::string& scratchFile) {
    char name[32];
    std::snprintf(name, sizeof name, "0x%lx", id);
    const vintrel::os::ProgramResult r =
        vintrel::os::runProgram({import, "-window", name, "-depth", "8", "rgb:" + scratchFile});
    if (!r.started || r.exitCode != 0) return {};
    std::ifstream in(scratchFile, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    std::remove(scratchFile.c_str());
    return bytes;
}

inline std::vector<uint8_t> rgbOf(const vintrel::gui::PixelBuffer& buffer) {
    std::vector<uint8_t> rgb;
    for (int32_t y = 0; y < buffer.height(); ++y)
        for (int32_t x = 0; x < buffer.width(); ++x) {
            const uint32_t p = buffer.at(x, y);
            rgb.insert(rgb.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
        }
    return rgb;
}

// Writes a picture of `width` x `height` red, green, blue bytes as a PNG file.
inline bool writePicturePng(const std::vector<uint8_t>& rgb, int32_t width, int32_t height,
                            const std::string& path) {
    if (rgb.size() != size_t(width) * size_t(height) * 3) return false;
    vintrel::gui::PixelBuffer picture(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* p = &rgb[size_t(y * width + x) * 3];
            picture.row(y)[x] = 0xff000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        }
    return vintrel::gui::writePngFile(picture, path);
}

// With VINTREL_WRITE_DOCS=1 the window tests save their pictures as the
// README's docs/`name`; otherwise nothing is written. False when a write failed.
inline bool writeDocsPicture(const std::vector<uint8_t>& rgb, int32_t width, int32_t height,
                             const std::string& name) {
    const char* docs = std::getenv("VINTREL_WRITE_DOCS");
    if (!docs || std::string(docs) != "1") return true;
    return writePicturePng(rgb, width, height, std::string(VINTREL_SOURCE_DIR) + "/docs/" + name);
}

}  // namespace x11_test
