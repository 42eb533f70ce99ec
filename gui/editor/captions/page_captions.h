// Captions for the built window: every frame's background names its
// controls and touch areas, each caption beside its control, from the
// controls the page builders placed (their rectangles) and the parameter
// table (their names), so that the pages stay the one source of both.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gui/editor/captions/caption_layout.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "platform/gui/c_color.h"
#include "platform/gui/font_table.h"
#include "platform/gui/kit_constants.h"

namespace vintrel::gui {

class CControl;
class VintrelEditor_c;

// The captions' look: small, and dimmer than the values the controls show.
constexpr CColor kCaptionColour{150, 158, 164, 255};
constexpr FontRequest kCaptionFont{kNormalFontVerySmall, 0, kNormalFace};
constexpr int32_t kCaptionHeight = 10;

// The controls of a frame that carry a caption, with their names: every
// control among its own children whose binding has a name, and every touch
// area, by its binding's name or else by what it does.
struct CaptionedControl {
    const CControl* control;
    std::string name;
    // A touch area named after its command, not its parameter.
    bool namedByCommand = false;
};
std::vector<CaptionedControl> captionedControls(const VintrelEditor_c& editor,
                                                const CModulFrameVx& frame);

// What no caption of the frame with that index (699 the front frame) may
// touch: each child's rectangle and mouse area, and each frame the pages may
// put into it, wherever it may move there.
std::vector<CRect> captionObstacles(const VintrelEditor_c& editor, int32_t index);

// Places and sets the captions of every built frame. The editor keeps one
// across its windows: each window is built alike, so the layouts searched
// for the first serve the later ones.
class PageCaptions {
public:
    void caption(VintrelEditor_c& editor);

private:
    struct FrameLayout {
        uint64_t views = 0;  // what the frame held when it was laid out
        std::vector<FrameCaption> captions;
    };

    int32_t textWidth(std::string_view text);
    std::vector<FrameCaption> layOut(VintrelEditor_c& editor, int32_t index,
                                     const CModulFrameVx& frame);

    std::unordered_map<std::string, int32_t> widths_;
    std::unordered_map<std::string, std::vector<PlacedCaption>> layouts_;
    std::unordered_map<int32_t, FrameLayout> frames_;
};

}  // namespace vintrel::gui
