// One level of a pop-up menu, drawn headless: a row per entry, the entry
// under a point, a mark at the current entry only, an arrow on sub-menu rows.
#include "platform/gui/menu_popup_painter.h"

#include <gtest/gtest.h>

#include "platform/gui/c_option_menu.h"

using namespace vintrel::gui;

namespace {

// The fixture holds Snare, a sub-menu row Kick that has one entry, and Tom, with Tom current. The
// test drops its own reference to the sub-menu once the menu holds it.
struct MenuPopupPainterTest : ::testing::Test {
    MenuPopupPainterTest() {
        menu = new COptionMenu({0, 0, 40, 12}, nullptr, 1);
        COptionMenu* sub = new COptionMenu({0, 0, 40, 12}, nullptr, 1);
        sub->addEntry("1");
        menu->addEntry("Snare");
        menu->addEntry(sub, "Kick");
        menu->addEntry("Tom");
        sub->forget();
        menu->setCurrent(2);
    }
    ~MenuPopupPainterTest() override { menu->forget(); }
    COptionMenu* menu;
};

// Whether any pixel of a rectangle differs from the menu's background.
bool inked(const PixelBuffer& pixels, const CRect& area) {
    // The rectangle's top-left pixel is taken as the background, so each probed area has to begin
    // on a pixel that nothing paints.
    const uint32_t back = pixels.at(area.left, area.top);
    for (int32_t y = area.top; y < area.bottom; ++y) {
        for (int32_t x = area.left; x < area.right; ++x) {
            if (pixels.at(x, y) != back) return true;
        }
    }
    return false;
}

// Rows start one pixel below the top, and the level is two pixels taller than its rows. With three
// rows, y = 1 is entry 0, and y = 3 * kMenuRowHeight is the last pixel of entry 2. The border rows
// at y = 0 and y = size.y give -1, and so does a negative x.
TEST_F(MenuPopupPainterTest, EachEntryHasARowAndPointsFindTheirEntry) {
    const CPoint size = menuLevelSize(*menu);
    EXPECT_EQ(size.y, 3 * kMenuRowHeight + 2);
    EXPECT_GE(size.x, kMenuMinWidth);
    EXPECT_EQ(menuEntryAt(*menu, {5, 1}), 0);
    EXPECT_EQ(menuEntryAt(*menu, {5, 1 + kMenuRowHeight}), 1);
    EXPECT_EQ(menuEntryAt(*menu, {5, 3 * kMenuRowHeight}), 2);
    EXPECT_EQ(menuEntryAt(*menu, {5, 0}), -1);
    EXPECT_EQ(menuEntryAt(*menu, {-1, 5}), -1);
    EXPECT_EQ(menuEntryAt(*menu, {5, size.y}), -1);
}

// Each row is probed two pixels in from its edges. The mark column at the left is inked only in
// row 2, the current entry, and the arrow column at the right edge only in row 1, the sub-menu.
TEST_F(MenuPopupPainterTest, OnlyTheCurrentEntryIsMarkedAndOnlySubMenuRowsHaveAnArrow) {
    const PixelBuffer pixels = paintMenuLevel(*menu, -1);
    const int32_t right = pixels.width() - 1;
    for (int32_t row = 0; row < 3; ++row) {
        const int32_t top = 1 + row * kMenuRowHeight;
        EXPECT_EQ(inked(pixels, {2, top + 2, kMenuMarkWidth - 2, top + kMenuRowHeight - 2}),
                  row == 2)
            << row;
        EXPECT_EQ(inked(pixels, {right - kMenuArrowWidth + 2, top + 2, right - 1,
                                 top + kMenuRowHeight - 2}),
                  row == 1)
            << row;
    }
}

// Passing 0 lights row 0: a pixel inside row 0 changes, while the same column in row 1 stays as it
// was.
TEST_F(MenuPopupPainterTest, TheRowUnderThePointerIsHighlighted) {
    const PixelBuffer plain = paintMenuLevel(*menu, -1);
    const PixelBuffer lit = paintMenuLevel(*menu, 0);
    EXPECT_NE(plain.at(kMenuMarkWidth + 30, 3), lit.at(kMenuMarkWidth + 30, 3));
    EXPECT_EQ(plain.at(kMenuMarkWidth + 30, 1 + kMenuRowHeight + 3),
              lit.at(kMenuMarkWidth + 30, 1 + kMenuRowHeight + 3));
}

}  // namespace
