// Measuring, hit-testing and drawing one level of a pop-up menu.
#include "platform/gui/menu_popup_painter.h"

#include <algorithm>

#include "platform/gui/c_draw_context.h"

namespace vintrel::gui {

namespace {

// Colours as red, green, blue, alpha; the highlighted row gets white text on kMenuHighlight.
constexpr CColor kMenuBack{236, 236, 232, 255};
constexpr CColor kMenuText{20, 20, 20, 255};
constexpr CColor kMenuHighlight{60, 90, 160, 255};
constexpr CColor kMenuHighlightText{255, 255, 255, 255};
constexpr CColor kMenuBorder{90, 90, 90, 255};

// At least one row, so an empty menu still gets a level 16 + 2 = 18 pixels high.
int32_t rowCount(COptionMenu& menu) {
    return std::max<int32_t>(1, menu.getNbEntries());
}

// An entry is marked when it is the menu's marked entry or reports itself checked.
bool marked(COptionMenu& menu, int32_t index) {
    return index == menu.markedEntry() || menu.isChecked(index);
}

}  // namespace

CPoint menuLevelSize(COptionMenu& menu) {
    // The 1 x 1 buffer exists only so a draw context can measure strings in the menu's font.
    PixelBuffer scratch(1, 1);
    CDrawContext measure(scratch);
    measure.setFont(menu.getFont());
    int32_t widest = 0;
    for (int32_t i = 0; i < menu.getNbEntries(); ++i) {
        widest = std::max(widest, measure.getStringWidth(menu.getEntry(i)));
    }
    // Example: a widest entry of 50 gives 50 + 14 + 14 + 4 = 82, inside 60..600; the height adds
    // one border pixel above and one below the rows.
    const int32_t width =
        std::clamp(widest + kMenuMarkWidth + kMenuArrowWidth + 4, kMenuMinWidth, kMenuMaxWidth);
    return {width, rowCount(menu) * kMenuRowHeight + 2};
}

int32_t menuEntryAt(COptionMenu& menu, CPoint local) {
    const CPoint size = menuLevelSize(menu);
    // Points on the border or outside miss. For y = 17, (17 - 1) / 16 gives row 1. The empty
    // menu's single row has no entry, so it gives -1.
    if (local.x < 0 || local.x >= size.x || local.y < 1 || local.y >= size.y - 1) return -1;
    const int32_t index = (local.y - 1) / kMenuRowHeight;
    return index < menu.getNbEntries() ? index : -1;
}

PixelBuffer paintMenuLevel(COptionMenu& menu, int32_t highlighted) {
    const CPoint size = menuLevelSize(menu);
    PixelBuffer pixels(size.x, size.y, kMenuBack.toPixel());
    CDrawContext context(pixels);
    context.setFont(menu.getFont());
    for (int32_t i = 0; i < menu.getNbEntries(); ++i) {
        // Rows are inset one pixel on every side, so the border drawn last is never painted over.
        const CRect row(1, 1 + i * kMenuRowHeight, size.x - 1, 1 + (i + 1) * kMenuRowHeight);
        const bool lit = i == highlighted;
        if (lit) {
            context.setFillColor(kMenuHighlight);
            context.fillRect(row);
        }
        context.setFontColor(lit ? kMenuHighlightText : kMenuText);
        // The fill colour follows the text colour so the mark square matches the label.
        context.setFillColor(lit ? kMenuHighlightText : kMenuText);
        if (marked(menu, i)) {
            const int32_t middle = (row.top + row.bottom) / 2;
            context.fillRect({row.left + 4, middle - 3, row.left + 10, middle + 3});
        }
        CRect text = row;
        text.left += kMenuMarkWidth;
        text.right -= kMenuArrowWidth;
        context.drawString(menu.getEntry(i), text, false, kLeftText);
        if (menu.getSubMenu(i)) {
            const int32_t middle = (row.top + row.bottom) / 2;
            const int32_t x = row.right - 10;
            // Four vertical strokes, each one pixel further right and shorter at both ends, form a
            // triangle pointing right.
            for (int32_t d = 0; d < 4; ++d)
                context.drawLine({x + d, middle - 3 + d}, {x + d, middle + 4 - d});
        }
    }
    context.setFrameColor(kMenuBorder);
    context.drawRect({0, 0, size.x, size.y});
    return pixels;
}

}  // namespace vintrel::gui
