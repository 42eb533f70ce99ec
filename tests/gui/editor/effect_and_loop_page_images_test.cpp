// The effect and loop pages as a person sees them: each page rendered off
// screen into a PNG file under the test's temporary folder, read back, and
// every shown control of the page found painted in it - every effect kind in
// an insert slot and on each send page, and the six loop pages each with a
// generated loop.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gui/editor/editor_fixture.h"
#include "gui/editor/effects/effect_kind_panels.h"
#include "gui/editor/effects/insert_slots.h"
#include "gui/editor/loops/loop_main_frame.h"
#include "gui/editor/loops/loop_sample_display.h"
#include "gui/editor/sub_frames.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/buttons/c_on_off_bar.h"
#include "gui/widgets/buttons/c_on_off_button_vx.h"
#include "gui/widgets/buttons/c_radio_button_vx.h"
#include "gui/widgets/continuous/c_knob_vx.h"
#include "gui/widgets/continuous/c_plus_minus_display.h"
#include "gui/widgets/continuous/c_scrollbar_vx.h"
#include "gui/widgets/continuous/c_slider_vx.h"
#include "gui/widgets/menus/c_menu_with_sub.h"
#include "gui/widgets/waveforms/c_sample_display_kq.h"
#include "gui/widgets/waveforms/c_slice_selector.h"
#include "instrument/params/parameter_ids.h"
#include "instrument/sounds/loop_sample.h"
#include "platform/gui/c_control.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/png_codec.h"
#include "tests/platform/gui/window_png.h"

namespace editor_test {
namespace {

using namespace vintrel::gui;

constexpr int kEditMode = 4500;
constexpr int kEditPage = 4497;
constexpr int kBrowserState = 5514;
constexpr int kSampleBrowser = 5565;
constexpr int kPadDisplayState = 5567;
constexpr int kPadInsertSelector = 5237;
constexpr int kLoopInsertSelector = 5238;
constexpr int kGeneratorKind = 5230;

// The controls that always paint something of their own. The external editor
// menu draws no text: the skin's arrow under it is its picture.
bool paints(const CControl* c) {
    if (c->getTag() == param_id::kExternalEditorAlias) return false;
    return dynamic_cast<const CMIKnob*>(c) || dynamic_cast<const COnOffButtonVx*>(c) ||
           dynamic_cast<const CRadioButtonVx*>(c) || dynamic_cast<const COnOffBar*>(c) ||
           dynamic_cast<const CMenuWithSub*>(c) || dynamic_cast<const CPlusMinusDisplay*>(c) ||
           dynamic_cast<const CScrollbarVx*>(c) || dynamic_cast<const CSliderRect*>(c) ||
           dynamic_cast<const CSliceSelector*>(c) || dynamic_cast<const CSampleDisplayKQ_c*>(c);
}

class PageImagesTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        makeOpen();
    }
    void show(const std::vector<std::pair<int, int>>& values) {
        for (auto [id, value] : values) instrument->setIntParameter(id, value);
        editor->requestFullRefresh();
        editor->idle();
    }
    CFrame* window() { return editor->getFrame(); }
    // The window written as a PNG file and read back.
    PixelBuffer shot(const std::string& name) { return gui_test::windowAsPng(*window(), name); }
    std::vector<CControl*> controlsOf(const std::vector<int>& frames) {
        std::vector<CControl*> controls;
        for (int index : frames) {
            CModulFrameVx* f = editor->getSubFrame(index);
            EXPECT_TRUE(f && f->hasAncestor(window())) << index << " is not shown";
            for (int i = 0; f && i < f->getNbViews(); ++i)
                if (auto* c = dynamic_cast<CControl*>(f->getView(i)); c && paints(c))
                    controls.push_back(c);
        }
        return controls;
    }
    // Each painting control of the frames changes the picture where it sits:
    // the page rendered with and without them differs inside each one.
    void expectEveryControlPainted(const std::string& name, const std::vector<int>& frames) {
        const PixelBuffer with = shot(name);
        ASSERT_EQ(with.width(), 950);
        ASSERT_EQ(with.height(), 610);
        const std::vector<CControl*> controls = controlsOf(frames);
        EXPECT_FALSE(controls.empty()) << name;
        for (CControl* c : controls) c->setVisible(false);
        window()->redrawAll();
        const PixelBuffer without = window()->backBuffer();
        for (CControl* c : controls) c->setVisible(true);
        for (CControl* c : controls) {
            const CPoint origin = c->localToFrame({0, 0});
            CRect r = c->getViewSize();
            r.offset(origin.x, origin.y);
            ASSERT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= 950 && r.bottom <= 610)
                << name << " " << c->getTag();
            bool differs = false;
            for (int y = r.top; y < r.bottom && !differs; ++y)
                for (int x = r.left; x < r.right && !differs; ++x)
                    differs = with.at(x, y) != without.at(x, y);
            EXPECT_TRUE(differs) << name << ": control " << c->getTag() << " is not in the picture";
        }
    }
};

TEST_F(PageImagesTest, EveryEffectKindInAnInsertSlot) {
    show({{kEditMode, 0},
          {kEditPage, 0},
          {kBrowserState, 0},
          {kPadDisplayState, 0},
          {kGeneratorKind, 0},
          {kPadInsertSelector, 1}});
    for (int kind = 0; kind < kEffectKinds; ++kind) {
        show({{param_id::kFirstInsertKind + 1, kind}});
        expectEveryControlPainted("insert_pad_slot1_kind" + std::to_string(kind),
                                  {insertSlotFrame(1), insertKindFrame(1, kind)});
    }
    show({{kEditPage, 3}, {kBrowserState, 0}, {kLoopInsertSelector, 2}});
    for (int kind = 0; kind < kEffectKinds; ++kind) {
        show({{param_id::kFirstInsertKind + 5, kind}});
        expectEveryControlPainted("insert_loop_slot5_kind" + std::to_string(kind),
                                  {insertSlotFrame(5), insertKindFrame(5, kind)});
    }
}

TEST_F(PageImagesTest, EveryEffectKindOnEachSendPage) {
    const int pageValues[] = {0, 3, 4, 5, 6, 7, 8};
    for (int p = 0; p < 7; ++p) {
        std::vector<std::pair<int, int>> values{{kEditMode, 1}, {kEditPage, pageValues[p]}};
        std::vector<int> frames{14 + p};
        // The page's nine slots show the nine kinds.
        for (int n = 0; n < 9; ++n) {
            const int slot = 9 * p + n;
            const int kind = (n + p) % kEffectKinds;
            values.push_back({4614 + slot, kind});
            frames.push_back(sendKindFrame(slot, kind));
        }
        show(values);
        expectEveryControlPainted("send_page" + std::to_string(p), frames);
    }
}

TEST_F(PageImagesTest, TheSixLoopPagesWithAGeneratedLoop) {
    for (int k = 0; k < 6; ++k) {
        const std::string wav = ::testing::TempDir() + "page_loop" + std::to_string(k) + ".wav";
        ASSERT_TRUE(instrument_test::loadLoopSample(*instrument, wav, k)) << k;
        show({{kEditMode, 0}, {kEditPage, 3 + k}, {kBrowserState, 0}, {kSampleBrowser, 0}});
        ASSERT_NE(instrument->sliceDisplay().sample, nullptr);
        expectEveryControlPainted("loop_page" + std::to_string(k), {26 + k});
        auto* display =
            dynamic_cast<CSampleDisplayKQ_c*>(editor->controlSlot(loopDisplayTag(k)).control);
        ASSERT_NE(display, nullptr);
        EXPECT_GT(display->getFramesPerColumn(), 0) << k;
        // The loop's waveform is in sight through the display's overlay: the
        // display differs from one that shows no sample.
        const CPoint origin = display->localToFrame({0, 0});
        CRect r = display->getViewSize();
        r.offset(origin.x, origin.y);
        window()->redrawAll();
        const PixelBuffer withLoop = window()->backBuffer();
        WaveSample_c* shown = instrument->sliceDisplay().sample;
        instrument->sliceDisplay().sample = nullptr;
        window()->redrawAll();
        instrument->sliceDisplay().sample = shown;
        int changed = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                changed += withLoop.at(x, y) != window()->backBuffer().at(x, y);
        EXPECT_GT(changed, 500) << k;
    }
}

}  // namespace
}  // namespace editor_test
