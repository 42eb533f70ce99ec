// FontFace: one outline font file opened through FreeType, rendering glyphs
// as 8-bit coverage at a pixel size. A file that is missing or that FreeType
// refuses gives no face, and the caller falls back to the pixel font.
#pragma once

#include <memory>
#include <string>

#include "platform/gui/glyph.h"

namespace vintrel::gui {

class FontFace {
public:
    static std::unique_ptr<FontFace> open(const std::string& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    FontMetrics metrics(int32_t pixelSize);
    // An empty glyph with the face's advance when the character cannot be drawn.
    Glyph glyph(char32_t code, int32_t pixelSize);

private:
    struct Handles;
    explicit FontFace(std::unique_ptr<Handles> handles);
    bool setSize(int32_t pixelSize);

    std::unique_ptr<Handles> handles_;
};

}  // namespace vintrel::gui
