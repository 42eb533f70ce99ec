// Where each control's caption goes on the background of the frame that holds
// it: above, below or beside the control, inside the frame's edges, clear of
// every view the frame may show (its controls and the frames that pages put
// into it) and of the captions placed before. The musician reads a knob's or
// a touch area's name next to it; nothing a caption covers can be clicked or
// be drawn over by a control.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/c_rect.h"

namespace vintrel::gui {

// A control to caption: its rectangle in the frame and the texts it may show,
// the full one first, then shorter forms for a crowded place.
struct CaptionRequest {
    CRect control;
    std::vector<std::string> texts;
    // Served before all others: a control that shows nothing of its own.
    bool first = false;
};

// A caption in frame coordinates; an empty box where none found room.
struct PlacedCaption {
    CRect box;
    std::string text;
    bool placed() const { return !box.isEmpty(); }
};

// The frame's own rectangle (from 0, 0), the margin its drawn edges take, and
// every rectangle no caption may touch.
struct CaptionArea {
    CRect frame;
    int32_t margin = 2;
    std::vector<CRect> obstacles;
};

struct CaptionFont {
    std::function<int32_t(std::string_view)> width;
    int32_t height = 9;
};

// One result per request, in request order. Requests marked first are
// served first; then controls with the fewest free places, so that a roomy
// control does not take the only place a crowded one had.
std::vector<PlacedCaption> placeCaptions(const CaptionArea& area,
                                         std::span<const CaptionRequest> requests,
                                         const CaptionFont& font);

}  // namespace vintrel::gui
