// The picture in each PNG layout through libpng's write side.
#include "png_fixtures.h"

#include <png.h>
#include <zlib.h>

#include <cstring>

namespace vintrel::gui::testing {

namespace {

// Six grey levels in steps of 51. Level index i gives both the grey sample and palette entry i.
constexpr uint8_t kLevels[6] = {0, 51, 102, 153, 204, 255};

// Steps one level per column and two per row, wrapping at six: (0,0) gives 0, (1,0) gives 1, (0,1)
// gives 2 and (5,1) gives 1.
uint8_t levelIndex(int x, int y) {
    return uint8_t((x + 2 * y) % 6);
}

// libpng's write callback appends each block to the vector registered as the io pointer in
// png_set_write_fn.
void append(png_structp png, png_bytep data, png_size_t count) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}

// One row of the picture in the layout's sample format (before packing).
std::vector<uint8_t> rowOf(const PngLayout& layout, int y, int width) {
    std::vector<uint8_t> row;
    for (int x = 0; x < width; ++x) {
        const uint8_t index = levelIndex(x, y), grey = kLevels[index];
        // A palette layout stores the level index itself. Colour types with the colour bit take
        // three equal samples, and grey types take one.
        const int channels = layout.colourType == PNG_COLOR_TYPE_PALETTE  ? 0
                             : (layout.colourType & PNG_COLOR_MASK_COLOR) ? 3
                                                                          : 1;
        if (channels == 0) {
            row.push_back(index);
            continue;
        }
        // At depth 16 each byte is written twice, giving v * 257: level 51 becomes 13107.
        auto sample = [&](uint8_t v) {
            row.push_back(v);
            if (layout.bitDepth == 16) row.push_back(v);
        };
        for (int c = 0; c < channels; ++c) sample(grey);
        // Alpha, where the colour type has it, is always full.
        if (layout.colourType & PNG_COLOR_MASK_ALPHA) sample(255);
    }
    return row;
}

// PNG stores chunk lengths and CRCs big-endian.
uint32_t readBig(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void writeBig(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24), p[1] = uint8_t(v >> 16), p[2] = uint8_t(v >> 8), p[3] = uint8_t(v);
}

// Offset of the first chunk of this type (its length field), or 0.
size_t findChunk(const std::vector<uint8_t>& png, const char* type) {
    // The search starts past the 8-byte signature. Each chunk is a 4-byte length, a 4-byte type,
    // its data and a 4-byte CRC, hence the 12 added to the length. The 0 returned for "not found"
    // cannot be a chunk offset.
    for (size_t at = 8; at + 12 <= png.size();) {
        if (std::memcmp(&png[at + 4], type, 4) == 0) return at;
        at += 12 + readBig(&png[at]);
    }
    return 0;
}

}  // namespace

// Builds the pixels a correct decode must give: the same level pattern as opaque grey, through
// CColor::toPixel.
PixelBuffer greyPicture() {
    PixelBuffer picture(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            const uint8_t g = kLevels[levelIndex(x, y)];
            picture.set(x, y, CColor{g, g, g, 255}.toPixel());
        }
    return picture;
}

std::vector<uint8_t> writePicture(const PngLayout& layout) {
    const int width = 7, height = 5;
    // Everything libpng's error jump could skip the end of is made before it.
    std::vector<uint8_t> out;
    std::vector<std::vector<uint8_t>> rows;
    for (int y = 0; y < height; ++y) rows.push_back(rowOf(layout, y, width));
    std::vector<png_bytep> pointers;
    for (auto& row : rows) pointers.push_back(row.data());
    png_color palette[6];
    for (int i = 0; i < 6; ++i) palette[i] = {kLevels[i], kLevels[i], kLevels[i]};
    // The structs use libpng's default error handling. Any libpng error jumps back to setjmp,
    // which destroys the structs and returns an empty vector.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, append, nullptr);
    png_set_IHDR(png, info, width, height, layout.bitDepth, layout.colourType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // A palette is written only for the palette type.
    if (layout.colourType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, 6);
    png_write_info(png, info);
    // rowOf gives one index per byte, so below depth 8 png_set_packing has libpng pack them, two
    // 4-bit indices to a byte here.
    if (layout.bitDepth < 8) png_set_packing(png);
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// IHDR data begins 8 bytes after the chunk's offset, with width at +8 and height at +12. The 13
// data bytes end at +21, where the CRC sits. That CRC covers the type and data, 17 bytes from +4,
// so a file with a rewritten size still passes its CRC check.
std::vector<uint8_t> withSize(std::vector<uint8_t> png, uint32_t width, uint32_t height) {
    const size_t at = findChunk(png, "IHDR");
    writeBig(&png[at + 8], width);
    writeBig(&png[at + 12], height);
    writeBig(&png[at + 8 + 13], uint32_t(crc32(0, &png[at + 4], 17)));
    return png;
}

// Flips the low bit of the chunk's first data byte and leaves the stored CRC as it was; for IHDR
// that byte is the top byte of the width.
std::vector<uint8_t> withBadCrc(std::vector<uint8_t> png, const char* chunkType) {
    const size_t at = findChunk(png, chunkType);
    png[at + 8] ^= 0x01;
    return png;
}

}  // namespace vintrel::gui::testing
