// The widths of texts in the caption font, measured once in the process: each
// window open dresses the same radio cells and lays out the same captions,
// and several editors (on several threads) measure the same words.
#pragma once

#include <cstdint>
#include <string_view>

namespace vintrel::gui {

// The width of a text in the caption font at that size (0 for its own).
int32_t captionTextWidth(std::string_view text, int32_t size);

}  // namespace vintrel::gui
