// A button's word or symbol never runs into a line of the button's own
// picture.
#include "gui/widgets/base/control_face.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/gui/c_draw_context.h"
#include "platform/gui/pixel_buffer.h"

namespace vintrel::gui {
namespace {

constexpr uint32_t kBackground = 0;
constexpr FontRequest kButtonFont{kNormalFontVerySmall, 0, kNormalFace};

PixelBuffer drawnButton(const CRect& button, const char* word, bool lit, int32_t size = 0) {
    PixelBuffer pixels(button.width(), button.height(), kBackground);
    CDrawContext context(pixels);
    ControlFace face;
    face.label = word;
    face.rim = true;
    face.font = kButtonFont;
    face.font.size = size;
    drawControlFace(&context, button, face, lit);
    return pixels;
}

// How many different colours a row of the picture holds.
size_t coloursInRow(const PixelBuffer& pixels, int32_t y) {
    std::vector<uint32_t> seen;
    for (int32_t x = 0; x < pixels.width(); ++x)
        if (std::find(seen.begin(), seen.end(), pixels.at(x, y)) == seen.end())
            seen.push_back(pixels.at(x, y));
    return seen.size();
}

// The librarian's and the settings page's buttons are 11 pixels high: a
// word in the button font, with or without descenders, met the rim's top or
// bottom line. Those buttons stand on a plate of one colour, lit or not: no
// line round them for a word to run into, the plate's corners and the
// blank row over the word alike.
TEST(ControlFaceTest, AWordTooTallForItsRimStandsOnAPlate) {
    for (const char* word : {"Add", "Save", "Export", "Import", "Find"}) {
        for (bool lit : {false, true}) {
            const PixelBuffer pixels = drawnButton(CRect(0, 0, 40, 11), word, lit);
            const uint32_t plate = pixels.at(1, 1);
            EXPECT_NE(plate, kBackground) << word;
            EXPECT_EQ(pixels.at(0, 0), plate) << word;
            EXPECT_EQ(pixels.at(39, 10), plate) << word;
            EXPECT_EQ(coloursInRow(pixels, 0), 1u) << word;
            EXPECT_GT(coloursInRow(pixels, 5), 1u) << word;
        }
    }
}

// The button decides, not the size its word was fitted in: a word drawn
// smaller on an 11-pixel button stands on the plate its neighbours stand
// on, not in a rim it nearly meets.
TEST(ControlFaceTest, AWordFittedSmallerStandsOnItsButtonsPlate) {
    for (int32_t size : {8, 7}) {
        const PixelBuffer pixels = drawnButton(CRect(0, 0, 36, 11), "Export", false, size);
        const uint32_t plate = pixels.at(1, 1);
        EXPECT_NE(plate, kBackground) << size;
        EXPECT_EQ(pixels.at(0, 0), plate) << size;
        EXPECT_EQ(coloursInRow(pixels, 0), 1u) << size;
    }
}

// A button with room for a clear row keeps its rim: a line round a
// background that shows through.
TEST(ControlFaceTest, AButtonWithRoomKeepsItsRim) {
    const PixelBuffer pixels = drawnButton(CRect(0, 0, 40, 16), "Add", false);
    EXPECT_NE(pixels.at(0, 0), kBackground);
    EXPECT_EQ(pixels.at(1, 1), kBackground);
    EXPECT_EQ(coloursInRow(pixels, 1), 2u);  // the rim's sides, and the background
}

// The slice inspector's edited flag is a picture 7 pixels high with a rim
// and a light ring inside it: the select dot drawn over it took three
// pixels of the ring top and bottom. A dot keeps two rows clear of its
// box's edges, while a box with room still takes the whole dot.
TEST(ControlFaceTest, TheSelectDotKeepsClearOfTheTwoRowsRoundItsBox) {
    struct Case {
        CRect box;
        int32_t dotRows;
    };
    for (const Case& c : {Case{CRect(0, 0, 13, 7), 3}, Case{CRect(0, 0, 20, 20), 5}}) {
        PixelBuffer pixels(c.box.width(), c.box.height(), kBackground);
        CDrawContext context(pixels);
        ControlFace face;
        face.symbol = FaceSymbol::kSelect;
        drawControlFace(&context, c.box, face, false);
        int32_t inked = 0;
        for (int32_t y = 0; y < pixels.height(); ++y) {
            const bool edge = y < 2 || y >= pixels.height() - 2;
            if (edge) EXPECT_EQ(coloursInRow(pixels, y), 1u) << c.box.height() << " row " << y;
            inked += coloursInRow(pixels, y) > 1;
        }
        EXPECT_EQ(inked, c.dotRows) << c.box.height();
    }
}

}  // namespace
}  // namespace vintrel::gui
