// The frames of the pad's and the loop slice's edit blocks: the same
// controls at the same places on both blocks' frames, bar the selectors'
// images and the loop's LFO page selector, and the slice inspector.
#include <gtest/gtest.h>

#include <algorithm>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "gui/editor/control_dump.h"
#include "gui/editor/editor_fixture.h"
#include "gui/editor/frame_switches.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/buttons/c_radio_button_vx.h"
#include "gui/widgets/continuous/c_knob_vx.h"
#include "gui/widgets/continuous/c_slider_vx.h"
#include "gui/widgets/displays/c_mod_depth_disp.h"
#include "gui/widgets/displays/c_var_display.h"
#include "gui/widgets/menus/c_menu_with_sub.h"
#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_param_display.h"
#include "platform/gui/c_text_edit.h"

namespace editor_test {
namespace {

using namespace vintrel::gui;

// Sub-frame indices: the pad block's envelope, matrix and filter frames (61 to 63) sit three below
// the loop block's matching frames (64 to 66).
constexpr int kPadEnvelope = 61, kPadMatrix = 62, kPadFilter = 63, kLoopEnvelope = 64,
              kLoopMatrix = 65, kLoopFilter = 66, kSliceInspector = 38, kPadLfo0 = 55,
              kLoopLfo2 = 60;
// Pad binding i pairs with loop binding i + 80; for example, the envelope slider 11 pairs with 91,
// and both are listed at (364, 31) below.
constexpr int kLoop = 80;

class SoundEditFramesTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        makeOpen();
    }
};

TEST_F(SoundEditFramesTest, ControlsSitWhereTheSkinLabelsThem) {
    const std::type_index knob = typeid(CMIKnob), slider = typeid(CSliderVx),
                          button = typeid(COnOffButtonVx), radio = typeid(CRadioButtonVx),
                          menu = typeid(CMenuWithSub), depth = typeid(CModDepthDisp);
    // Paired rows differ only where the blocks do: matrix buttons 17 and 97 share a place but use
    // bitmaps 108 and 109, and the LFO page selectors 4514 and 4515 have lefts of 359 and 360;
    // slider 4480 is listed with kAnySize in every field, so only its presence and type are
    // checked.
    const LayoutRow rows[] = {
        // "Env Amp Release": the sixth slider's handle, centred on (372, 46).
        {kPadEnvelope, 11, slider, 364, 31, 18, 78, kAnyBitmap},
        {kLoopEnvelope, 91, slider, 364, 31, 18, 78, kAnyBitmap},
        {kPadEnvelope, 0, knob, 41, 61, 28, 26, kAnyBitmap},
        {kLoopEnvelope, 83, knob, 161, 61, 28, 26, kAnyBitmap},
        {kPadEnvelope, 12, knob, 258, 14, 20, 20, kAnyBitmap},
        {kLoopEnvelope, 94, knob, 363, 14, 20, 20, kAnyBitmap},
        {kPadMatrix, 15, radio, 208, 0, 58, 19, kAnyBitmap},
        {kLoopMatrix, 95, radio, 208, 0, 58, 19, kAnyBitmap},
        {kPadMatrix, 17, button, 162, 2, 19, 14, 108},
        {kLoopMatrix, 97, button, 162, 2, 19, 14, 109},
        {kPadMatrix, 18, depth, 115, 32, 36, 13, kAnyBitmap},
        {kLoopMatrix, 107, depth, 115, 74, 36, 13, kAnyBitmap},
        {kPadMatrix, 19, menu, 7, 33, 102, 11, kAnyBitmap},
        {kLoopMatrix, 108, menu, 7, 75, 102, 11, kAnyBitmap},
        {kPadMatrix, 29, menu, 153, 75, 102, 11, kAnyBitmap},
        {kPadMatrix, 4514, radio, 359, 0, 59, 21, kAnyBitmap},
        {kLoopMatrix, 4515, radio, 360, 0, 59, 21, kAnyBitmap},
        {kPadLfo0, 31, knob, 10, 11, 28, 26, kAnyBitmap},
        {kLoopLfo2, 120, knob, 43, 38, 28, 26, kAnyBitmap},
        {kLoopLfo2, 122, menu, 48, 15, 40, 12, kAnyBitmap},
        {kLoopLfo2, 124, button, 104, 19, 21, 17, 26},
        {kPadFilter, 4516, button, 276, 0, 19, 16, 25},
        {kLoopFilter, 4517, button, 276, 0, 19, 16, 25},
        {kPadFilter, 60, knob, 294, 21, 22, 22, kAnyBitmap},
        {kLoopFilter, 149, knob, 387, 52, 22, 22, kAnyBitmap},
        {kPadFilter, 46, knob, 58, 55, 28, 26, kAnyBitmap},
        {kPadFilter, 48, menu, 44, 21, 55, 10, kAnyBitmap},
        {kLoopFilter, 129, button, 111, 97, 17, 15, 130},
        {kPadFilter, 56, slider, 251, 32, 18, 78, kAnyBitmap},
        {kLoopFilter, 137, knob, 145, 14, 20, 20, kAnyBitmap},
        {kPadFilter, 76, button, 230, 114, 19, 16, 25},
        {kLoopFilter, 159, knob, 332, 127, 28, 26, kAnyBitmap},
        {kPadFilter, 5237, radio, 9, 142, 20, 51, kAnyBitmap},
        {kLoopFilter, 5238, radio, 9, 142, 20, 51, kAnyBitmap},
        {kPadFilter, 4539, button, 29, 144, 19, 17, 15},
        {kLoopFilter, 4544, button, 29, 174, 19, 17, 15},
        {kSliceInspector, 4478, button, 53, 3, 13, 7, 13},
        {kSliceInspector, 5575, menu, 65, 3, 13, 7, kAnyBitmap},
        {kSliceInspector, 4479, knob, 94, 2, 15, 9, kAnyBitmap},
        {kSliceInspector, 5000, typeid(CTextEdit), 53, 12, 54, 10, kAnyBitmap},
        {kSliceInspector, 4480, slider, kAnySize, kAnySize, kAnySize, kAnySize, kAnyBitmap},
        {kSliceInspector, 4481, typeid(CVarDisplay), 59, 50, 20, 10, kAnyBitmap},
        {kSliceInspector, 4482, menu, 87, 50, 20, 10, kAnyBitmap},
        {kSliceInspector, 4483, knob, 123, 21, 28, 26, kAnyBitmap},
        {kSliceInspector, 4484, knob, 10, 21, 28, 26, kAnyBitmap},
        {kSliceInspector, 4486, knob, 189, 6, 22, 22, kAnyBitmap},
        {kSliceInspector, 4488, menu, 190, 28, 22, 10, kAnyBitmap},
        {kSliceInspector, 4489, typeid(CTriggerPad), 169, 39, 41, 24, 17},
    };
    // Each row is checked against the opened editor one by one, so one misplaced control does not
    // hide the others.
    for (const LayoutRow& row : rows) expectLayout(*editor, row);
}

TEST_F(SoundEditFramesTest, BothBlocksPlaceEveryControlAlike) {
    // Only bindings 0 to 79 are paired, so the LFO page selectors 4514 and 4515, whose lefts
    // differ, fall outside this comparison.
    for (int i = 0; i < 80; ++i) {
        CControl* pad = viewOfBinding(*editor, i);
        CControl* loop = viewOfBinding(*editor, kLoop + i);
        // Bindings 16 and 72 to 75 must have no control in either block; each of the other 75 must
        // exist in both.
        const bool bare = i == 16 || (i >= 72 && i <= 75);
        if (bare) {
            EXPECT_EQ(pad, nullptr) << i;
            EXPECT_EQ(loop, nullptr) << i;
            continue;
        }
        ASSERT_NE(pad, nullptr) << i;
        ASSERT_NE(loop, nullptr) << i;
        EXPECT_EQ(typeid(*pad), typeid(*loop)) << i;
        // Type and rectangle are compared within each block's own frame; binding 11 against 91
        // compares the two envelope sliders at (364, 31), 18 by 78.
        EXPECT_EQ(pad->getViewSize(), loop->getViewSize()) << i;
    }
}

TEST_F(SoundEditFramesTest, TheSliceInspectorsNameTakesNoClick) {
    // The name field 5000 ignores clicks, while button 4478 just above it, in the same column at x
    // 53, still takes them.
    EXPECT_FALSE(controlIn(*editor, kSliceInspector, 5000)->getMouseEnabled());
    EXPECT_TRUE(controlIn(*editor, kSliceInspector, 4478)->getMouseEnabled());
}

// As in the pad cells, each send knob is named by the route word under it:
// the "Sends" caption beside them kept the group dial's caption off its
// clear place. The word stands a row lower in its menu, two rows clear of
// the knob's picture.
TEST_F(SoundEditFramesTest, TheSliceInspectorsRouteWordsNameItsSendKnobs) {
    const CModulFrameVx* inspector = editor->getSubFrame(kSliceInspector);
    ASSERT_NE(inspector, nullptr);
    for (const FrameCaption& caption : inspector->captions()) {
        EXPECT_NE(caption.text, "Sends");
        // No caption may name any of bindings 4485 to 4488, the two send knobs and the two route
        // menus.
        for (int binding = 4485; binding <= 4488; ++binding)
            EXPECT_FALSE(caption.names(binding)) << caption.text << " " << binding;
    }
    for (int send = 0; send < 2; ++send) {
        const auto* route =
            dynamic_cast<const CParamDisplay*>(controlIn(*editor, kSliceInspector, 4487 + send));
        ASSERT_NE(route, nullptr) << send;
        // The route word's text starts one pixel below the menu's top.
        EXPECT_EQ(route->textArea().top, route->getViewSize().top + 1) << send;
        const CView* knob = controlIn(*editor, kSliceInspector, 4485 + send);
        // The knob's bottom must meet the menu's top exactly; for send 1, knob 4486 at top 6 with
        // height 22 ends at 28, where menu 4488 begins.
        EXPECT_EQ(knob->getViewSize().bottom, route->getViewSize().top) << send;
    }
}

// The rows of a handle's picture that its face covers, at its place for
// value v, in its frame's coordinates.
CRect handleFace(const CSliderVx& slider, float v) {
    const CBitmap& handle = *slider.handle();
    // Starting with top at the full height and bottom at 0 makes the first opaque pixel set both;
    // a fully transparent picture leaves top greater than bottom.
    int32_t top = handle.getHeight(), bottom = 0;
    for (int32_t y = 0; y < handle.getHeight(); ++y)
        for (int32_t x = 0; x < handle.getWidth(); ++x)
            if (handle.pixels().at(x, y) >> 24) {
                top = std::min(top, y);
                // The bottom is exclusive: opaque rows 2 to 15 give a top of 2 and a bottom of 16.
                bottom = std::max(bottom, y + 1);
            }
    const CPoint at = slider.handlePosition(v);
    // The opaque rows are shifted by the handle's drawn position for v, so the returned face is in
    // the frame's coordinates.
    return CRect(at.x, at.y + top, at.x + handle.getWidth(), at.y + bottom);
}

// At either end of its travel an envelope handle's face leaves the frame's
// two-pixel rim whole with a clear row beside it, and keeps a row clear of
// every frame a page puts into that frame (the insert slots under the filter
// envelope).
TEST_F(SoundEditFramesTest, EnvelopeHandlesStayClearOfTheirFramesRimAndTheFramesBelow) {
    // Three rows: the frame's two-pixel rim plus one clear row beside it.
    constexpr int32_t kRimAndClearRow = 3;
    int handles = 0;
    for (int index : {kPadEnvelope, kPadFilter, kLoopEnvelope, kLoopFilter}) {
        const CModulFrameVx* frame = editor->getSubFrame(index);
        ASSERT_NE(frame, nullptr) << index;
        std::vector<CRect> hosted;
        // The frames that the switch rules place into this frame are collected, so that faces can
        // be tested against them.
        for (const FrameSwitchEntry& rule : frameSwitchEntries())
            if (rule.host == index)
                for (int32_t f : rule.frames)
                    hosted.push_back(editor->getSubFrame(f)->getViewSize());
        for (int32_t i = 0; i < frame->getNbViews(); ++i) {
            const auto* slider = dynamic_cast<const CSliderVx*>(frame->getView(i));
            // Sliders drawn without a handle bitmap are skipped and do not count towards the
            // total.
            if (!slider || !slider->handle()) continue;
            ++handles;
            // Only the two ends of the travel are checked, since those are where the face comes
            // nearest the rim.
            for (float v : {0.0f, 1.0f}) {
                const CRect face = handleFace(*slider, v);
                EXPECT_GE(face.top, kRimAndClearRow)
                    << index << " " << slider->getTag() << " " << v;
                // The frame's height is used because the face is in frame-local coordinates.
                EXPECT_LE(face.bottom, frame->getViewSize().height() - kRimAndClearRow)
                    << index << " " << slider->getTag() << " " << v;
                // Growing the face by one row above and below makes a face that only touches a
                // hosted frame fail as well.
                const CRect near(face.left, face.top - 1, face.right, face.bottom + 1);
                for (const CRect& other : hosted)
                    EXPECT_FALSE(near.rectOverlap(other)) << index << " " << slider->getTag() << " "
                                                          << v << " meets a frame at " << other.top;
            }
        }
    }
    // Six handled sliders in each of the four frames, 24 in all; the count is taken over all
    // frames together, so it catches a slider that loses its handle.
    EXPECT_EQ(handles, 4 * 6);
}

}  // namespace
}  // namespace editor_test
