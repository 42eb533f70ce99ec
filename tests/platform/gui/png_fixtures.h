// PNG files made in code for the decoder's tests: one small picture of grey
// levels written in every colour type, depth and interlacing libpng offers,
// and chunk surgery (CRCs recomputed or broken) for damaged files.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gui/pixel_buffer.h"

namespace vintrel::gui::testing {

struct PngLayout {
    const char* name;
    int colourType;  // PNG_COLOR_TYPE_*
    int bitDepth;
    bool interlaced;
};

// The picture: 7 x 5 pixels of six grey levels, opaque.
PixelBuffer greyPicture();
// The picture written in one layout.
std::vector<uint8_t> writePicture(const PngLayout& layout);
// Rewrites the IHDR's width and height and fixes its CRC.
std::vector<uint8_t> withSize(std::vector<uint8_t> png, uint32_t width, uint32_t height);
// Flips one bit inside the first chunk of this type, leaving its CRC stale.
std::vector<uint8_t> withBadCrc(std::vector<uint8_t> png, const char* chunkType);

}  // namespace vintrel::gui::testing
