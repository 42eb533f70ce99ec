// FreeType behind FontFace: a library and a face per file, glyphs rendered in
// FreeType's normal anti-aliased mode.
#include "platform/gui/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace vintrel::gui {

struct FontFace::Handles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int32_t size = 0;
    // The face is done before the library that made it.
    ~Handles() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

FontFace::FontFace(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::open(const std::string& path) {
    // An empty path, as when fontconfig found nothing, gives no face without calling FreeType.
    if (path.empty()) return nullptr;
    auto handles = std::make_unique<Handles>();
    if (FT_Init_FreeType(&handles->library) != 0) return nullptr;
    // The early returns leave the handles to their destructor, which frees whatever was made so
    // far.
    if (FT_New_Face(handles->library, path.c_str(), 0, &handles->face) != 0) return nullptr;
    // Faces without outlines are refused, since setSize asks for any pixel size.
    if (!FT_IS_SCALABLE(handles->face)) return nullptr;
    return std::unique_ptr<FontFace>(new FontFace(std::move(handles)));
}

bool FontFace::setSize(int32_t pixelSize) {
    // The current size is kept, so repeated calls at one size skip FreeType; a failed set leaves
    // the kept size unchanged.
    if (handles_->size == pixelSize) return true;
    if (FT_Set_Pixel_Sizes(handles_->face, 0, FT_UInt(pixelSize)) != 0) return false;
    handles_->size = pixelSize;
    return true;
}

FontMetrics FontFace::metrics(int32_t pixelSize) {
    // When the size cannot be set, the whole pixel size counts as ascent with no descent.
    if (!setSize(pixelSize)) return {pixelSize, 0};
    const FT_Size_Metrics& m = handles_->face->size->metrics;
    // FreeType's metrics are 26.6 fixed point; +63 then >>6 rounds up to whole pixels. Example: an
    // ascender of 700 (10.94 px) gives 11.
    return {int32_t((m.ascender + 63) >> 6), int32_t((-m.descender + 63) >> 6)};
}

Glyph FontFace::glyph(char32_t code, int32_t pixelSize) {
    Glyph g;
    // Half the pixel size is the advance for a character that cannot be loaded.
    g.advance = pixelSize / 2;
    if (!setSize(pixelSize)) return g;
    FT_Face face = handles_->face;
    if (FT_Load_Char(face, FT_ULong(code), FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return g;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // +32 then >>6 rounds the 26.6 advance to the nearest pixel. Example: 450 (7.03 px) gives 7.
    g.advance = int32_t((slot->advance.x + 32) >> 6);
    // Only 8-bit grey bitmaps are copied; other modes and empty images, as for a space, keep the
    // advance without coverage.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) return g;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = int32_t(bitmap.width);
    g.height = int32_t(bitmap.rows);
    g.coverage.resize(size_t(g.width) * size_t(g.height));
    for (int32_t y = 0; y < g.height; ++y) {
        // Rows in FreeType's buffer lie `pitch` bytes apart, which can be more than the width, so
        // each row is found by y times pitch.
        const unsigned char* row = bitmap.buffer + ptrdiff_t(y) * bitmap.pitch;
        for (int32_t x = 0; x < g.width; ++x) g.coverage[size_t(y * g.width + x)] = row[x];
    }
    return g;
}

}  // namespace vintrel::gui
