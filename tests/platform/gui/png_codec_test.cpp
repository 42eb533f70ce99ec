// PNG decoding of outside bytes: every layout of one picture decodes to the
// same pixels; damaged, truncated and oversized files give an empty image.
#include "platform/gui/png_codec.h"

#include <gtest/gtest.h>
#include <png.h>

#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_draw_context.h"
#include "png_fixtures.h"

using namespace vintrel::gui;
using namespace vintrel::gui::testing;

namespace {

// Each layout writes the same 7 x 5 picture. The list covers palettes at 4 and 8 bits, 16-bit
// samples, grey with and without alpha, and Adam7 interlacing for RGBA and palette.
const PngLayout kLayouts[] = {
    {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, false},
    {"rgb", PNG_COLOR_TYPE_RGB, 8, false},
    {"palette", PNG_COLOR_TYPE_PALETTE, 8, false},
    {"palette 4-bit", PNG_COLOR_TYPE_PALETTE, 4, false},
    {"grey", PNG_COLOR_TYPE_GRAY, 8, false},
    {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
    {"16-bit rgba", PNG_COLOR_TYPE_RGB_ALPHA, 16, false},
    {"16-bit grey", PNG_COLOR_TYPE_GRAY, 16, false},
    {"interlaced rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
    {"interlaced palette", PNG_COLOR_TYPE_PALETTE, 8, true},
};

// Passes the vector's data pointer and size; an empty vector reaches decodePng with size 0.
PixelBuffer decode(const std::vector<uint8_t>& bytes) {
    return decodePng(bytes.data(), bytes.size());
}

TEST(PngCodecTest, EveryLayoutOfOnePictureDecodesAlike) {
    const PixelBuffer expected = greyPicture();
    for (const PngLayout& layout : kLayouts) {
        const std::vector<uint8_t> file = writePicture(layout);
        // ASSERT stops the test when libpng's write side failed for a layout, rather than
        // comparing the decode of an empty file.
        ASSERT_FALSE(file.empty()) << layout.name;
        EXPECT_EQ(decode(file), expected) << layout.name;
    }
}

// Three distinct pixel values must survive a round trip unchanged. Encoding the same image twice
// must give identical bytes, and an empty image encodes to no bytes.
TEST(PngCodecTest, EncodedImagesDecodeToTheSamePixelsAndTheSameBytesEachTime) {
    PixelBuffer image(3, 2, 0x80FF0000);
    image.set(2, 1, 0x00000000);
    image.set(0, 1, 0xFF123456);
    const std::vector<uint8_t> bytes = encodePng(image);
    EXPECT_EQ(decode(bytes), image);
    EXPECT_EQ(encodePng(image), bytes);
    EXPECT_TRUE(encodePng(PixelBuffer()).empty());
}

TEST(PngCodecTest, DamagedFilesGiveAnEmptyImage) {
    const std::vector<uint8_t> good = writePicture(kLayouts[0]);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"signature only", {good.begin(), good.begin() + 8}},
        {"bad signature", good},
        {"bad header CRC", withBadCrc(good, "IHDR")},
        {"bad data CRC", withBadCrc(good, "IDAT")},
        {"zero width", withSize(good, 0, 5)},
        {"wider than 8192", withSize(good, 8193, 1)},
        {"taller than 8192", withSize(good, 1, 100000)},
        {"over 64 M pixels", withSize(good, 8192, 8192 + 1)},
        {"huge", withSize(good, 0x7FFFFFFF, 0x7FFFFFFF)},
    };
    // Changing byte 1 spoils the eight-byte signature and leaves every chunk intact.
    cases[2].bytes[1] = 'Q';
    // Cuts at offsets 9, 16, 23 and so on, up to at most one byte short of the whole file, so the
    // truncations land in the header, the data and the end chunk alike.
    for (size_t cut = 9; cut < good.size(); cut += 7)
        cases.push_back({"truncated", {good.begin(), good.begin() + long(cut)}});
    for (const Case& c : cases) {
        const PixelBuffer image = decode(c.bytes);
        EXPECT_TRUE(image.empty()) << c.name << " " << c.bytes.size();
        EXPECT_EQ(image.width(), 0) << c.name;
    }
}

// A file whose IHDR CRC is broken loads nothing. The bitmap has zero size and isLoaded is false,
// and drawing it leaves all 16 target pixels at their fill value 7.
TEST(PngCodecTest, AnUndecodableBitmapHasZeroSizeAndDrawsNothing) {
    const std::vector<uint8_t> bad = withBadCrc(writePicture(kLayouts[0]), "IHDR");
    CBitmap* bitmap = new CBitmap(bad.data(), bad.size());
    EXPECT_EQ(bitmap->getWidth(), 0);
    EXPECT_EQ(bitmap->getHeight(), 0);
    EXPECT_FALSE(bitmap->isLoaded());
    PixelBuffer target(4, 4, 7);
    CDrawContext context(target);
    bitmap->draw(&context, {0, 0, 4, 4});
    EXPECT_EQ(target.count(7), 16);
    bitmap->forget();
}

}  // namespace
