// PNG in and out through libpng. Decoding takes outside bytes: every PNG
// colour type, bit depth and interlacing becomes 8-bit RGBA; a libpng error,
// truncation, a bad CRC of a critical chunk or a size over 8192 x 8192 or
// 64 M pixels gives an empty buffer, refused before the pixels are allocated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gui/pixel_buffer.h"

namespace vintrel::gui {

PixelBuffer decodePng(const uint8_t* data, size_t size);

// 8-bit RGBA, not interlaced, with fixed settings, so that one image always
// gives the same bytes. Empty on failure (an empty buffer cannot be written).
std::vector<uint8_t> encodePng(const PixelBuffer& image);

// Written to a temporary file beside `path`, then renamed over it.
bool writePngFile(const PixelBuffer& image, const std::string& path);

}  // namespace vintrel::gui
