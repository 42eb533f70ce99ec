// libpng reports errors by longjmp: the state that must survive one lives in
// objects made before setjmp, and nothing with a destructor is made after it.
#include "platform/gui/png_codec.h"

#include <png.h>

#include <cstring>

#include "platform/os/replacing_file.h"

namespace vintrel::gui {

namespace {

// position counts the bytes already handed to libpng and never exceeds size.
struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t position;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // Comparing against the bytes left cannot overflow; png_error does not return but jumps to
    // decodeInto's setjmp.
    if (count > reader->size - reader->position) png_error(png, "truncated");
    std::memcpy(out, reader->data + reader->position, count);
    reader->position += count;
}

void quietWarning(png_structp, png_const_charp) {}

// libpng's error handler must not return, so it jumps back to the setjmp of decodeInto or
// encodeInto, which then returns false.
void failOnError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

// Converts whatever the file holds to 8-bit RGBA as libpng reads it.
void requestRgba(png_structp png, png_infop info) {
    // Expansion turns palettes, low-depth grey and tRNS into 8-bit channels with alpha. An opaque
    // filler is added only when the file has neither an alpha channel nor tRNS. Interlace handling
    // lets png_read_image run all passes. The final update makes rowbytes reflect these changes.
    const int colourType = png_get_color_type(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (!(colourType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

// Made by decodePng before setjmp, so the buffer and row pointers are still destroyed normally
// when libpng jumps out mid-read.
struct DecodeState {
    PixelBuffer image;
    std::vector<png_bytep> rows;
};

// libpng writes RGBA bytes straight into the image's rows, which are then
// turned into pixel words in place: the image is the only copy of the pixels.
bool decodeInto(png_structp png, png_infop info, MemoryReader& reader, DecodeState& state) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &reader, readFromMemory);
    // The limits make png_read_info reject an oversized header before any pixels are allocated.
    png_set_user_limits(png, PixelBuffer::kMaxSide, PixelBuffer::kMaxSide);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // The pixel-count cap and the zero sides are checked here, since libpng's limits bound only
    // each side.
    if (!PixelBuffer::sizeAllowed(width, height) || width == 0 || height == 0) return false;
    requestRgba(png, info);
    // Each row must be exactly 4 bytes per pixel, because libpng writes straight into the buffer's
    // 32-bit rows.
    if (png_get_rowbytes(png, info) != size_t(width) * 4) return false;
    state.image = PixelBuffer(int32_t(width), int32_t(height));
    state.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        state.rows[y] = reinterpret_cast<png_bytep>(state.image.row(int32_t(y)));
    png_read_image(png, state.rows.data());
    // The chunks after the image data are read too, so an error there also fails the decode.
    png_read_end(png, nullptr);
    return true;
}

// libpng left the bytes in memory order R, G, B, A; memcpy reads them whatever the host's byte
// order before they become pixel words.
void rgbaBytesToPixels(PixelBuffer& image) {
    for (int32_t y = 0; y < image.height(); ++y) {
        uint32_t* row = image.row(y);
        for (int32_t x = 0; x < image.width(); ++x) {
            uint8_t bytes[4];
            std::memcpy(bytes, &row[x], 4);
            row[x] = CColor{bytes[0], bytes[1], bytes[2], bytes[3]}.toPixel();
        }
    }
}

struct MemoryWriter {
    std::vector<uint8_t> bytes;
};

// Appends every block libpng emits; the vector grows to hold the whole file.
void writeToMemory(png_structp png, png_bytep data, png_size_t count) {
    auto* writer = static_cast<MemoryWriter*>(png_get_io_ptr(png));
    writer->bytes.insert(writer->bytes.end(), data, data + count);
}

void flushNothing(png_structp) {}

bool encodeInto(png_structp png, png_infop info, const PixelBuffer& image, MemoryWriter& writer,
                std::vector<uint8_t>& rgba, std::vector<png_bytep>& rows) {
    // A nonzero return means failOnError jumped back here during writing.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &writer, writeToMemory, flushNothing);
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // One fixed compression level, with no options taken from the image, keeps the output bytes
    // identical for identical pixels.
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    (void)rgba;
    return true;
}

}  // namespace

PixelBuffer decodePng(const uint8_t* data, size_t size) {
    // A missing, short or non-PNG input is refused by the 8-byte signature before libpng state is
    // created.
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return {};
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failOnError, quietWarning);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    MemoryReader reader{data, size, 0};
    DecodeState state;
    // Without an info struct nothing is decoded, and the read struct is still destroyed below.
    const bool ok = info && decodeInto(png, info, reader, state);
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!ok) return {};
    // The conversion runs after libpng is gone, outside any setjmp frame.
    rgbaBytesToPixels(state.image);
    return std::move(state.image);
}

std::vector<uint8_t> encodePng(const PixelBuffer& image) {
    if (image.empty()) return {};
    // Pixel words are copied into a separate R, G, B, A byte image, the layout declared in the
    // header that is written.
    std::vector<uint8_t> rgba(size_t(image.width()) * size_t(image.height()) * 4);
    std::vector<png_bytep> rows(size_t(image.height()));
    for (int32_t y = 0; y < image.height(); ++y) {
        uint8_t* to = rgba.data() + size_t(y) * size_t(image.width()) * 4;
        rows[size_t(y)] = to;
        for (int32_t x = 0; x < image.width(); ++x, to += 4) {
            const CColor c = CColor::fromPixel(image.row(y)[x]);
            to[0] = c.red, to[1] = c.green, to[2] = c.blue, to[3] = c.alpha;
        }
    }
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failOnError, quietWarning);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    MemoryWriter writer;
    // The byte copy and the row pointers are built before setjmp, so a jump out leaves them to
    // their destructors.
    const bool ok = info && encodeInto(png, info, image, writer, rgba, rows);
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return ok ? std::move(writer.bytes) : std::vector<uint8_t>{};
}

bool writePngFile(const PixelBuffer& image, const std::string& path) {
    const std::vector<uint8_t> bytes = encodePng(image);
    if (bytes.empty()) return false;
    os::ReplacingFile file;
    // An image that cannot be encoded fails before any file is opened; commit runs only after
    // every byte was written.
    return file.open(path, 0644) && file.write(bytes.data(), bytes.size()) && file.commit();
}

}  // namespace vintrel::gui
