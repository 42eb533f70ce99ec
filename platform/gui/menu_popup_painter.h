// How a pop-up menu level looks: entries one under the other in rows of
// kMenuRowHeight, a mark before the level's marked entry (its current one) and
// any checked one, an arrow after a sub-menu entry, the row under the pointer
// highlighted. The window layer shows what this draws; tests read it headless.
#pragma once

#include <cstdint>

#include "platform/gui/c_option_menu.h"
#include "platform/gui/pixel_buffer.h"

namespace vintrel::gui {

constexpr int32_t kMenuRowHeight = 16;
constexpr int32_t kMenuMarkWidth = 14;
constexpr int32_t kMenuArrowWidth = 14;
constexpr int32_t kMenuMinWidth = 60;
constexpr int32_t kMenuMaxWidth = 600;

// The level's size: the widest entry with mark and arrow room, one row each.
CPoint menuLevelSize(COptionMenu& menu);
// The entry under a point in the level's own coordinates, or -1.
int32_t menuEntryAt(COptionMenu& menu, CPoint local);
// The level drawn with `highlighted` (-1 none) under the pointer.
PixelBuffer paintMenuLevel(COptionMenu& menu, int32_t highlighted);

}  // namespace vintrel::gui
