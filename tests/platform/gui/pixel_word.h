// Test support: whether a word stands in a picture in our pixel font's dots,
// light on a darker ground: somewhere in the area its dots are all light and
// no other light dot touches them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gui/c_rect.h"
#include "platform/gui/pixel_buffer.h"
#include "platform/gui/pixel_font.h"

namespace gui_test {

inline bool showsPixelWord(const vintrel::gui::PixelBuffer& pixels, const vintrel::gui::CRect& area,
                           const std::string& word) {
    using namespace vintrel::gui;
    constexpr int32_t kRows = 7;
    int32_t width = -1;
    for (char c : word) width += PixelFont::glyph(char32_t(c), 1).advance;
    auto light = [&](int32_t x, int32_t y) {
        const CColor c = CColor::fromPixel(pixels.at(x, y));
        return c.red > 200 && c.green > 200 && c.blue > 200;
    };
    auto dotOfWord = [&](int32_t x, int32_t y) {
        for (char c : word) {
            const Glyph g = PixelFont::glyph(char32_t(c), 1);
            if (x >= 0 && x < g.width && y >= 0 && y < g.height)
                return g.coverage[size_t(y * g.width + x)] != 0;
            x -= g.advance;
        }
        return false;
    };
    for (int32_t top = area.top + 1; top + kRows < area.bottom; ++top)
        for (int32_t left = area.left + 1; left + width < area.right; ++left) {
            bool same = true;
            for (int32_t y = top - 1; y <= top + kRows && same; ++y)
                for (int32_t x = left - 1; x <= left + width && same; ++x)
                    same = light(x, y) == dotOfWord(x - left, y - top);
            if (same) return true;
        }
    return false;
}

}  // namespace gui_test
