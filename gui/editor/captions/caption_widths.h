// The widths of texts in the caption font, measured once in the process: each
// window open dresses the same radio cells and lays out the same captions,
// and several editors (on several threads) measure the same words.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/gui/c_rect.h"

namespace vintrel::gui {

// The width of a text in the caption font at that size (0 for its own).
int32_t captionTextWidth(std::string_view text, int32_t size);

// The pixels a text inks, drawn centred in a box `width` x `height` as a
// frame draws its captions, from the box's top left; empty where none.
CRect captionTextInk(std::string_view text, int32_t size, int32_t width, int32_t height);

}  // namespace vintrel::gui
