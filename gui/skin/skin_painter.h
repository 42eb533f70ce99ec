// Draws one skin image with our own renderer: dark panels (the editor's texts
// are light), knobs that turn frame by frame, buttons and cells from dark to
// lit. Pure functions of the table row, so each run gives the same pixels.
#pragma once

#include "gui/skin/skin_table.h"
#include "platform/gui/pixel_buffer.h"

namespace vintrel::skin {

gui::PixelBuffer paintSkinImage(const SkinImage& image);

}  // namespace vintrel::skin
