// Painters of the skin's control images, each drawing one stacked image (frame
// `frame` of the row's frames) into `cell`; radio grids paint their whole strip.
#pragma once

#include "gui/skin/skin_table.h"
#include "platform/gui/c_draw_context.h"

namespace vintrel::skin {

// paintSkinImage calls each cell painter once per frame, for frame 0 to frames - 1. The cell is
// that frame's band of the image: for a 40 x 120 image of 3 frames, frame 1 gets {0, 40, 40, 80}.
// Rows left over by height / frames are never painted.
void paintKnob(gui::CDrawContext& c, const SkinImage& image, const gui::CRect& cell, int32_t frame);
void paintNumberDial(gui::CDrawContext& c, const SkinImage& image, const gui::CRect& cell,
                     int32_t frame);
// paintSkinImage's table picks this one for kButton, kPlainButton and kStackedButton alike.
void paintButton(gui::CDrawContext& c, const SkinImage& image, const gui::CRect& cell,
                 int32_t frame);
void paintDragModeSwitch(gui::CDrawContext& c, const SkinImage& image, const gui::CRect& cell,
                         int32_t frame);
void paintCellFrame(gui::CDrawContext& c, const SkinImage& image, const gui::CRect& cell,
                    int32_t frame);
// paintSkinImage calls this for kPad cells.
void paintPad(gui::CDrawContext& c, const SkinImage& image, const gui::CRect& cell, int32_t frame);
void paintRating(gui::CDrawContext& c, const SkinImage& image, const gui::CRect& cell,
                 int32_t frame);
void paintHandle(gui::CDrawContext& c, const SkinImage& image, const gui::CRect& cell,
                 int32_t frame);
void paintMarker(gui::CDrawContext& c, const SkinImage& image, const gui::CRect& cell,
                 int32_t frame);
void paintRow(gui::CDrawContext& c, const SkinImage& image, const gui::CRect& cell, int32_t frame);
void paintDropMark(gui::CDrawContext& c, const SkinImage& image, const gui::CRect& cell,
                   int32_t frame);
void paintIcon(gui::CDrawContext& c, const SkinImage& image, const gui::CRect& cell, int32_t frame);
// Called once, not per frame, for kRadio and kRadioPerCell images. It draws on the whole
// image-sized transparent context, whose pixels paintSkinImage returns exactly as painted.
void paintRadio(gui::CDrawContext& c, const SkinImage& image);

}  // namespace vintrel::skin
