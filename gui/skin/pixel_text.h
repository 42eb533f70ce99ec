// Words in our pixel font drawn dot by dot into a skin image: the same on
// every machine, whatever fonts it has.
#pragma once

#include <string_view>

#include "platform/gui/c_draw_context.h"

namespace vintrel::skin {

// The text centred in `box`, one dot a pixel: its seven rows fit a
// nine-pixel dial inside its rim.
void paintPixelText(gui::CDrawContext& c, const gui::CRect& box, std::string_view text,
                    gui::CColor ink);

}  // namespace vintrel::skin
