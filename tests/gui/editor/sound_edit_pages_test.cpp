// Every page of the sound edit frames, rendered offscreen as the window
// shows it and written as a PNG into the test's temporary folder: both edit
// blocks with each LFO page and insert slot, the thirteen generator frames,
// the layer table on each zone page and the sample display with a generated
// sample. On each, every control of the shown frames lies inside its frame
// and a click at the middle of its mouse area reaches it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "gui/editor/editor_fixture.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "platform/gui/c_control.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/png_codec.h"
#include "sound/sources/samples/wave_sample.h"
#include "tests/platform/gui/window_png.h"

namespace editor_test {
namespace {

using namespace vintrel::gui;

constexpr int kEditPage = 4497, kBrowserState = 5514, kPadDisplayState = 5567,
              kGeneratorKind = 5230, kSampleDisplay = 5229, kZonePage = 5034, kPadLfoPage = 4514,
              kLoopLfoPage = 4515, kPadInsertSlot = 5237, kLoopInsertSlot = 5238,
              kSampleBrowser = 5565, kEditMode = 4500;
constexpr int kFirstLoopPage = 3;

// The frames these pages hold: the slice inspector, the generator frames and
// their inner frames, the LFO frames and the edit blocks' frames.
constexpr std::pair<int, int> kCheckedFrames[] = {{38, 51}, {53, 66}};

struct Page {
    std::string name;
    std::vector<std::pair<int, int>> values;
};

std::vector<Page> pages() {
    std::vector<Page> all;
    for (int i = 0; i < 3; ++i) {
        all.push_back(
            {"pad_edit_" + std::to_string(i),
             {{kEditPage, 0}, {kGeneratorKind, 0}, {kPadLfoPage, i}, {kPadInsertSlot, i}}});
        all.push_back({"loop_edit_" + std::to_string(i),
                       {{kEditPage, kFirstLoopPage}, {kLoopLfoPage, i}, {kLoopInsertSlot, i}}});
    }
    for (int kind = 0; kind <= 12; ++kind)
        all.push_back(
            {"generator_" + std::to_string(kind), {{kEditPage, 0}, {kGeneratorKind, kind}}});
    for (int page = 0; page < 5; ++page)
        all.push_back(
            {"layer_table_" + std::to_string(page),
             {{kEditPage, 0}, {kGeneratorKind, 0}, {kSampleDisplay, 0}, {kZonePage, page}}});
    return all;
}

class SoundEditPagesTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        makeOpen();
        set({{kEditMode, 0}, {kBrowserState, 0}, {kPadDisplayState, 0}, {kSampleBrowser, 0}});
    }
    void set(const std::vector<std::pair<int, int>>& values) {
        for (auto [id, value] : values) editor->instrument()->setIntParameter(id, value);
        editor->applyFrameSwitches(-1);
        editor->idle();
    }
    // The window after a full redraw, written and read back as a PNG.
    PixelBuffer render(const std::string& name) {
        return gui_test::windowAsPng(*editor->getFrame(), "sound_edit_" + name);
    }
    // Of the checked frames, those the window shows.
    std::vector<int> shownFrames() {
        std::vector<int> shown;
        for (auto [first, last] : kCheckedFrames)
            for (int i = first; i <= last; ++i)
                if (CModulFrameVx* f = editor->getSubFrame(i);
                    f && f->hasAncestor(editor->getFrame()))
                    shown.push_back(i);
        return shown;
    }
    // Controls inside their frame, and a click at the middle of each mouse
    // area landing on the control.
    void checkFrame(int index, const std::string& page) {
        CModulFrameVx* frame = editor->getSubFrame(index);
        const CRect inside(0, 0, frame->getViewSize().width(), frame->getViewSize().height());
        for (int i = 0; i < frame->getNbViews(); ++i) {
            auto* c = dynamic_cast<CControl*>(frame->getView(i));
            if (!c) continue;
            const CRect r = c->getViewSize();
            const std::string where =
                page + " frame " + std::to_string(index) + " tag " + std::to_string(c->getTag());
            EXPECT_TRUE(r.left >= inside.left && r.top >= inside.top && r.right <= inside.right &&
                        r.bottom <= inside.bottom)
                << where;
            if (!c->getMouseEnabled()) continue;
            const CRect m = c->getMouseableArea();
            const CPoint middle{(m.left + m.right) / 2, (m.top + m.bottom) / 2};
            const CRect f = frame->getViewSize();
            EXPECT_EQ(frame->getViewAt(CPoint{middle.x + f.left, middle.y + f.top}), c) << where;
        }
    }
    void checkPage(const Page& page) {
        set(page.values);
        const PixelBuffer shot = render(page.name);
        ASSERT_EQ(shot.width(), 950) << page.name;
        ASSERT_EQ(shot.height(), 610) << page.name;
        const std::vector<int> shown = shownFrames();
        EXPECT_FALSE(shown.empty()) << page.name;
        for (int index : shown) checkFrame(index, page.name);
    }
};

TEST_F(SoundEditPagesTest, EveryPageRendersWithItsControlsInsideTheirFramesAndReachable) {
    for (const Page& page : pages()) checkPage(page);
}

TEST_F(SoundEditPagesTest, TheShownPagesHoldTheFramesTheirParametersChoose) {
    const struct {
        std::vector<std::pair<int, int>> values;
        std::vector<int> shown;
    } cases[] = {
        {{{kEditPage, 0}, {kGeneratorKind, 0}, {kSampleDisplay, 0}, {kPadLfoPage, 2}},
         {39, 53, 57, 61, 62, 63}},
        {{{kEditPage, 0}, {kGeneratorKind, 12}, {kPadLfoPage, 1}}, {51, 56, 62, 63}},
        {{{kEditPage, kFirstLoopPage + 2}, {kLoopLfoPage, 0}}, {38, 58, 64, 65, 66}},
    };
    for (const auto& c : cases) {
        set(c.values);
        EXPECT_EQ(shownFrames(), c.shown);
    }
}

TEST_F(SoundEditPagesTest, TheSampleDisplayDrawsAGeneratedSample) {
    set({{kEditPage, 0}, {kGeneratorKind, 0}, {kSampleDisplay, 1}});
    const PixelBuffer empty = render("sample_display_empty");
    float* left = nullptr;
    float* right = nullptr;
    WaveSample_c* zone = instrument->samplePool().getZone(0, 0);
    ASSERT_TRUE(zone->allocateData(44100, 1, &left, &right));
    zone->setRenderedFormat(44100, 16);
    zone->setEndFrame(44100);
    for (int i = 0; i < 44100; ++i) left[i] = 0.8f * std::sin(float(i) * 0.05f);
    instrument->stepDisplayedZone(0, 0);
    set({});
    EXPECT_EQ(parameter(kSampleDisplay), 1);
    checkPage({"sample_display", {}});
    const PixelBuffer shown = render("sample_display");
    // The waveform's area, in the window: the display at (30, 32) of its
    // frame, under the sampler frame and the pad edit frame.
    CModulFrameVx* display = editor->getSubFrame(54);
    CRect area(30, 32, 392, 103);
    CPoint origin{0, 0};
    for (CView* v = display; v && v != editor->getFrame(); v = v->getParentView())
        origin = {origin.x + v->getViewSize().left, origin.y + v->getViewSize().top};
    int differing = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (shown.at(origin.x + x, origin.y + y) != empty.at(origin.x + x, origin.y + y))
                ++differing;
    EXPECT_GT(differing, 1000);
}

}  // namespace
}  // namespace editor_test
