// Glyph: one character's coverage image (0 = no ink, 255 = full ink) and where
// it sits: `left` and `top` place its top-left corner relative to the pen on
// the baseline (top counts rows above the baseline), `advance` moves the pen.
#pragma once

#include <cstdint>
#include <vector>

namespace vintrel::gui {

struct Glyph {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t advance = 0;
    std::vector<uint8_t> coverage;
};

// Vertical extent of a face at one size, in pixels above and below the baseline.
struct FontMetrics {
    int32_t ascent = 0;
    int32_t descent = 0;
};

}  // namespace vintrel::gui
