// Captions for the built window: every frame's background names its
// controls and touch areas, each caption beside its control, from the
// controls the page builders placed (their rectangles), the parameter table
// (their names) and the caption tables (where the names do not say it), so
// that the pages stay the one source of the controls. Controls with no room
// for a caption beside them say what they are on their faces: a command
// button's word or symbol, a switch's letter, a radio grid's cell words.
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

// The smaller size captions take where none fits in the caption font's own.
constexpr int32_t kSmallCaptionSize = 8;
constexpr int32_t kSmallCaptionHeight = 8;

// The controls of a frame that carry a caption and its texts (the caption,
// then shorter forms): every control among its own children that has a name
// and no face that says what it is, one by one or several under one caption
// (a search row, a table's column). A touch area that shows a symbol comes
// first: its caption is where it may be pressed too.
struct CaptionedControl {
    std::vector<const CControl*> controls;
    std::vector<std::string> texts;
    bool first = false;
    // Controls the caption stands by without naming them.
    std::vector<const CControl*> alongside = {};
    bool heading = false;
    // The side it keeps to.
    KeptSide kept = KeptSide::kAny;
    // The rectangle round them all.
    CRect rect() const;
    // A lone slider, whose caption stands over its middle.
    bool isSlider() const;
};
std::vector<CaptionedControl> captionedControls(const VintrelEditor_c& editor,
                                                const CModulFrameVx& frame);

// What no caption of the frame with that index (699 the front frame) may
// touch: each child's rectangle and mouse area, and each frame the pages may
// put into it, wherever it may move there.
std::vector<CRect> captionObstacles(const VintrelEditor_c& editor, int32_t index);

// Places and sets the captions of every built frame. The editor keeps one
// across its windows: each window is built alike, so the frames' captions
// found for the first serve the later ones; the layouts searched serve
// every editor of the process.
class PageCaptions {
public:
    void caption(VintrelEditor_c& editor);

private:
    struct FrameLayout {
        uint64_t views = 0;  // what the frame held when it was laid out
        std::vector<FrameCaption> captions;
    };

    std::vector<FrameCaption> layOut(VintrelEditor_c& editor, int32_t index,
                                     const CModulFrameVx& frame);
    static void pressCaptions(CModulFrameVx& frame);

    std::unordered_map<int32_t, FrameLayout> frames_;
};

}  // namespace vintrel::gui
